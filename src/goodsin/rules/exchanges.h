#pragma once

// Exchanges: numbered follow-up call-offs raised against one item of an order, each with its own quantity, price,
// date and site contact, printed for the vendor and marked by hand once the vendor has invoiced it. An item's
// exchanges are numbered "001" to "999"; a number is given again only when the highest exchange was deleted.
// Their costs stay out of the order's net total.

#include "platform/store/rows.h"
#include "platform/store/stored.h"
#include "platform/values/checks.h"
#include "tables/orders.h"
#include "tables/receipts.h"

namespace borvantis {
class Database;
class TableFolder;
} // namespace borvantis

namespace borvantis::goodsin {

/// An item holds at most this many exchanges.
constexpr int mostExchanges = 999;

/// The item's exchanges in number order.
Rows<Exchange> exchangesOf(const TableFolder& db, const OrderItem& item);

/// A new exchange of the item, numbered as the next one would be (blank when the item has its 999): the item's
/// description and price for a quantity of 1, the order's site contact, and the delivery instructions of `after`
/// (the exchange the user stands on) when it has any, else the order's. Both dates today.
Exchange newExchange(const TableFolder& db, const Order& order, const OrderItem& item,
                     const std::optional<Exchange>& after, const Text<8>& raisedBy, Date today);

/// The total as the form works it out: the price itself at a fixed price, else price times quantity.
Decimal exchangeTotal(const Exchange& exchange);

/// What an exchange must have before it is saved, in the order of the form. The list refers to the exchange.
Checks exchangeChecks(const Exchange& exchange);

/// Stores the exchange under the item's next number as it is at that moment, which may differ from the one
/// proposed when another workstation has added one meanwhile. Throws Failure when the item has gone or already
/// holds its 999 exchanges.
Stored<Exchange> raiseExchange(Database& db, const Exchange& exchange);
/// Writes what the edit changed, never the key or the received quantity. Nothing if the exchange has gone.
std::optional<Stored<Exchange>> saveExchange(Database& db, const Edit<Exchange>& edit);
/// Sets or clears the invoiced mark. Nothing if the exchange has gone.
std::optional<Stored<Exchange>> markInvoiced(Database& db, const Stored<Exchange>& exchange, bool invoiced);
/// Deletes the exchange, invoiced or not. False if it had gone already.
bool deleteExchange(Database& db, const Stored<Exchange>& exchange);

} // namespace borvantis::goodsin
