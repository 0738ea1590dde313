/*
 * Deletes contracts, variations and payments after reading each afresh inside the transaction that
 * removes it. Variations and payments share deleteUnsigned, which runs the same deletionChecks
 * that a form can run beforehand, so an answer that has changed since then still counts. Contracts
 * take their own path: the user's right is checked first, then new signatures, then dependent
 * rows, and the appendix goes last before the contract itself.
 */
#include "contracts/rules/deleting.h"

#include "common/lookups.h"
#include "tables/database.h"
#include "tables/users.h"
#include "users/rules/users.h"
#include "variations/rules/ledger.h"
#include "variations/rules/payments.h"
#include "variations/rules/raising.h"

namespace borvantis::contracts {

namespace {

// The table comes from the row's own storedIn, and the overload of deletionChecks from its type,
// so one body serves both tables.
template <class Row>
void deleteUnsigned(Database& db, const Stored<Row>& shown, const QString& name)
{
    Transaction transaction(db, *shown.storedIn);
    const auto fresh = transaction.reread(shown);
    if (!fresh)
        throw Refusal(name + " has been deleted");
    enforce(deletionChecks(db, *fresh));
    transaction.remove(*fresh);
    transaction.commit();
}

} // namespace

bool mayDeleteContracts(const User& user)
{
    return user.signatory || user.superUser;
}

void deleteContract(Database& db, const Stored<Contract>& shown, const User& user)
{
    const QString refusal = QStringLiteral("Only a signatory or a superuser can delete a Contract / Purchase Order.");
    Transaction transaction(db, BVTCONT, BVTVARI, BVTPAYA, BVTAPPX, BVTUSER);
    users::actingUser(transaction, db, user, mayDeleteContracts, refusal);
    const auto contract = variations::freshContract(transaction, shown);
    // Only a signature that has appeared or changed since the user saw the contract stops the
    // deletion. If approvedBy was blank on screen and now holds a name, it is refused; if the same
    // name was already shown, or has since been withdrawn, it goes on.
    const auto isNew = [](const Text<8>& now, const Text<8>& before) { return !now.isBlank() && now != before; };
    if (isNew(contract.approvedBy, shown.approvedBy) || isNew(contract.approv2dBy, shown.approv2dBy))
        throw Refusal("This Contract / Purchase Order has just been approved by someone else - Unable to Delete");
    // Variations and payments are found by contract number alone, so they must be ruled out before
    // the contract goes, or they would be left under a number without a contract.
    if (!db[BVTVARI].by(tags::BVTVARI1).under(contract.code).isEmpty())
        throw Refusal("Variations exist, unable to delete Contract / Purchase Order", "Variations Exist");
    if (!db[BVTPAYA].by(tags::BVTPAYA1).under(contract.code).isEmpty())
        throw Refusal("Payments exist, unable to delete Contract / Purchase Order", "Payments Exist");

    // Under a blank number lie the type's default rows.
    if (!contract.code.isBlank())
        transaction.removeAll(db[BVTAPPX].by(tags::BVTAPPX1).under(contract.cType, contract.code));
    transaction.remove(contract);
    transaction.commit();
}

Checks deletionChecks(const Database& db, const Variation& variation)
{
    // The conditions are passed as lambdas, so the type lookup for the final account can wait
    // until its check is run.
    return {
        refuseIf([&] { return variations::isApproved(variation); },
                 "This Variation has been approved - Unable to Delete"),
        refuseIf([&] { return vTypeFinal(db, variation.vType); }, "This is the Final Account - Unable to Delete"),
    };
}

Checks deletionChecks(const Database& db, const Stored<Payment>& payment)
{
    // One signature is enough to keep a payment, even where it is not yet fully approved.
    return {refuseIf([&] { return !payment.approvedBy.isBlank() || !payment.approv2dBy.isBlank(); },
                     "This Payment has been approved - Unable to Delete"),
            refuseIf([&] { return variations::laterPaymentRestsOn(db, payment); },
                     "A later payment has been raised on this one's amounts - Unable to Delete")};
}

void deleteVariation(Database& db, const Stored<Variation>& shown)
{
    deleteUnsigned(db, shown, "Variation");
}

void deletePayment(Database& db, const Stored<Payment>& shown)
{
    deleteUnsigned(db, shown, "Payment");
}

} // namespace borvantis::contracts
