#pragma once

#include "suppliers/rules/period_sums.h"
#include "tables/database.h"

namespace borvantis::suppliers {

/// The let, approved, pending, final and retention values of the suppliers' contracts, summed per supplier and
/// period. Only the chosen supplier's contracts are read, through the tag, when one is chosen.
std::vector<PeriodSum> supplierValues(const TableFolder& db, const PeriodFilter& filter);

} // namespace borvantis::suppliers
