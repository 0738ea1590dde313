#pragma once

#include "platform/office/titled_sheet.h"
#include "reports/rules/filters.h"
#include "tables/contracts.h"
#include "tables/database.h"

namespace borvantis::reports {

/// Supplier by supplier, each contract with its value, works, dates and site contact and a bar across the days from
/// `from` to `to`, then the supplier's total value.
office::TitledSheet allocationSheet(const Filters& filters, Date today, const std::vector<Stored<Contract>>& contracts,
                                    const office::SheetProgress& say = {});

/// The value let under each cost code to each supplier, one line each.
office::TitledSheet allocationSummary(Date today, const std::vector<Stored<Contract>>& contracts,
                                      const office::SheetProgress& say = {});

} // namespace borvantis::reports
