#pragma once

#include "platform/store/stored.h"
#include "tables/orders.h"

namespace borvantis {
struct Context;
}

namespace borvantis::orders {

/// The order's items, to add, change and delete. Leaving stores the order's net total, summed from its items as
/// they are stored then.
void runOrderDetails(Context& context, const Stored<Order>& order);

} // namespace borvantis::orders
