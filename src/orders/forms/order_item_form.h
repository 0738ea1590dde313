#pragma once

#include "platform/store/stored.h"
#include "tables/orders.h"

#include <optional>

namespace borvantis {
struct Context;
}

namespace borvantis::orders {

/// Adds items to the order one after another. Gives the last item saved, or nothing if none was.
std::optional<Stored<OrderItem>> runAddOrderItem(Context& context, const Order& order);
/// Changes one item. Gives it as saved, or nothing if the user quits.
std::optional<Stored<OrderItem>> runEditOrderItem(Context& context, const Order& order, const Stored<OrderItem>& item);

} // namespace borvantis::orders
