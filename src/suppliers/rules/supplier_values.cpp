/*
 * Totals the contracts' values for those allowed to see them. Rights are tested before a contract
 * is read, then each contract goes to PeriodSums, which applies the filter.
 */
#include "suppliers/rules/supplier_values.h"

#include "suppliers/rules/supplier_writes.h"
#include "tables/contracts.h"
#include "tables/users.h"
#include "users/rules/users.h"

namespace borvantis::suppliers {

bool mayExportValues(const User& user)
{
    return user.signatory && !user.buySign;
}

void requireMayExportValues(const Database& db, const User& user)
{
    if (!mayExportValues(users::rightsAsNow(db, user)))
        throw NoAuthority();
}

std::vector<PeriodSum> supplierValues(const Database& db, const User& user, const PeriodFilter& filter)
{
    requireMayExportValues(db, user);
    // The count must match the five values passed below, as add() ignores extra ones.
    PeriodSums sums(filter, 5);
    const auto bySupplier = db[BVTCONT].by(&Contract::supplier, &Contract::code);
    // This narrows by prefix only; add() still tests the year and the whole code.
    const auto contracts = filter.party.isEmpty() ? bySupplier : bySupplier.startingWith(filter.party);
    for (const auto& contract : contracts)
        sums.add(contract.supplier, contract.date,
                 {contract.letValue, contract.appValue, contract.pndValue, contract.finValue, contract.retValue});
    return sums.result();
}

} // namespace borvantis::suppliers
