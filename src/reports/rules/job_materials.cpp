#include "reports/rules/job_materials.h"

#include "common/colours.h"
#include "common/lookups.h"
#include "reports/rules/registers.h"

#include <algorithm>
#include <tuple>

namespace borvantis::reports {
namespace {

bool kept(const Filters& filters, const Order& order)
{
    if (!filters.oType.isBlank() && order.oType != filters.oType)
        return false;
    return order.status != "C" || filters.ticks[includeCancelled];
}

MaterialsLine lineOf(const Database& db, const Filters& filters, const Stored<Order>& order)
{
    MaterialsLine line{.order = order,
                       .netTotal = Decimal(order.netTotal),
                       .hire = isRental(db, order.oType),
                       .cancelled = order.status == "C"};
    Decimal allItems;
    for (const auto& item : db[BVTODET].by(tags::BVTODET1).under(order.oType, order.code)) {
        allItems += Decimal(item.totalCost);
        const Decimal balance = itemBalance(db, item);
        if (!filters.ticks[outstandingItemsOnly] || !balance.isZero())
            line.items.push_back({Decimal(item.qty), item.descrip.str(), balance});
    }
    if (line.hire)
        line.netTotal = allItems;
    return line;
}

} // namespace

std::vector<MaterialsLine> jobMaterials(const Database& db, const Filters& filters, Date today, Tally& tally)
{
    std::vector<MaterialsLine> lines;
    for (const auto& order : ordersOf(db, filters, tally)) {
        if (!kept(filters, order))
            continue;
        if (filters.ticks[outstandingItemsOnly] && orderColor(db, order, today) != RowColor::red)
            continue;
        lines.push_back(lineOf(db, filters, order));
    }
    std::ranges::stable_sort(lines, {}, [](const MaterialsLine& line) {
        return std::tuple(line.order.projectNo.bytes(), line.order.oType.bytes(), line.order.code.bytes());
    });
    return lines;
}

} // namespace borvantis::reports
