#pragma once

// An order's items, what they are worth, and what may be done to them once goods have moved against them.

#include "platform/store/stored.h"
#include "platform/values/checks.h"
#include "tables/orders.h"
#include "tables/receipts.h"

namespace borvantis {
class Database;
class TableFolder;
} // namespace borvantis

namespace borvantis::orders {

/// A priced line: a quantity at a unit price, or at a price for the whole line. Exchanges are priced alike.
struct PricedLine {
    Decimal qty;
    Decimal unitCost;
    bool fixedPrice = false;

    /// The price itself for a fixed price, else price times quantity, rounded to pence with halves away from zero.
    Decimal total() const;
};
/// Throws Failure, naming the figure, when the price or the total is too large for the item's columns.
void refuseUnstorable(const PricedLine& line);

/// What must hold before an item is saved, in the order of the form. `order` gives the dates that the order
/// itself holds; `hire` is whether its type is a hire type. The list refers to `item`.
Checks itemChecks(const OrderItem& item, const Order& order, bool hire);

/// Stores a new item under the first free number from the one given, trying at most a hundred after it, so that
/// no two items share a number. Throws Failure if none of those is free, or if the order has gone.
Stored<OrderItem> addItem(Database& db, OrderItem item);
/// Writes only the fields that the edit changed, the total included. Nothing if the item has been deleted.
std::optional<Stored<OrderItem>> saveItem(Database& db, const Edit<OrderItem>& edit);

/// Why the item may not be deleted: exchanges, receipt lines or invoices hang on its number, and would pass to the
/// next item given it. Nothing when it may.
std::optional<QString> whyNotDeleteItem(const TableFolder& db, const OrderItem& item);
/// Deletes the item unless whyNotDeleteItem() refuses, which is thrown as a Failure. False if it had gone already.
bool deleteItem(Database& db, const Stored<OrderItem>& item);

/// The order's value from its items as stored: on a hire order only its fixed-price items count. A type that
/// has been deleted counts as no hire type.
Decimal netTotalOf(const TableFolder& db, const Text<3>& oType, const Text<10>& code);
/// Stores netTotalOf() in the order, touching no other field. Nothing if the order has been deleted.
std::optional<Stored<Order>> storeNetTotal(Database& db, const Stored<Order>& order);

/// One receipt or return line of an order, with the balance of its item before and after it.
struct HistoryLine {
    ReceiptLine line;
    Date date; ///< of its note; empty when the note has gone
    Decimal openBal;
    Decimal closeBal;
    Decimal finalBal; ///< on the first line of each item only: the balance after its last line
};
/// Item by item, then by date and note. The balance starts at the quantity ordered (0 for an item that has gone).
std::vector<HistoryLine> receiptHistory(const TableFolder& db, const Text<3>& oType, const Text<10>& code);

} // namespace borvantis::orders
