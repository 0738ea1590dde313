/*
 * Sums the net totals of orders by vendor and period for export. The right to export is checked
 * first, so a user without it is turned away before any order is read.
 */
#include "vendors/rules/vendor_values.h"
#include "suppliers/rules/supplier_values.h"

#include "tables/orders.h"

namespace borvantis::vendors {

std::vector<suppliers::PeriodSum> vendorValues(const Database& db, const User& user,
                                               const suppliers::PeriodFilter& filter)
{
    suppliers::requireMayExportValues(db, user);
    // The 1 matches the single value, the net total, that is passed for each order below.
    suppliers::PeriodSums sums(filter, 1);
    const auto byVendor = db[BVTORDR].by(&Order::supplier, &Order::oType, &Order::code);
    const auto orders = filter.party.isEmpty() ? byVendor : byVendor.under(Text<10>(filter.party));
    for (const auto& order : orders)
        sums.add(order.supplier, order.date, {order.netTotal});
    return sums.result();
}

} // namespace borvantis::vendors
