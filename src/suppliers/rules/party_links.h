#pragma once

// The links of a party to the codes it works in: a supplier's trades and a vendor's materials. A register shows the
// first few in slots and sets them from what the user leaves there.

#include "common/codes.h"
#include "tables/database.h"

#include <array>

namespace borvantis::suppliers {

/// How many links a register shows and sets.
inline constexpr std::size_t linkSlots = 4;
using LinkSlots = std::array<Code, linkSlots>;

/// Which table holds the links and which members hold the party and the code. Its tag on party and code must exist.
template <class Link>
struct LinkTable {
    const TableOf<Link>& table;
    Text<10> Link::*party;
    Code Link::*code;

    Rows<Link> of(const TableFolder& db, const Text<10>& code) const
    {
        return db[table].by(party, this->code).under(code);
    }
};

/// The first links of the party in code order; slots beyond them are blank.
template <class Link>
LinkSlots shownLinks(const TableFolder& db, const LinkTable<Link>& links, const Text<10>& party)
{
    LinkSlots slots{};
    std::size_t slot = 0;
    for (const auto& link : links.of(db, party)) {
        if (slot == linkSlots)
            break;
        slots[slot++] = link.*links.code;
    }
    return slots;
}

/// Sets the party's links from its slots. Only a link that was shown and is in no slot now is taken out, so links
/// beyond those shown stay; a code in a slot that the party lacks is added once, though typed twice.
template <class Link>
void setLinks(Database& db, const LinkTable<Link>& links, const Text<10>& party, const LinkSlots& shown,
              const LinkSlots& slots)
{
    const auto inSlots = [&](const Code& code) { return std::find(slots.begin(), slots.end(), code) != slots.end(); };
    Transaction transaction(db, links.table);
    const auto theirs = db[links.table].by(links.party, links.code);
    for (const Code& code : shown) {
        if (!code.isBlank() && !inSlots(code))
            transaction.removeAll(theirs.under(party, code));
    }
    for (const Code& code : slots) {
        if (code.isBlank() || theirs.contains(party, code))
            continue;
        Link link{};
        link.*links.party = party;
        link.*links.code = code;
        transaction.append(links.table, link);
    }
    transaction.commit();
}

} // namespace borvantis::suppliers
