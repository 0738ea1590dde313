#pragma once

// What raising a variation and raising a payment have in common.

#include "common/user.h"
#include "platform/store/stored.h"
#include "platform/values/checks.h"
#include "tables/contracts.h"

namespace borvantis {
class Database;
class Transaction;
} // namespace borvantis

namespace borvantis::variations {

template <class Record, class Member>
Check mustComplete(const Record& record, Member member, const QString& label)
{
    return require(record, member, "You must complete the '" + label + "'");
}

/// The contract as it is now, perhaps under another number. Throws Refusal if it has been deleted.
Stored<Contract> freshContract(Transaction& transaction, const Stored<Contract>& shown);
/// Throws Refusal if there is none of that number.
Stored<Contract> contractNumbered(const Database& db, const Text<10>& code);

/// Signatories who raise something in their own name approve it by doing so, without a password.
bool approvesByRaising(const Database& db, const User& user, const Text<8>& raisedBy);

} // namespace borvantis::variations
