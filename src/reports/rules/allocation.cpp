/*
 * Selects the contracts that run in a period, and offers two independent ways to arrange them:
 * sorted by supplier and start, or summed by cost code and supplier.
 */
#include "reports/rules/allocation.h"

#include "common/dates.h"
#include "reports/rules/registers.h"

#include <algorithm>
#include <map>

namespace borvantis::reports {

void allocationDefaults(Filters& filters, Date today)
{
    // On 15 May 2025 this gives 8 May; 95 days after that is 11 August, so `to` becomes 1 August.
    filters.from = today.plusDays(-7);
    filters.to = firstDay(filters.from.plusDays(95));
}

std::vector<Stored<Contract>> allocatedContracts(const TableFolder& db, const Filters& filters, Date, Tally& tally)
{
    // Only the party is carried over, so a job number left in the caller's filters cannot narrow
    // the list.
    Filters ofSupplier;
    ofSupplier.party = filters.party;
    std::vector<Stored<Contract>> running = contractsOf(db, ofSupplier, tally);
    std::erase_if(running, [&](const Contract& contract) {
        // The explicit test for an empty end matters when `from` is empty too, since no date is
        // earlier than an empty one.
        return !onOrBefore(contract.startDt, filters.to) || contract.endDt.isEmpty() || contract.endDt < filters.from;
    });
    return running;
}

std::vector<Stored<Contract>> bySupplierAndStart(std::vector<Stored<Contract>> contracts)
{
    std::ranges::stable_sort(contracts, [](const Contract& a, const Contract& b) {
        return std::tie(a.supplier, a.startDt) < std::tie(b.supplier, b.startDt);
    });
    return contracts;
}

std::vector<AllocationTotal> allocationTotals(const std::vector<Stored<Contract>>& contracts)
{
    // The map does the grouping and the ordering, so the contracts may come in any order.
    std::map<std::pair<Text<3>, Text<10>>, Decimal> sums;
    for (const Contract& contract : contracts)
        sums[{contract.costCode, contract.supplier}] += Decimal(contract.finValue);
    std::vector<AllocationTotal> totals;
    for (const auto& [key, value] : sums)
        totals.push_back({key.first, key.second, value});
    return totals;
}

} // namespace borvantis::reports
