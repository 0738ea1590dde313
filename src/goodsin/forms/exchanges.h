#pragma once

#include "platform/store/stored.h"
#include "tables/orders.h"
#include "tables/receipts.h"

#include <optional>

namespace borvantis {
struct Context;
}

namespace borvantis::goodsin {

/// The exchanges of one item of the order, to add, edit, mark invoiced, delete and print.
void runExchanges(Context& context, const Stored<Order>& order, const Stored<OrderItem>& item);

/// Raises an exchange of the item. `after` is the exchange the list stands on, whose delivery instructions the new
/// one takes over. The exchange stored, or nothing if the user quits.
std::optional<Stored<Exchange>> runAddExchange(Context& context, const Order& order, const OrderItem& item,
                                               const std::optional<Exchange>& after);
/// Changes an exchange. The exchange as saved, or nothing if the user quits.
std::optional<Stored<Exchange>> runEditExchange(Context& context, const Stored<Exchange>& exchange);

/// The print form of an exchange order, and of the summary of the order's exchanges: preview, the printer in
/// labelled copies (three when the order's type has an accounts copy, else two), or PDF.
void prnExchange(Context& context, const Exchange& exchange);
void prnExchangeSummary(Context& context, const Order& order);

} // namespace borvantis::goodsin
