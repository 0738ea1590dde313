#pragma once

// The history of what has been delivered against an order, or for a hire order of what has been off-hired and
// re-hired, with the balance of each item line by line.

#include "orders/rules/items.h"
#include "platform/print/layout.h"

namespace borvantis {
class Database;
}

namespace borvantis::orders {

/// The returns history for a hire order, else the receipts history.
print::Document receiptHistoryDocument(const Database& db, const Order& order, const std::vector<HistoryLine>& lines,
                                       Date today);

} // namespace borvantis::orders
