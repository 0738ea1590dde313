#include "reports/rules/assessments.h"

#include "reports/rules/registers.h"

namespace borvantis::reports {

void assessmentsDefaults(Filters& filters, Date today)
{
    filters.from = Date(today.year(), 1, 1);
    filters.to = today;
}

std::vector<Stored<Contract>> hsAssessments(const TableFolder& db, const Filters& filters, Date, Tally& tally)
{
    Filters ofSupplier;
    ofSupplier.party = filters.party;
    std::vector<Stored<Contract>> assessed = contractsOf(db, ofSupplier, tally);
    std::erase_if(assessed, [&](const Contract& contract) {
        return contract.hsDate.isEmpty() || !withinDatesOrUndated(filters, contract.hsDate);
    });
    return assessed;
}

} // namespace borvantis::reports
