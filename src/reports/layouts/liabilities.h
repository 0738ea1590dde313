#pragma once

#include "platform/print/layout.h"
#include "reports/rules/filters.h"
#include "reports/rules/liabilities.h"
#include "tables/database.h"

namespace borvantis::reports {

/// What is still owed on each contract, in the order chosen: a flat list by order number, or grouped by job or by
/// supplier with a total for each. The pending variations have a column only where they are counted. The document
/// keeps the rows, since a long one is laid out again as it is painted; `db` must outlast it.
print::Document liabilities(const print::Letterhead& from, const Database& db, const Filters& filters,
                            std::vector<Liability> rows);

} // namespace borvantis::reports
