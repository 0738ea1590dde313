#pragma once

#include "platform/print/layout.h"
#include "reports/rules/costs.h"
#include "reports/rules/filters.h"
#include "tables/database.h"

namespace borvantis::reports {

/// Each contract's sell cost, costs and margin, one flat list in contract number order.
print::Document costsReport(const print::Letterhead& from, const TableFolder& db, const Filters& filters,
                            const std::vector<CostLine>& rows);
/// The same by supplier, with the cost code under the works, and a total for each supplier; with Filters::ticks
/// summaryOnly, the totals alone.
print::Document costsByCostCodeReport(const print::Letterhead& from, const TableFolder& db, const Filters& filters,
                                      const std::vector<CostLine>& rows);

} // namespace borvantis::reports
