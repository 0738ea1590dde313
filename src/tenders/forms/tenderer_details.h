#pragma once

#include "platform/store/stored.h"
#include "tables/tenders.h"

namespace borvantis {
struct Context;
}

namespace borvantis::tenders {

/// Records what happened with one tenderer: sent, returned and in what condition, the bid, the technical score,
/// the status, the contact and comments. Only what the user changed is written, so a return or a status that the
/// portal or another workstation wrote meanwhile stands.
void tendererDetails(Context& context, const Stored<TenderEnquiry>& enquiry, const Stored<Tenderer>& tenderer);

} // namespace borvantis::tenders
