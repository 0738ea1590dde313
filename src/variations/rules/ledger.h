#pragma once

// A contract's variations and payments as they stand, and what they add up to.

#include "platform/store/stored.h"
#include "tables/contracts.h"
#include "tables/payments.h"
#include "tables/variations.h"

namespace borvantis {
class Database;
}

namespace borvantis::variations {

struct Status {
    QString code;
    QString text;
};

/// In the order in which the forms offer them. Only "CAN" has any effect: "APR" approves nothing.
std::vector<Status> variationStatuses();
std::vector<Status> paymentStatuses();
/// "Cancelled", or the bare code if it is none of those above.
QString statusText(const Variation& variation);
QString statusText(const Payment& payment);

/// A cancelled row keeps its number and is listed, but counts in no sum.
bool isCancelled(const Variation& variation);
bool isCancelled(const Payment& payment);
/// A variation needs one signature, and a payment two.
bool isApproved(const Variation& variation);
bool isApproved(const Payment& payment);

struct Totals {
    Decimal sellValue; ///< the contract's sell cost with those of its variations
    Decimal approvedVariations;
    Decimal pendingVariations;
    Decimal finalValue;       ///< the let value with all variations
    Decimal approvedPayments; ///< net of all deductions, as are the pending ones
    Decimal pendingPayments;
    Decimal retentionHeld; ///< by the approved payments only
};

struct Ledger {
    /// By prefix and number. A final account that adjusts nothing is left out.
    std::vector<Stored<Variation>> variations;
    /// By number.
    std::vector<Stored<Payment>> payments;
    Totals totals;
};

/// Reads only this contract's rows, and writes nothing.
Ledger ledgerOf(const Database& db, const Contract& contract);

/// Throws Refusal if the contract's row could not hold the totals that its variations and payments now make.
void requireTotalsFit(const Database& db, const Contract& contract);

} // namespace borvantis::variations
