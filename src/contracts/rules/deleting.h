#pragma once

// Each decides on the row as it is now, and throws Refusal if it has gone or must stay.

#include "common/user.h"
#include "platform/store/stored.h"
#include "platform/values/checks.h"
#include "tables/contracts.h"
#include "tables/payments.h"
#include "tables/variations.h"

namespace borvantis {
class Database;
}

namespace borvantis::contracts {

bool mayDeleteContracts(const User& user);

/// Its own appendix goes with it. A contract with any variation or payment stays, even a cancelled one.
void deleteContract(Database& db, const Stored<Contract>& shown, const User& user);

/// For a form to run before it asks whether the user is sure. Anyone may delete what nobody has signed.
Checks deletionChecks(const Database& db, const Variation& variation);
Checks deletionChecks(const Database& db, const Stored<Payment>& payment);

void deleteVariation(Database& db, const Stored<Variation>& shown);
void deletePayment(Database& db, const Stored<Payment>& shown);

} // namespace borvantis::contracts
