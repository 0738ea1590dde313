#pragma once

#include "platform/store/stored.h"
#include "tables/tenders.h"

#include <optional>

namespace borvantis {
struct Context;
}

namespace borvantis::tenders {

/// The enquiry on the client's tender portal: upload it, invite and remind its tenderers, write to them, read back
/// their bids, and declare, close, reopen, take off or cancel the tender. Every act addresses the tenderer that was
/// highlighted when the form opened.
void portalFeatures(Context& context, const Stored<TenderEnquiry>& enquiry,
                    const std::optional<Stored<Tenderer>>& tenderer);

} // namespace borvantis::tenders
