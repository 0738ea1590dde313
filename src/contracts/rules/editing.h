#pragma once

// Changing a contract, which its first signature locks.

#include "common/user.h"
#include "platform/store/stored.h"
#include "platform/values/checks.h"
#include "tables/contracts.h"

namespace borvantis {
class Database;
}

namespace borvantis::contracts {

/// From its first signature on, whichever that is, a contract can only be looked at.
bool isLocked(const Contract& contract, const ContractType& type);

/// The sell cost with that of the variations that are not cancelled.
Decimal estimatedFinalValue(const Database& db, const Contract& contract);
/// The let value with the approved and the pending variations, as stored.
Decimal estimatedFinalCost(const Contract& contract);

/// What is asked of a changed contract, in order, with its questions. `loaded` is the contract as it was shown.
/// Between the two comes the question about a margin below zero, which the form asks: Yes to it stops the save.
Checks changedValueChecks(const Database& db, const Contract& edited, const Contract& loaded, const ContractType& type);
Checks changedTermChecks(const Database& db, const Contract& edited, const Contract& loaded);
bool marginBelowZero(const Database& db, const Contract& edited);

/// Stores what differs between `loaded` and `edited`, judged on the row as it is now: a contract that has been
/// signed meanwhile is not changed. A new number goes to its variations, payments and appendix rows in the same
/// step, and so do the rows of its document register. Throws Refusal at a member of `edited`, and then has written
/// nothing.
Stored<Contract> saveContract(Database& db, const Stored<Contract>& loaded, Contract& edited, const User& user);

/// Writes the answers of the contract review, which `reviewed` holds, into the contract as it is now. Nothing else
/// of it is touched. Throws Refusal if it has gone.
Stored<Contract> storeReview(Database& db, const Stored<Contract>& saved, const Contract& reviewed);

} // namespace borvantis::contracts
