#pragma once

// A tenderer's bid file comes from the portal under a name that the tenderer chose. That name decides where the file
// is fetched from, where it is kept here and whether the desktop may open it, so none of it is taken on trust.

#include "tenders/rules/portal.h"

namespace borvantis::tenders::portal {

/// The name under which a bid file is saved here: the last part of the portal's name without control characters
/// or trailing blanks. Nothing when that would name no file of its own.
std::optional<QString> localBidName(const QString& received);

/// Where the bid file is fetched from. Each part built from the job, the enquiry or the received name is
/// percent-encoded, so none can climb out of the tender's folder; nothing when one would name a folder above.
std::optional<QString> bidFileAddress(const Site& site, const TenderEnquiry& enquiry, const QString& received);

/// Whether a received file may be handed to the desktop to open: documents, pictures and archives only, never
/// anything that the desktop would run.
bool opensOnDesktop(const QString& name);

} // namespace borvantis::tenders::portal
