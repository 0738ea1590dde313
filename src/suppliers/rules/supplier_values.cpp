#include "suppliers/rules/supplier_values.h"

#include "tables/contracts.h"

namespace borvantis::suppliers {

std::vector<PeriodSum> supplierValues(const TableFolder& db, const PeriodFilter& filter)
{
    PeriodSums sums(filter, 5);
    const auto bySupplier = db[BVTCONT].by(&Contract::supplier, &Contract::code);
    const auto contracts = filter.party.isEmpty() ? bySupplier : bySupplier.startingWith(filter.party);
    for (const auto& contract : contracts)
        sums.add(contract.supplier, contract.date,
                 {contract.letValue, contract.appValue, contract.pndValue, contract.finValue, contract.retValue});
    return sums.result();
}

} // namespace borvantis::suppliers
