/*
 * Sums a contract's variations into four groups, by whether each is approved and whether its type
 * counts as agreed. Cancelled ones are skipped before either question is asked.
 */
#include "contracts/rules/document_figures.h"

#include "common/lookups.h"
#include "tables/database.h"
#include "variations/rules/ledger.h"

namespace borvantis::contracts {

VariationLogTotals variationLogTotals(const Database& db, const Contract& contract)
{
    VariationLogTotals totals;
    for (const Variation& variation : db[BVTVARI].by(tags::BVTVARI1).under(contract.code)) {
        if (variations::isCancelled(variation))
            continue;
        const bool agreed = isAgreed(db, variation.vType);
        // An approved variation of a type not yet agreed, with suppCost 100 and reptCost 80, adds
        // 100 and 80 to approvedPending and leaves the other three groups alone.
        VariationSums& sums = variations::isApproved(variation)
                                  ? (agreed ? totals.approved : totals.approvedPending)
                                  : (agreed ? totals.unapproved : totals.unapprovedPending);
        sums.sellCost += variation.suppCost;
        sums.reportedCost += variation.reptCost;
    }
    return totals;
}

} // namespace borvantis::contracts
