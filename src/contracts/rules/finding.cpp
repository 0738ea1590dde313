/*
 * Looks a contract up by the first filled box of a search, each box through the index that sorts
 * by it. The outcome carries that index and a message even when no contract matched, so the caller
 * can show either.
 */
#include "contracts/rules/finding.h"

#include "tables/database.h"

namespace borvantis::contracts {

bool ContractSearch::isEmpty() const
{
    // Boxes holding only blanks count as empty, just as in findContract, so this is true exactly
    // when that returns nothing.
    return orderNo.trimmed().isEmpty() && projectNo.trimmed().isEmpty() && supplier.trimmed().isEmpty() &&
           director.trimmed().isEmpty() && date.isEmpty();
}

std::optional<SearchOutcome> findContract(const Database& db, const ContractSearch& search)
{
    const auto table = db[BVTCONT];
    // A filled box ends the search even if it finds nothing: a wrong order number beside a good
    // supplier gives the order number's message, and the supplier is not tried.
    if (!search.orderNo.trimmed().isEmpty())
        return SearchOutcome{{&tags::BVTCONT1, "'Order No.' Not Located"},
                             table.by(tags::BVTCONT1).find(Text<10>::rightJustified(search.orderNo))};
    if (!search.projectNo.trimmed().isEmpty())
        return SearchOutcome{{&tags::BVTCONT3, "'Project/Job No.' Not Located"},
                             table.by(tags::BVTCONT3).under(Text<10>::rightJustified(search.projectNo)).first()};
    // A code is typed from its beginning; blanks at its end are no part of what was meant.
    if (!search.supplier.trimmed().isEmpty())
        return SearchOutcome{
            {&tags::BVTCONT5, "'Supplier' Not Located"},
            table.by(tags::BVTCONT5).startingWith(search.supplier.trimmed().toUpper().left(10)).first()};
    if (!search.director.trimmed().isEmpty())
        return SearchOutcome{
            {&tags::BVTCONT9, "'Director Responsible' Not Located"},
            table.by(tags::BVTCONT9).startingWith(search.director.trimmed().toUpper().left(8)).first()};
    if (!search.date.isEmpty())
        return SearchOutcome{{&tags::BVTCONT10, "'Date Raised' Not Located"},
                             table.by(tags::BVTCONT10).under(search.date).first()};
    return std::nullopt;
}

} // namespace borvantis::contracts
