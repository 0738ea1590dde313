/*
 * Picks the tag that reaches the fewest rows for the job or party chosen, walks it, and passes on
 * the rows that match both. The list functions and the one-at-a-time functions share the same
 * reach and the same walk, so they yield the same rows in the same order. Nothing here sorts: the
 * order is that of the tag.
 */
#include "reports/rules/registers.h"

namespace borvantis::reports {
namespace {

template <class Row>
void eachTaken(const Rows<Row>& rows, const Filters& filters, Tally& tally,
               const std::function<void(const Stored<Row>&)>& take)
{
    for (const auto& row : rows) {
        // The tally is asked before the row is matched, so rows that the filters drop are counted
        // too, and the row in hand at a stop is not passed on.
        if (!tally.next())
            break;
        if (jobMatches(filters, row.projectNo) && partyMatches(filters, row.supplier))
            take(row);
    }
}

template <class Row>
std::vector<Stored<Row>> taken(const Rows<Row>& rows, const Filters& filters, Tally& tally)
{
    std::vector<Stored<Row>> kept;
    eachTaken<Row>(rows, filters, tally, [&](const Stored<Row>& row) { kept.push_back(row); });
    return kept;
}

} // namespace

namespace {

Rows<Contract> contractsReached(const TableFolder& db, const Filters& filters)
{
    // The job goes first when both are chosen; the supplier is then checked row by row in
    // eachTaken.
    if (!filters.projectNo.isBlank())
        return db[BVTCONT].by(tags::BVTCONT3).under(filters.projectNo);
    if (!filters.party.isBlank())
        return db[BVTCONT].by(tags::BVTCONT5).under(filters.party);
    return db[BVTCONT].by(tags::BVTCONT1);
}

Rows<Order> ordersReached(const TableFolder& db, const Filters& filters)
{
    if (!filters.projectNo.isBlank())
        return db[BVTORDR].by(tags::BVTORDR3).under(filters.projectNo);
    if (!filters.party.isBlank())
        return db[BVTORDR].by(tags::BVTORDR5).under(filters.party);
    return db[BVTORDR].by(tags::BVTORDR1);
}

} // namespace

std::vector<Stored<Contract>> contractsOf(const TableFolder& db, const Filters& filters, Tally& tally)
{
    return taken(contractsReached(db, filters), filters, tally);
}

void forEachContractOf(const TableFolder& db, const Filters& filters, Tally& tally,
                       const std::function<void(const Stored<Contract>&)>& take)
{
    // `take` runs while the walk is still under way, so no list of the contracts is built.
    eachTaken<Contract>(contractsReached(db, filters), filters, tally, take);
}

std::vector<Stored<Order>> ordersOf(const TableFolder& db, const Filters& filters, Tally& tally)
{
    return taken(ordersReached(db, filters), filters, tally);
}

void forEachOrderOf(const TableFolder& db, const Filters& filters, Tally& tally,
                    const std::function<void(const Stored<Order>&)>& take)
{
    eachTaken<Order>(ordersReached(db, filters), filters, tally, take);
}

} // namespace borvantis::reports
