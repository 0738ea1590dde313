#pragma once

#include "platform/store/stored.h"
#include "tables/orders.h"

#include <optional>

namespace borvantis {
struct Context;
}

namespace borvantis::orders {

struct AddedOrder {
    Stored<Order> order;
    bool reserved = false; ///< only the number was taken: no review and no items yet
};

/// Raises an order of the type, or reserves its number. Nothing if the user quits.
std::optional<AddedOrder> runAddOrder(Context& context, const Text<3>& oType);
/// Changes the order's header. Gives the order as saved, or nothing if the user quits.
std::optional<Stored<Order>> runEditOrder(Context& context, const Stored<Order>& order);

} // namespace borvantis::orders
