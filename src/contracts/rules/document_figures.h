#pragma once

// The sums of the variation log.

#include "tables/contracts.h"
#include "tables/variations.h"

namespace borvantis {
class Database;
}

namespace borvantis::contracts {

struct VariationSums {
    Decimal sellCost;
    Decimal reportedCost;
};

/// "Pending" variations are those of a type that does not count as agreed. Cancelled ones count nowhere.
struct VariationLogTotals {
    VariationSums approved;
    VariationSums approvedPending;
    VariationSums unapproved;
    VariationSums unapprovedPending;
};

VariationLogTotals variationLogTotals(const Database& db, const Contract& contract);

} // namespace borvantis::contracts
