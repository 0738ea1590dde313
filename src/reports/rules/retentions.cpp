/*
 * Takes the contracts in the order contractsOf gives and removes those due after `to` or with a
 * retention of zero or less.
 */
#include "reports/rules/retentions.h"

#include "reports/rules/registers.h"

namespace borvantis::reports {

std::vector<Stored<Contract>> retentionsHeld(const TableFolder& db, const Filters& filters, Date, Tally& tally)
{
    std::vector<Stored<Contract>> held = contractsOf(db, filters, tally);
    std::erase_if(held, [&](const Contract& contract) {
        return !onOrBefore(contract.retDue, filters.to) || contract.retValue <= 0;
    });
    return held;
}

} // namespace borvantis::reports
