#pragma once

#include "orders/forms/order_form.h"
#include "orders/forms/order_places.h"

namespace borvantis::orders {

/// Every material and plant order, coloured by status, to filter by type, sort, find, add, change, give items,
/// print and delete.
void runOrders(Context& context);

/// What the colours of the register mean.
void legendOrders(Context& context);

} // namespace borvantis::orders
