#include "reports/rules/retentions.h"

namespace borvantis::reports {

std::vector<Stored<Contract>> retentionsHeld(const TableFolder& db, const Filters& filters, Date, Tally& tally)
{
    std::vector<Stored<Contract>> held;
    for (const auto& contract : db[BVTCONT].by(&Contract::code)) {
        if (!tally.next())
            break;
        if (jobMatches(filters, contract.projectNo) && partyMatches(filters, contract.supplier) &&
            onOrBefore(contract.retDue, filters.to) && contract.retValue > 0)
            held.push_back(contract);
    }
    return held;
}

} // namespace borvantis::reports
