#pragma once

#include "common/user.h"
#include "suppliers/rules/period_sums.h"
#include "tables/database.h"

namespace borvantis::suppliers {

/// The let, approved, pending, final and retention values of the suppliers' contracts, summed per supplier and
/// period. Only the chosen supplier's contracts are read, through the tag, when one is chosen.
/// Throws NoAuthority unless the user, as his row is now, is a signatory without buy authority: the values that the
/// firm has placed with its suppliers and vendors are for the directors.
std::vector<PeriodSum> supplierValues(const Database& db, const User& user, const PeriodFilter& filter);

/// Who may export the values placed with suppliers and vendors.
bool mayExportValues(const User& user);
/// Throws NoAuthority unless mayExportValues() for the user as his row is now.
void requireMayExportValues(const Database& db, const User& user);

} // namespace borvantis::suppliers
