#pragma once

// Where the order register and its forms lead in other folders (see common/destinations.h). A test puts its fake
// in `context.destinations`.

#include "common/destinations.h"
#include "platform/store/stored.h"
#include "tables/orders.h"
#include "vendors/forms/vendor_details.h"
#include "vendors/forms/vendor_pickers.h"
#include "vendors/forms/vendors.h"

#include <optional>

namespace borvantis::orders::to {

/// The vendor check that vets a vendor before it goes on an order: true when the vendor may be used.
inline const Place<bool(const Text<10>& vendor)> vendorDetails{"the vendor details check", vendors::vendorDetails};

/// Any vendor, starting on this one; nothing if the user quits.
inline const Place<std::optional<Text<10>>(const Text<10>& startAt)> pickVendor{
    "the vendor register as a picker",
    [](Context& context, const Text<10>& startAt) { return vendors::pickVendor(context, startAt.str()); }};

/// A vendor of a material that the user chooses first; nothing if the user quits.
inline const Place<std::optional<Text<10>>(const Text<10>& startAt)> pickVendorByMaterial{
    "the vendor picker by material",
    [](Context& context, const Text<10>& startAt) { return vendors::pickVendorByMaterial(context, startAt); }};

// The goods-in work of an order.

/// The receipt and return notes of the order.
inline const Place<void(const Stored<Order>&)> receipts{"the receipts and returns of an order"};
/// The suppliers' invoices against the order.
inline const Place<void(const Stored<Order>&)> invoices{"the invoices of an order"};
/// The exchanges of one item of the order.
inline const Place<void(const Stored<Order>&, const Stored<OrderItem>&)> exchanges{"the exchanges of an order item"};

} // namespace borvantis::orders::to
