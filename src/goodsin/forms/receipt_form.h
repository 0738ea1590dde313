#pragma once

#include "platform/store/stored.h"
#include "tables/orders.h"
#include "tables/receipts.h"

#include <optional>

namespace borvantis {
struct Context;
}

namespace borvantis::goodsin {

/// Raises a note of the order type. With an order, the note is for that order and its vendor; without, the user
/// picks a vendor and one of its orders of the type. The note stored, or nothing if the user quits.
std::optional<Stored<Receipt>> runAddReceipt(Context& context, const Text<3>& oType,
                                             const std::optional<Stored<Order>>& order = std::nullopt);
/// Changes a note's date, raiser and comments. The note as saved, or nothing if the user quits.
std::optional<Stored<Receipt>> runEditReceipt(Context& context, const Stored<Receipt>& note);

/// The vendor's orders of the type, the last current; the order chosen, or nothing if the user quits.
std::optional<Stored<Order>> selOrder(Context& context, std::vector<Stored<Order>> orders);

} // namespace borvantis::goodsin
