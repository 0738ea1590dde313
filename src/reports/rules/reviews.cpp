/*
 * Gathers contracts or orders for review and puts the unreviewed first. Contracts are collected as
 * whole rows, while orders are cut down to an OrderForReview as the walk hands them over; both
 * then pass through forReview, which filters and sorts them.
 */
#include "reports/rules/reviews.h"

#include "common/text_functions.h"
#include "reports/rules/registers.h"

#include <algorithm>
#include <tuple>

namespace borvantis::reports {
namespace {

template <class Row>
std::vector<Row> forReview(std::vector<Row> rows, const Filters& filters)
{
    if (filters.ticks[notReviewedOnly])
        std::erase_if(rows, [](const Row& row) { return row.contRevw; });
    // False sorts before true, so an unreviewed B200 stands before a reviewed A100. The row number
    // settles equal codes, which this sort would not otherwise keep in stored order.
    std::ranges::sort(rows, {},
                      [](const Row& row) { return std::tuple(row.contRevw, row.code.bytes(), row.rowNumber); });
    return rows;
}

} // namespace

void reviewDefaults(Filters& filters, Date)
{
    filters.ticks[notReviewedOnly] = true;
}

std::vector<Stored<Contract>> contractsForReview(const Database& db, const Filters& filters, Date, Tally& tally)
{
    return forReview(contractsOf(db, filters, tally), filters);
}

std::vector<OrderForReview> ordersForReview(const Database& db, const Filters& filters, Date, Tally& tally)
{
    std::vector<OrderForReview> rows;
    forEachOrderOf(db, filters, tally, [&](const Stored<Order>& order) {
        // forReview would drop these as well; leaving here spares the copy and the reading of the
        // notes.
        if (filters.ticks[notReviewedOnly] && order.contRevw)
            return;
        rows.push_back({.code = order.code,
                        .orderNo = order.orderNo,
                        .date = order.date,
                        .oType = order.oType,
                        .projectNo = order.projectNo,
                        .supplier = order.supplier,
                        .descrip = order.descrip,
                        .status = order.status,
                        .netTotal = Decimal(order.netTotal),
                        .contRevw = order.contRevw,
                        .revwMtch = order.revwMtch,
                        .revwBy = order.revwBy,
                        .revwDate = order.revwDate,
                        .notes = memoTrim(order.revwComm.str()),
                        .rowNumber = order.rowNumber});
    });
    return forReview(std::move(rows), filters);
}

} // namespace borvantis::reports
