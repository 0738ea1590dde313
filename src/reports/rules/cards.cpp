/*
 * Finds who holds a card now by judging the newest narrative of each party alone, so a newer,
 * better rating ends a card whatever the older ones say.
 */
#include "reports/rules/cards.h"

#include "tables/vendors.h"

namespace borvantis::reports {
namespace {

bool holds(const Narrative& newest, Card card, Date today)
{
    if (card == Card::red)
        return newest.nStatus == "VBAD";
    // Unlike a red card, a yellow one lapses with time; a narrative raised exactly yellowCardDays
    // ago still counts.
    return newest.nStatus == "POOR" && newest.raisedDt >= today.plusDays(-yellowCardDays);
}

void addCarded(const TableFolder& db, const char* partyType, const Text<10>& party, Card card, Date today,
               std::vector<Stored<Narrative>>& carded)
{
    // Relies on this index giving a party's newest narrative first. A party without narratives
    // yields nothing and is passed over.
    const auto newest = db[BVTNARR].by(tags::BVTNARR1).under(partyType, party).first();
    if (newest && holds(*newest, card, today))
        carded.push_back(*newest);
}

} // namespace

std::vector<Stored<Narrative>> currentCards(const TableFolder& db, Card card, Date today)
{
    std::vector<Stored<Narrative>> carded;
    for (const auto& supplier : db[BVTSUPP].by(&Supplier::code))
        addCarded(db, "S", supplier.code, card, today, carded);
    for (const auto& vendor : db[BVTVEND].by(&Vendor::code))
        addCarded(db, "V", vendor.code, card, today, carded);
    return carded;
}

} // namespace borvantis::reports
