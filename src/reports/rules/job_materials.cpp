#include "reports/rules/job_materials.h"

#include "common/lookups.h"
#include "tables/receipts.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace borvantis::reports {
namespace {

/// What is still to come, or still out on hire, of each item. For the whole firm the receipt lines are read in one
/// walk, which costs far less than a search for each of its items; for one job or vendor the searches are fewer.
class Balances {
public:
    Balances(const Database& db, bool wholeFirm) : db_(db), loaded_(wholeFirm)
    {
        if (!loaded_)
            return;
        for (const auto& line : db[BVTRDET])
            settled_[keyOf(line.oType, line.orderNo, line.orderItem)] += line.qty - line.returned;
    }

    Decimal of(const OrderItem& item) const
    {
        if (!loaded_)
            return itemBalance(db_, item);
        const auto settled = settled_.find(keyOf(item.oType, item.orderNo, item.itemNo));
        return settled == settled_.end() ? Decimal(item.qty) : item.qty - settled->second;
    }

private:
    /// The item's type, order and number, held without a heap block of its own.
    using Key = std::array<char, Text<3>::width + Text<10>::width + Text<3>::width>;
    struct Hash {
        std::size_t operator()(const Key& key) const { return std::hash<std::string_view>()({key.data(), key.size()}); }
    };

    static Key keyOf(const Text<3>& oType, const Text<10>& orderNo, const Text<3>& itemNo)
    {
        Key key{};
        auto at = std::ranges::copy(oType.bytes(), key.begin()).out;
        at = std::ranges::copy(orderNo.bytes(), at).out;
        std::ranges::copy(itemNo.bytes(), at);
        return key;
    }

    const Database& db_;
    bool loaded_;
    std::unordered_map<Key, Decimal, Hash> settled_;
};

/// Whether the order is a hire order whose plant was wanted before today and is not yet all back, and which nobody
/// has reserved, cancelled, marked delivered or put on hold: the register paints it red.
bool mayBeOut(const Order& order, bool hire, Date today)
{
    const Text<1>& status = order.status;
    const bool settled = status == "R" || status == "C" || status == "A" || status == "H";
    return hire && !settled && order.dateReqd < today;
}

} // namespace

std::vector<MaterialsLine> jobMaterials(const Database& db, const Filters& filters, Date today, Tally& tally)
{
    const bool outstandingOnly = filters.ticks[outstandingItemsOnly];
    const Balances balances(db, filters.projectNo.isBlank() && filters.party.isBlank());
    std::map<Text<3>, bool> hireTypes;
    std::vector<MaterialsLine> lines;
    // The job's tag gives the report's own order; only a vendor's rows need sorting.
    const bool byVendor = filters.projectNo.isBlank() && !filters.party.isBlank();
    const auto walk = [&](auto&& orders, auto&& use) {
        for (const auto& order : orders) {
            if (!tally.next())
                break;
            use(order);
        }
    };
    const auto take = [&](const Stored<Order>& order) {
        if (!partyMatches(filters, order.supplier))
            return;
        if (!filters.oType.isBlank() && order.oType != filters.oType)
            return;
        if (order.status == "C" && !filters.ticks[includeCancelled])
            return;
        const auto [type, added] = hireTypes.try_emplace(order.oType, false);
        if (added)
            type->second = isRental(db, order.oType);
        const bool hire = type->second;
        const bool mayStillBeOut = mayBeOut(order, hire, today);
        if (outstandingOnly && !mayStillBeOut)
            return;

        MaterialsLine line{.order = {.code = order.code,
                                     .orderNo = order.orderNo,
                                     .projectNo = order.projectNo,
                                     .date = order.date,
                                     .dateReqd = order.dateReqd,
                                     .reqdUntil = order.reqdUntil,
                                     .oType = order.oType,
                                     .supplier = order.supplier,
                                     .descrip = order.descrip,
                                     .status = order.status},
                           .netTotal = Decimal(order.netTotal),
                           .hire = hire,
                           .cancelled = order.status == "C"};
        Decimal allItems, onHire;
        for (const auto& item : db[BVTODET].by(tags::BVTODET1).under(order.oType, order.code)) {
            allItems += Decimal(item.totalCost);
            const Decimal balance = balances.of(item);
            onHire += balance;
            if (!outstandingOnly || !balance.isZero())
                line.items.push_back({Decimal(item.qty), item.descrip.str(), balance});
        }
        line.stillOnHire = mayStillBeOut && !onHire.isZero();
        if (outstandingOnly && !line.stillOnHire)
            return;
        if (hire)
            line.netTotal = allItems;
        lines.push_back(std::move(line));
    };
    if (byVendor) {
        walk(db[BVTORDR].by(tags::BVTORDR5).under(filters.party), take);
        std::ranges::stable_sort(lines, {}, [](const MaterialsLine& line) {
            return std::tuple(line.order.projectNo.bytes(), line.order.oType.bytes(), line.order.code.bytes());
        });
    } else if (filters.projectNo.isBlank()) {
        walk(db[BVTORDR].by(tags::BVTORDR3), take);
    } else {
        walk(db[BVTORDR].by(tags::BVTORDR3).under(filters.projectNo), take);
    }
    return lines;
}

} // namespace borvantis::reports
