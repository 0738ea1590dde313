/*
 * Picks the contracts whose assessment date lies in the period, from one supplier's contracts or
 * the whole table, and notes each one taken for the dialog.
 */
#include "reports/rules/assessments.h"

namespace borvantis::reports {

void assessmentsDefaults(Filters& filters, Date today)
{
    filters.from = Date(today.year(), 1, 1);
    filters.to = today;
}

std::vector<Stored<Contract>> hsAssessments(const TableFolder& db, const Filters& filters, Date, Tally& tally)
{
    const auto contracts =
        filters.party.isBlank() ? db[BVTCONT].by(tags::BVTCONT1) : db[BVTCONT].by(tags::BVTCONT5).under(filters.party);
    std::vector<Stored<Contract>> assessed;
    for (const auto& contract : contracts) {
        if (!tally.next())
            break;
        // The empty date is ruled out first because withinDatesOrUndated would let it through.
        if (!contract.hsDate.isEmpty() && withinDatesOrUndated(filters, contract.hsDate)) {
            assessed.push_back(contract);
            tally.note(contract.code.padded() + " " + contract.supplier.padded());
        }
    }
    return assessed;
}

} // namespace borvantis::reports
