#include "reports/rules/job_exports.h"

#include "reports/rules/registers.h"

#include <algorithm>

namespace borvantis::reports {

std::vector<JobVariation> variationsByJob(const TableFolder& db, const Filters& filters, Date, Tally& tally)
{
    std::vector<JobVariation> listed;
    for (const Contract& contract : contractsOf(db, filters, tally)) {
        for (const Variation& variation : db[BVTVARI].by(tags::BVTVARI1).under(contract.code)) {
            if (!tally.next())
                break;
            listed.push_back({variation, contract.projectNo, contract.supplier, contract.contractNo});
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
    std::vector<JobOrderItem> listed;
    for (const Order& order : ordersOf(db, filters, tally)) {
        for (const OrderItem& item : db[BVTODET].by(tags::BVTODET1).under(order.oType, order.code)) {
            if (!tally.next())
                break;
            if (!item.location.isBlank())
                listed.push_back({item, order.projectNo, order.supplier, order.orderNo});
        }
    }
    std::ranges::stable_sort(listed, [](const JobOrderItem& a, const JobOrderItem& b) {
        return std::tie(a.projectNo, a.item.location, a.item.orderNo, a.item.oType, a.item.itemNo) <
               std::tie(b.projectNo, b.item.location, b.item.orderNo, b.item.oType, b.item.itemNo);
    });
    return listed;
}

} // namespace borvantis::reports
