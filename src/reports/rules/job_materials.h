#pragma once

#include "reports/rules/filters.h"
#include "tables/database.h"
#include "tables/orders.h"

#include <vector>

namespace borvantis::reports {

/// Filters::ticks of the job materials report.
inline constexpr int includeCancelled = 0;
inline constexpr int outstandingItemsOnly = 1; ///< only hire orders with plant still out past their date

/// An item of an order, with what is still to come of it, or still on hire.
struct MaterialsItem {
    Decimal qty;
    QString descrip;
    Decimal balance;
};

struct MaterialsLine {
    Stored<Order> order;
    /// A hire order is worth all its items, priced by the week or fixed, since the plant is out on every one.
    Decimal netTotal;
    bool hire = false;
    bool cancelled = false;
    std::vector<MaterialsItem> items; ///< in item order; without those settled when only the outstanding are asked
};

/// The orders of the job, the vendor and the order type, cancelled ones only when asked; with "Outstanding Items
/// Only", the hire orders that are not reserved, cancelled, delivered or on hold, whose plant was required before
/// today and is still out (or over-returned). By job, type and number.
std::vector<MaterialsLine> jobMaterials(const Database& db, const Filters& filters, Date today, Tally& tally);

} // namespace borvantis::reports
