#pragma once

// The writes that suppliers and vendors share: a new party whose code must be free, an edit that writes only what the
// form changed, and a tick that anyone may set in the register.

#include "platform/values/checks.h"
#include "tables/database.h"

namespace borvantis::suppliers {

/// Appends the party under its code in upper case. Throws Refusal if the code is taken; the test and the append are
/// one step, so two workstations adding one code cannot both succeed.
template <class Party>
Stored<Party> appendParty(Database& db, const TableOf<Party>& table, Party party)
{
    party.code = party.code.str().toUpper();
    Transaction transaction(db, table);
    if (db[table].by(&Party::code).contains(party.code))
        throw Refusal("Company Ref. Already Exists", "Error");
    auto added = transaction.append(table, party);
    transaction.commit();
    return added;
}

/// Writes only the fields that differ from the row as loaded, so another workstation's change to other fields
/// stands. Nothing if the party has been deleted meanwhile.
template <class Party>
std::optional<Stored<Party>> applyPartyEdit(Database& db, const TableOf<Party>& table, const Edit<Party>& edit)
{
    Transaction transaction(db, table);
    auto saved = transaction.apply(edit);
    transaction.commit();
    return saved;
}

/// One flag of the party, written at once. False if the party is gone.
template <class Party>
bool setPartyFlag(Database& db, const TableOf<Party>& table, const Stored<Party>& shown, bool Party::*flag, bool ticked)
{
    Party edited = shown;
    edited.*flag = ticked;
    return applyPartyEdit(db, table, Edit{shown, edited}).has_value();
}

} // namespace borvantis::suppliers
