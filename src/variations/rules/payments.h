#pragma once

// Raising and changing payment applications. Approving and deleting them are in contracts/rules.

#include "common/user.h"
#include "platform/store/stored.h"
#include "platform/values/checks.h"
#include "tables/contracts.h"
#include "tables/payments.h"

namespace borvantis {
class Database;
}

namespace borvantis::variations {

/// A payment as the add form first shows it: numbered, and valued at what the earlier ones covered.
Payment newPayment(const Database& db, const Contract& contract, const User& user, Date today);

/// Who may put another user's name in a payment's "Raised By".
bool maySetRaisedBy(const User& user);

/// Whether saving the edit would withdraw the payment's approval: it carries a signature, and the edit changes the
/// amounts it pays. The form asks before it saves.
bool withdrawsSignature(const Stored<Payment>& loaded, const Payment& edited);

/// The payment date that goes with a date raised.
Date paymentDateFor(Date raised);

/// The contract with its approved variations as they stand, which is what a payment's valuation is held to: the
/// stored total is only as fresh as the last time the contract was selected.
Stored<Contract> withApprovedVariations(const Database& db, Stored<Contract> contract);

/// What is asked of a new payment, with the reminder and the question about its retention.
Checks newPaymentChecks(const Payment& payment, const Contract& contract, bool retentionReviewed);

/// Stores a new payment, with its first approval if a signatory raises it in their own name, and extends the
/// subcontractor's tax certificate. Throws Refusal at a member of `entered` and then has written nothing.
/// If the earlier payments no longer add up to its previous amounts, `entered` is given the new ones and refused,
/// so that the same work is never paid twice.
Stored<Payment> raisePayment(Database& db, const Stored<Contract>& contract, Payment& entered, const User& user,
                             Date today);

/// Whether an application raised after this one, and not cancelled, took this one's amounts among its previous
/// ones. This one's amounts must then stay as they are, or that work would be paid twice, or never. Raised after,
/// not numbered after: a number freed by a deletion can be typed again later.
bool laterPaymentRestsOn(const Database& db, const Stored<Payment>& payment);

/// Stores what differs between `loaded` and `edited`, unless the payment has both approvals by now. A single approval
/// stands only while the amounts stay as they are: a change of them, or a cancellation made or undone, withdraws it in
/// the same save. The amounts and
/// the cancellation stay as they are once laterPaymentRestsOn(). Throws Refusal at a member of `edited`.
Stored<Payment> savePayment(Database& db, const Stored<Payment>& loaded, const Payment& edited, const User& user);

} // namespace borvantis::variations
