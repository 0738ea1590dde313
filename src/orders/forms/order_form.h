#pragma once

#include "platform/store/stored.h"
#include "tables/orders.h"

#include <functional>
#include <optional>

namespace borvantis {
struct Context;
}

namespace borvantis::orders {

/// How the order forms reach the vendors: the check that vets a vendor before it goes on an order, and the two
/// pickers. vendorLinks() gives the vendor register's own; a test may hand over others.
struct VendorLinks {
    /// True when the vendor may be used.
    std::function<bool(Context&, const Text<10>& vendor)> vendorDetails;
    /// Any vendor, starting on this one.
    std::function<std::optional<Text<10>>(Context&, const Text<10>& startAt)> pickVendor;
    /// A vendor of a material that the user chooses first.
    std::function<std::optional<Text<10>>(Context&, const Text<10>& startAt)> pickByMaterial;
};

/// The vendor details check and the vendor pickers.
VendorLinks vendorLinks();

struct AddedOrder {
    Stored<Order> order;
    bool reserved = false; ///< only the number was taken: no review and no items yet
};

/// Raises an order of the type, or reserves its number. Nothing if the user quits.
std::optional<AddedOrder> runAddOrder(Context& context, const Text<3>& oType,
                                      const VendorLinks& vendors = vendorLinks());
/// Changes the order's header. Gives the order as saved, or nothing if the user quits.
std::optional<Stored<Order>> runEditOrder(Context& context, const Stored<Order>& order,
                                          const VendorLinks& vendors = vendorLinks());

} // namespace borvantis::orders
