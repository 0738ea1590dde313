#pragma once

// What follows when an order is placed: the O&M preparers are told, and the order's risk assessment form is put in
// the job's folder.

#include "tables/contracts.h"

namespace borvantis {
struct Context;
}

namespace borvantis::contracts {

/// Mails the order's details, with the XML file, to each O&M preparer. Without a list of preparers nothing is sent
/// and nothing is said. A file that cannot be written is reported, and the mail goes without it.
void sendOmAlert(Context& context, const Contract& contract);

/// Puts the risk assessment form into the job's folder where it is missing; a problem is said, and no more.
void addRiskAssessment(Context& context, const Contract& contract);
/// The same, and then opens the form.
void openRiskAssessment(Context& context, const Contract& contract);

} // namespace borvantis::contracts
