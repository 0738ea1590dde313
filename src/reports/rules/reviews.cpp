#include "reports/rules/reviews.h"

#include "reports/rules/registers.h"

#include <algorithm>
#include <tuple>

namespace borvantis::reports {
namespace {

template <class Row>
std::vector<Stored<Row>> forReview(std::vector<Stored<Row>> rows, const Filters& filters)
{
    if (filters.ticks[notReviewedOnly])
        std::erase_if(rows, [](const Stored<Row>& row) { return row.contRevw; });
    std::ranges::sort(rows, {},
                      [](const Stored<Row>& row) { return std::tuple(row.contRevw, row.code.bytes(), row.rowNumber); });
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

std::vector<Stored<Order>> ordersForReview(const Database& db, const Filters& filters, Date, Tally& tally)
{
    return forReview(ordersOf(db, filters, tally), filters);
}

} // namespace borvantis::reports
