#pragma once

#include "platform/print/layout.h"
#include "reports/rules/filters.h"
#include "tables/contracts.h"
#include "tables/database.h"
#include "tables/orders.h"

#include <vector>

namespace borvantis::reports {

/// The contracts in two groups, not reviewed and reviewed, with each review's answers and notes.
print::Document contractReview(const print::Letterhead& from, const TableFolder& db, const Filters& filters,
                               const std::vector<Stored<Contract>>& rows);
/// The same of orders, with their type and status in place of the discount.
print::Document orderReview(const print::Letterhead& from, const TableFolder& db, const Filters& filters,
                            const std::vector<Stored<Order>>& rows);

} // namespace borvantis::reports
