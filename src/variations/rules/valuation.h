#pragma once

// A payment is a cumulative valuation: what is due to date, less what the earlier payments covered.
// The screen, the certificate and the log all take their figures from here.

#include "platform/values/decimal.h"

#include <optional>

namespace borvantis {
struct Contract;
struct Payment;
} // namespace borvantis

namespace borvantis::variations {

/// One column of a valuation: a gross value and the three deductions, in the order in which they are taken off.
struct Valuation {
    Decimal value;
    Decimal discount; ///< or the CITB levy
    Decimal retention;
    Decimal setOff;

    Decimal afterDiscount() const { return value - discount; }
    Decimal afterRetention() const { return afterDiscount() - retention; }
    Decimal net() const { return afterRetention() - setOff; }

    Valuation& operator+=(const Valuation& other);
    bool operator==(const Valuation&) const = default;
};

Valuation toDate(const Payment& payment);
/// As it stood when the payment was raised. Later changes to the earlier payments do not reach it.
Valuation previous(const Payment& payment);
Valuation thisPayment(const Payment& payment);

/// Derives this payment's amounts and its total from the amounts to date and the previous ones.
void recalculate(Payment& payment);
/// Takes new previous amounts. An amount to date that still equals its previous one claims nothing, and moves with it.
void carryForward(Payment& payment, const Valuation& earlier);

/// The let value with the approved variations: the most that may be valued.
Decimal approvedValue(const Contract& contract);
/// "Deduct Discount", or the levy's caption on a contract that deducts it.
QString discountCaption(const Contract& contract);

/// The number that a note begins with, if it has a "%" anywhere: "55% as notice" is 55, and "about 55%" is 0.
std::optional<Decimal> percentageIn(const QString& note);

// What a note does to its amount when it is left. Each recalculates.

/// "55%" values that share of the approved value. "+250" adds to the value, once: the note loses its "+".
/// The discount then follows the value.
void applyValuationNote(Payment& payment, Decimal approvedValue);
/// A percentage of the gross value.
void applyDiscountNote(Payment& payment);
/// A percentage of the gross value less the discount.
void applyRetentionNote(Payment& payment);

/// The retention to date as a share of the value less discount, to two places; 0 when there is no such value.
Decimal retentionPercentage(const Payment& payment);

} // namespace borvantis::variations
