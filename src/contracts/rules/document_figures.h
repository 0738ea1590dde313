#pragma once

// The sums of the variation log and of the final account agreement.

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

struct FinalAccount {
    Decimal letValue;
    Decimal approvedVariations; ///< without the adjustment, even once that is approved
    Decimal adjustment;
    Decimal retention;

    Decimal approvedTotal() const { return letValue + approvedVariations; }
    Decimal finalValue() const { return approvedTotal() + adjustment; }
    Decimal net() const { return finalValue() - retention; }
};

/// `settlement` is the contract's variation of the final-account type.
FinalAccount finalAccountOf(const Contract& contract, const Variation& settlement);

} // namespace borvantis::contracts
