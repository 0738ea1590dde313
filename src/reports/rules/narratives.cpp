/*
 * Sets the period the narratives sheet opens with, and gathers the supplier narratives raised
 * within the period chosen.
 */
#include "reports/rules/narratives.h"

#include "common/dates.h"

#include <algorithm>

namespace borvantis::reports {
namespace {

/// The owner type of a narrative about a subcontractor.
const Text<1> aboutSupplier("S");

} // namespace

void narrativesDefaults(Filters& filters, Date today)
{
    filters.from = firstDay(today.plusDays(-365));
    filters.to = firstDay(today.plusDays(31));
}

std::vector<Narrative> supplierNarratives(const TableFolder& db, const Filters& filters, Date, Tally& tally)
{
    const auto narratives = db[BVTNARR].by(tags::BVTNARR1);
    std::vector<Narrative> taken;
    for (const Narrative& narrative :
         filters.party.isBlank() ? narratives.under(aboutSupplier) : narratives.under(aboutSupplier, filters.party)) {
        if (!tally.next())
            break;
        if (withinDates(filters, narrative.raisedDt))
            taken.push_back(narrative);
    }
    // The time raised settles the order of one supplier's narratives of the same day; any still
    // equal stay as the tag gave them.
    std::ranges::stable_sort(taken, [](const Narrative& a, const Narrative& b) {
        return std::tie(a.supplier, a.raisedDt, a.raisedTm) < std::tie(b.supplier, b.raisedDt, b.raisedTm);
    });
    return taken;
}

} // namespace borvantis::reports
