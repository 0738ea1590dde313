#pragma once

#include "common/codes.h"
#include "tables/orders.h"

namespace borvantis {
struct Context;
}

namespace borvantis::orders {

void runOrderTypes(Context& context);

/// Picks the type of a new order or receipt, starting on `startAt` if there is such a type. Nothing if the user quits.
std::optional<Stored<OrderType>> selectOType(Context& context, const Code& startAt = {});

} // namespace borvantis::orders
