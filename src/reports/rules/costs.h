#pragma once

#include "reports/rules/filters.h"
#include "tables/contracts.h"
#include "tables/database.h"

#include <vector>

namespace borvantis::reports {

/// A contract's costs beside what it was sold for.
struct CostLine {
    Stored<Contract> contract;
    Decimal variSellCost;  ///< the sell cost of its variations that are not cancelled
    Decimal margin;        ///< sell cost and the variations' sell cost, less the final value
    Decimal marginPercent; ///< of the sell cost, to one place: -100 when nothing was sold
};

/// The options, in the order the dialogs offer them: every contract, or only those whose final value exceeds their
/// sell cost (the variations' sell cost takes no part).
enum CostsOption { allCosts, overSellCost };
/// The cost code report's totals alone.
inline constexpr Tick summaryOnly{0};

/// Counted in days, not years: the first of the month that 730 days back falls in, up to today.
void costsDefaults(Filters& filters, Date today);
/// The first of the month that 365 days back falls in, up to the end of last month, totals only.
void costsByCostCodeDefaults(Filters& filters, Date today);

/// The contracts of the job and the supplier dated within the dates, in contract number order. An undated contract
/// fails a From date.
std::vector<CostLine> costs(const Database& db, const Filters& filters, Date today, Tally& tally);
/// The same of the cost code chosen, by supplier and then contract number; here an undated contract is always in.
std::vector<CostLine> costsByCostCode(const Database& db, const Filters& filters, Date today, Tally& tally);

} // namespace borvantis::reports
