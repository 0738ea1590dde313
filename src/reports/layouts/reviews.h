#pragma once

#include "platform/print/layout.h"
#include "reports/rules/filters.h"
#include "reports/rules/reviews.h"
#include "tables/contracts.h"
#include "tables/database.h"

#include <vector>

namespace borvantis::reports {

/// The contracts in two groups, not reviewed and reviewed, with each review's answers and notes. The document keeps
/// the rows, since a long one is laid out again as it is painted; `db` must outlast it.
print::Document contractReview(const print::Letterhead& from, const TableFolder& db, const Filters& filters,
                               std::vector<Stored<Contract>> rows);
/// The same of orders, with their type and status in place of the discount.
print::Document orderReview(const print::Letterhead& from, const TableFolder& db, const Filters& filters,
                            std::vector<OrderForReview> rows);

} // namespace borvantis::reports
