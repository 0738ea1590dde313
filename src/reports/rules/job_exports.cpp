/*
 * Lists variations with their contracts and order items with their orders, both by the same route.
 * The parents that pass the filters come first, from contractsOf or ordersOf; their rows are then
 * read either parent by parent through the tag, or in one walk of the whole table matched against
 * a map of parents. The number of parents alone decides which, and the closing sort puts the rows
 * of either in report order.
 */
#include "reports/rules/job_exports.h"

#include "reports/rules/registers.h"

#include <algorithm>
#include <map>

namespace borvantis::reports {
namespace {

/// Beyond so many contracts or orders, one pass over all the rows that hang on them reads far less than a look-up
/// for each: on a shared drive every look-up is a round trip.
constexpr std::size_t lookUpsAtMost = 2'000;

} // namespace

std::vector<JobVariation> variationsByJob(const TableFolder& db, const Filters& filters, Date, Tally& tally)
{
    const std::vector<Stored<Contract>> contracts = contractsOf(db, filters, tally);
    std::vector<JobVariation> listed;
    const auto add = [&](const Variation& variation, const Contract& contract) {
        listed.push_back({variation, contract.projectNo, contract.supplier, contract.contractNo});
    };
    // With 2,000 contracts each one is still looked up; with 2,001 the table is walked once.
    if (contracts.size() <= lookUpsAtMost) {
        for (const Contract& contract : contracts) {
            for (const Variation& variation : db[BVTVARI].by(tags::BVTVARI1).under(contract.code)) {
                if (!tally.next())
                    break;
                add(variation, contract);
            }
        }
    } else {
        // The map points into `contracts`, so that vector must not change while the walk runs.
        std::map<Text<10>, const Contract*> byCode;
        for (const Contract& contract : contracts)
            byCode.emplace(contract.code, &contract);
        for (const Variation& variation : db[BVTVARI].by(tags::BVTVARI1)) {
            if (!tally.next())
                break;
            // The walk meets the variations of every contract; a miss here drops those whose
            // contract was filtered out or has gone.
            if (const auto found = byCode.find(variation.contract); found != byCode.end())
                add(variation, *found->second);
        }
    }
    std::ranges::stable_sort(listed, [](const JobVariation& a, const JobVariation& b) {
        return std::tie(a.projectNo, a.contractNo, a.variation.serialNo) <
               std::tie(b.projectNo, b.contractNo, b.variation.serialNo);
    });
    return listed;
}

std::vector<JobOrderItem> omOrderItems(const TableFolder& db, const Filters& filters, Date, Tally& tally)
{
    const std::vector<Stored<Order>> orders = ordersOf(db, filters, tally);
    std::vector<JobOrderItem> listed;
    const auto add = [&](const OrderItem& item, const Order& order) {
        // An item without a location is dropped after the tally has counted it, on either route.
        if (!item.location.isBlank())
            listed.push_back({item, order.projectNo, order.supplier, order.orderNo});
    };
    if (orders.size() <= lookUpsAtMost) {
        for (const Order& order : orders) {
            for (const OrderItem& item : db[BVTODET].by(tags::BVTODET1).under(order.oType, order.code)) {
                if (!tally.next())
                    break;
                add(item, order);
            }
        }
    } else {
        // The type is part of the key because orders of two types can share a number.
        std::map<std::pair<Text<3>, Text<10>>, const Order*> byNumber;
        for (const Order& order : orders)
            byNumber.emplace(std::pair(order.oType, order.code), &order);
        for (const OrderItem& item : db[BVTODET].by(tags::BVTODET1)) {
            if (!tally.next())
                break;
            if (const auto found = byNumber.find({item.oType, item.orderNo}); found != byNumber.end())
                add(item, *found->second);
        }
    }
    // `item.orderNo` is the order's code, by which the item was found, not the full number listed
    // beside it.
    std::ranges::stable_sort(listed, [](const JobOrderItem& a, const JobOrderItem& b) {
        return std::tie(a.projectNo, a.item.location, a.item.orderNo, a.item.oType, a.item.itemNo) <
               std::tie(b.projectNo, b.item.location, b.item.orderNo, b.item.oType, b.item.itemNo);
    });
    return listed;
}

} // namespace borvantis::reports
