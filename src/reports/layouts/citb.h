#pragma once

#include "platform/print/layout.h"
#include "reports/rules/citb.h"

namespace borvantis::reports {

/// The levy on each labour-only payment, by supplier with a total each; with Filters::ticks citbSummaryOnly, the
/// totals alone. The stored, rounded levy of each payment is printed, never worked out again.
print::Document citbReport(const print::Letterhead& from, const TableFolder& db, const Filters& filters,
                           const std::vector<CitbLine>& rows);

} // namespace borvantis::reports
