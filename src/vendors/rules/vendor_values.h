#pragma once

#include "common/user.h"
#include "suppliers/rules/period_sums.h"
#include "tables/database.h"

namespace borvantis::vendors {

/// The net values of the vendors' orders, cancelled ones included, summed per vendor and period. Only the chosen
/// vendor's orders are read, through the tag, when one is chosen.
/// Throws NoAuthority as suppliers::supplierValues() does.
std::vector<suppliers::PeriodSum> vendorValues(const Database& db, const User& user,
                                               const suppliers::PeriodFilter& filter);

} // namespace borvantis::vendors
