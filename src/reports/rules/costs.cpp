/*
 * Selects contracts for two cost reports and works out the margin of each. Both selections test a
 * contract's dates and option first and call lineOf only for those that pass, so the lookups it
 * makes are spared for the rest. They part ways over undated contracts, the cost code and the
 * final order.
 */
#include "reports/rules/costs.h"

#include "common/dates.h"
#include "common/lookups.h"
#include "reports/rules/registers.h"

#include <algorithm>

namespace borvantis::reports {
namespace {

bool exceedsSellCost(const Filters& filters, const Contract& contract)
{
    // Any option but overSellCost lets every contract through. The comparison is strict, so a
    // final value equal to the sell cost is not over it.
    return filters.option != overSellCost || Decimal(contract.finValue) > Decimal(contract.budget);
}

// Sold for 1,000 with variations sold for 200 and a final value of 900, a contract has a margin of
// 300.
CostLine lineOf(const TableFolder& db, const Stored<Contract>& contract)
{
    const Decimal variSellCost = getContractVariSuppCost(db, contract.code);
    return {
        .contract = contract,
        .variSellCost = variSellCost,
        .margin = Decimal(contract.budget) + variSellCost - Decimal(contract.finValue),
        .marginPercent = getContMargin(db, contract.code).rounded(1),
    };
}

} // namespace

void costsDefaults(Filters& filters, Date today)
{
    // On 15 May 2025, 730 days back is 16 May 2023, so the period starts on 1 May 2023.
    filters.from = firstDay(today.plusDays(-730));
    filters.to = today;
}

void costsByCostCodeDefaults(Filters& filters, Date today)
{
    filters.from = firstDay(today.plusDays(-365));
    // The day before the first of this month, whatever the month's length: 28 February when run on
    // 15 March 2025.
    filters.to = firstDay(today).plusDays(-1);
    filters.ticks[summaryOnly] = true;
}

std::vector<CostLine> costs(const Database& db, const Filters& filters, Date, Tally& tally)
{
    std::vector<CostLine> lines;
    forEachContractOf(db, filters, tally, [&](const Stored<Contract>& contract) {
        if (withinDates(filters, contract.date) && exceedsSellCost(filters, contract))
            lines.push_back(lineOf(db, contract));
    });
    return lines;
}

std::vector<CostLine> costsByCostCode(const Database& db, const Filters& filters, Date, Tally& tally)
{
    std::vector<CostLine> lines;
    forEachContractOf(db, filters, tally, [&](const Stored<Contract>& contract) {
        if (withinDatesOrUndated(filters, contract.date) && exceedsSellCost(filters, contract) &&
            (filters.costCode.isBlank() || contract.costCode == filters.costCode))
            lines.push_back(lineOf(db, contract));
    });
    // In code order already, so each supplier's contracts stay in number order.
    std::ranges::stable_sort(lines, {}, [](const CostLine& line) { return line.contract.supplier.bytes(); });
    return lines;
}

} // namespace borvantis::reports
