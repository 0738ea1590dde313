#pragma once

// Who works in a trade: the suppliers linked to it, and in some searches those whose default cost code it is. Each
// is found through a tag, never by reading every supplier.

#include "common/codes.h"
#include "tables/database.h"
#include "tables/suppliers.h"

namespace borvantis::suppliers {

enum class TradeSearch {
    linksOnly,
    /// Also the suppliers whose default cost code is the trade.
    withDefaultCostCode,
};

/// In code order, each once.
std::vector<Stored<Supplier>> suppliersOfTrade(const TableFolder& db, const Code& trade, TradeSearch search);

/// With the default cost code, in name order; links to suppliers that no longer exist are deleted on the way.
std::vector<Stored<Supplier>> suppliersOfTradePruned(Database& db, const Code& trade);

} // namespace borvantis::suppliers
