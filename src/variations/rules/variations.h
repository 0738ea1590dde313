#pragma once

// Raising and changing variations. Approving and deleting them are in contracts/rules.

#include "common/user.h"
#include "platform/store/stored.h"
#include "platform/values/checks.h"
#include "tables/contracts.h"
#include "tables/variations.h"

namespace borvantis {
class Database;
}

namespace borvantis::variations {

/// Who may raise a variation in another's name, and put a reported cost up.
bool maySignForCosts(const User& user);

/// Whether the variation carries a signature, first or second.
bool isSigned(const Variation& variation);
/// Whether saving the edit would withdraw the variation's approval: it carries a signature, is no final account,
/// and the edit changes its costs. The form asks before it saves.
bool withdrawsSignature(const Database& db, const Stored<Variation>& loaded, const Variation& edited);

/// A variation as the add form first shows it, with both numbers proposed.
Variation newVariation(const Database& db, const Contract& contract, const Text<3>& type, const User& user, Date today);

/// Stores a new variation, approved if a signatory raises it in their own name. Throws Refusal at a member of
/// `entered` and then has written nothing. A number that was taken meanwhile is replaced in `entered` by the next
/// free one, ready for another try.
Stored<Variation> raiseVariation(Database& db, const Stored<Contract>& contract, Variation& entered, const User& user,
                                 Date today);

/// Stores what differs between `loaded` and `edited`, judged on the row as it is now: an approval given meanwhile
/// stands, and locks what it covers. Throws Refusal at a member of `edited`.
Stored<Variation> saveVariation(Database& db, const Stored<Variation>& loaded, const Variation& edited,
                                const User& user);

} // namespace borvantis::variations
