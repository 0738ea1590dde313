#pragma once

// What the contract register writes straight from its pages. Each throws Refusal if the row has been deleted.

#include "common/user.h"
#include "platform/store/stored.h"
#include "tables/contracts.h"
#include "tables/payments.h"
#include "tables/variations.h"

namespace borvantis {
class Database;
}

namespace borvantis::contracts {

/// A box that was left as it was shown writes nothing, so it never undoes what someone else has typed meanwhile.
void storeComments(Database& db, const Stored<Contract>& shown, const Memo& comments);
void storeComments(Database& db, const Stored<Variation>& shown, const Memo& comments);
void storeComments(Database& db, const Stored<Payment>& shown, const Memo& comments);

/// Likewise for the rating, its comments, its date and who gave it. A change is dated today.
void storeHealthAndSafety(Database& db, const Stored<Contract>& shown, const Contract& edited, Date today);

/// For signatories. Every other payment of the contract loses the mark.
void markFinalAccount(Database& db, const Stored<Payment>& shown, bool isFinal, const User& user);

/// Gives every contract type the built-in appendix rows, over any of the same item number. There are two issues of
/// them: a call merges at most one that the database has not had, and records that in a marker row.
void mergeBuiltInAppendix(Database& db, const std::vector<AppendixRow>& builtIn);

} // namespace borvantis::contracts
