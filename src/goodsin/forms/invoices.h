#pragma once

#include "platform/store/stored.h"
#include "tables/orders.h"
#include "tables/receipts.h"

#include <optional>

namespace borvantis {
struct Context;
}

namespace borvantis::goodsin {

/// The vendor's invoices against the order, to add, edit and delete; for a material order with the balance left
/// after each.
void runOrderInvoices(Context& context, const Stored<Order>& order);

/// Records an invoice against the order. `after` is the invoice the list stands on, whose item the new one starts
/// with. The invoice stored, or nothing if the user quits.
std::optional<Stored<OrderInvoice>> runAddInvoice(Context& context, const Stored<Order>& order,
                                                  const std::optional<OrderInvoice>& after);
/// Changes one of the order's invoices. The invoice as saved, or nothing if the user quits.
std::optional<Stored<OrderInvoice>> runEditInvoice(Context& context, const Stored<Order>& order,
                                                   const Stored<OrderInvoice>& invoice);

/// One of the order's items, starting on the first; nothing if the user quits.
std::optional<Text<3>> selOrderItem(Context& context, const Order& order);

} // namespace borvantis::goodsin
