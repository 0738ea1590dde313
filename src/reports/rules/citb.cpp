/*
 * Works out the levy on each payment of the labour-only contracts: contracts are visited first,
 * then their payments are filtered, priced and finally sorted by supplier and date.
 */
#include "reports/rules/citb.h"

#include "reports/rules/registers.h"

#include <algorithm>

namespace borvantis::reports {
namespace {

/// A fixed rate, not a setting: 1.5%.
const Decimal levyRate = 1.5_d;

} // namespace

void citbDefaults(Filters& filters, Date today)
{
    // January to March belong to the year before: 15 February 2026 gives 31/03/2025 to 01/04/2026.
    const int year = today.month() >= 4 ? today.year() : today.year() - 1;
    filters.from = Date(year, 3, 31);
    filters.to = Date(year + 1, 4, 1);
    filters.ticks[citbSummaryOnly] = true;
}

std::vector<CitbLine> citbPayments(const Database& db, const Filters& filters, Date, Tally& tally)
{
    std::vector<CitbLine> lines;
    forEachContractOf(db, filters, tally, [&](const Stored<Contract>& contract) {
        if (!contract.labour)
            return;
        for (const auto& payment : db[BVTPAYA].by(tags::BVTPAYA1).under(contract.code)) {
            if (!withinDatesOrUndated(filters, payment.paymentDt) || payment.pStatus == Text<3>("CAN"))
                continue;
            // A valuation of 1,000.00 gives a levy of 15.00. It is recorded whether or not the
            // contract deducts it; only `recovered` falls to zero.
            const Decimal levy = Decimal(payment.thisVal).percent(levyRate);
            lines.push_back({payment, contract.supplier, contract.contractNo, contract.citbLevy, levy,
                             contract.citbLevy ? levy : Decimal()});
        }
    });
    // The payments come by contract, so a stable sort keeps a supplier's payments of one day in contract order.
    std::ranges::stable_sort(lines, [](const CitbLine& left, const CitbLine& right) {
        // Undated payments come first within their supplier, an empty date being the earliest.
        return std::tuple(left.supplier.bytes(), left.payment.paymentDt) <
               std::tuple(right.supplier.bytes(), right.payment.paymentDt);
    });
    return lines;
}

} // namespace borvantis::reports
