#pragma once

#include "common/colours.h"
#include "reports/rules/filters.h"
#include "tables/database.h"
#include "tables/suppliers.h"

#include <vector>

namespace borvantis::reports {

/// A subcontractor under one of its trades.
struct TradeEntry {
    Text<3> trade;
    Supplier supplier; ///< only its code, when the register has no such supplier
    Card card;
};

/// Every supplier trade, by trade and then supplier.
std::vector<TradeEntry> tradeDirectory(const Database& db, const Filters& filters, Date today, Tally& tally);

} // namespace borvantis::reports
