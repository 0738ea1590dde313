#pragma once

#include "reports/rules/filters.h"
#include "tables/database.h"
#include "tables/orders.h"

#include <vector>

namespace borvantis::reports {

/// Filters::ticks of the job materials report.
inline constexpr Tick includeCancelled{0};
inline constexpr Tick outstandingItemsOnly{1}; ///< only hire orders with plant still out past their date

/// An item of an order, with what is still to come of it, or still on hire.
struct MaterialsItem {
    Decimal qty;
    QString descrip;
    Decimal balance;
};

/// What the report shows of an order: the whole firm's orders are many, so the rest is not kept.
struct MaterialsOrder {
    Text<10> code;
    Text<24> orderNo;
    Text<10> projectNo;
    Date date;
    Date dateReqd;
    Date reqdUntil;
    Text<3> oType;
    Text<10> supplier;
    Text<100> descrip;
    Text<1> status;
};

struct MaterialsLine {
    MaterialsOrder order;
    /// A hire order is worth all its items, priced by the week or fixed, since the plant is out on every one.
    Decimal netTotal;
    bool hire = false;
    bool cancelled = false;
    bool stillOnHire = false; ///< a hire order past its date with plant still out, as the register paints it red
    std::vector<MaterialsItem> items; ///< in item order; without those settled when only the outstanding are asked
};

/// The orders of the job, the vendor and the order type, cancelled ones only when asked; with "Outstanding Items
/// Only", the hire orders that are not reserved, cancelled, delivered or on hold, whose plant was required before
/// today and is still out (or over-returned). By job, type and number.
std::vector<MaterialsLine> jobMaterials(const Database& db, const Filters& filters, Date today, Tally& tally);

} // namespace borvantis::reports
