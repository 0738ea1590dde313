#pragma once

// A contract's final account is one variation of the final-account type: its reported cost is the adjustment to
// the approved total, and its original estimate the retention held.

#include "common/user.h"
#include "platform/store/stored.h"
#include "tables/contracts.h"
#include "tables/variations.h"

#include <optional>

namespace borvantis {
class Database;
}

namespace borvantis::contracts {

/// An account that closes with no adjustment is approved under this name, and needs no signatory.
inline const Text<8> systemApprover{"*SYSTEM*"};

/// The first type in code order that is flagged as the final account's.
std::optional<VariationType> finalAccountType(const Database& db);

/// The contract's final account, made the first time with no adjustment and the usual retention of its approved
/// value. Its serial number is taken in the same step as it is stored.
Stored<Variation> openFinalAccount(Database& db, const Contract& contract, const VariationType& type, const User& user,
                                   Date today);

/// Once a signatory has approved the adjustment, the figures are fixed.
bool isSignedOff(const Variation& settlement);

struct Settlement {
    Decimal letValue;
    Decimal approvedVariations; ///< without the adjustment, even once that is approved
    Decimal adjustment;
    Decimal retention;

    Decimal approvedTotal() const { return letValue + approvedVariations; }
    Decimal finalValue() const { return approvedTotal() + adjustment; }
    Decimal net() const { return finalValue() - retention; }
    /// A new final value moves the adjustment, and the retention goes back to the usual share of it.
    void agreeFinalValue(Decimal finalValue);
    /// "5.00 %", or "? %" with no final value.
    QString retentionText() const;
};

Settlement settlementOf(const Contract& contract, const Variation& settlement);

/// Stores the agreed figures on the account as it is now. With no adjustment the system approves it; with one it
/// awaits a signatory. Throws Refusal if it has gone or been signed off meanwhile.
Stored<Variation> settle(Database& db, const Stored<Variation>& shown, const Settlement& agreed, Date today);

} // namespace borvantis::contracts
