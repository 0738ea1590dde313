#include "reports/rules/registers.h"

namespace borvantis::reports {
namespace {

template <class Row>
std::vector<Stored<Row>> taken(const Rows<Row>& rows, const Filters& filters, Tally& tally)
{
    std::vector<Stored<Row>> kept;
    for (const auto& row : rows) {
        if (!tally.next())
            break;
        if (jobMatches(filters, row.projectNo) && partyMatches(filters, row.supplier))
            kept.push_back(row);
    }
    return kept;
}

} // namespace

std::vector<Stored<Contract>> contractsOf(const TableFolder& db, const Filters& filters, Tally& tally)
{
    if (!filters.projectNo.isBlank())
        return taken(db[BVTCONT].by(tags::BVTCONT3).under(filters.projectNo), filters, tally);
    if (!filters.party.isBlank())
        return taken(db[BVTCONT].by(tags::BVTCONT5).under(filters.party), filters, tally);
    return taken(db[BVTCONT].by(tags::BVTCONT1), filters, tally);
}

std::vector<Stored<Order>> ordersOf(const TableFolder& db, const Filters& filters, Tally& tally)
{
    if (!filters.projectNo.isBlank())
        return taken(db[BVTORDR].by(tags::BVTORDR3).under(filters.projectNo), filters, tally);
    if (!filters.party.isBlank())
        return taken(db[BVTORDR].by(tags::BVTORDR5).under(filters.party), filters, tally);
    return taken(db[BVTORDR].by(tags::BVTORDR1), filters, tally);
}

} // namespace borvantis::reports
