/*
 * Puts approvals on contracts, variations and payments and takes them off again, through the one
 * sequence in perform(). That rereads the row, tests it and the user, alters the signatures,
 * stores the row, renews the contract's totals and commits. Overloads of figuresOf(), allowedAct()
 * and updateTotals() fit it to the kind of row, and the alteration is passed in as a function. A
 * refusal returns before the update.
 */
#include "contracts/rules/signing.h"

#include "contracts/rules/totals.h"
#include "tables/database.h"
#include "users/rules/users.h"
#include "variations/rules/valuation.h"

namespace borvantis::contracts {

namespace {

// What a signature vouches for.

auto figuresOf(const Contract& contract)
{
    return std::tuple(contract.letValue, contract.budget, contract.retPercent, contract.supplier);
}

auto figuresOf(const Variation& variation)
{
    // Being cancelled counts as a figure: a variation cancelled since it was shown cannot be
    // signed, even if its three costs still match.
    return std::tuple(variation.reptCost, variation.suppCost, variation.origCost, variations::isCancelled(variation));
}

auto figuresOf(const Payment& payment)
{
    return std::tuple(variations::toDate(payment), variations::thisPayment(payment), payment.totalVal,
                      variations::isCancelled(payment));
}

bool sameSigners(const auto& left, const auto& right)
{
    // Compares who signed in each place, not when.
    return left.approvedBy == right.approvedBy && left.approv2dBy == right.approv2dBy;
}

Act allowedAct(const Database& db, const Contract& contract, const User& user)
{
    return actOn(contract, typeOf(db, contract), user);
}

Act allowedAct(const Database&, const auto& row, const User& user)
{
    return actOn(row, user);
}

void updateTotals(Database& db, const Stored<Contract>& contract)
{
    storeTotals(db, contract);
}

void updateTotals(Database& db, const auto& row)
{
    if (const auto contract = db[BVTCONT].by(tags::BVTCONT1).find(row.contract))
        storeTotals(db, *contract);
}

/// `change` alters the fresh row's signatures for the user as his row is now, or says why it will not. The rights
/// are his row's at this moment, not the login's, so a right withdrawn at another desk stops him at once.
template <class Row, class Change>
Signing perform(Act act, Database& db, const Stored<Row>& shown, const User& loggedIn, Change change)
{
    // While this is open, storeTotals() may start a transaction of its own on the first three
    // tables; BVTUSER is here for the user's rights.
    Transaction transaction(db, BVTCONT, BVTVARI, BVTPAYA, BVTUSER);
    auto fresh = transaction.reread(shown);
    if (!fresh)
        return Signing::gone;
    // Only signing vouches for the figures, so a withdrawal goes ahead when they have moved. A let
    // value shown as 1000 that is now 1200 stops a signature here.
    if (act == Act::sign && figuresOf(*fresh) != figuresOf(shown))
        return Signing::figuresChanged;
    const auto user = users::userAsNow(transaction, db, loggedIn.nameRef);
    // When the act does not fit the row, the signers decide the answer: notAllowed if they are as
    // shown, signaturesChanged if they have moved, so that the user looks again.
    if (!user || allowedAct(db, fresh->row(), *user) != act)
        return sameSigners(*fresh, shown) ? Signing::notAllowed : Signing::signaturesChanged;
    if (const Signing outcome = change(fresh->row(), *user); outcome != Signing::done)
        return outcome;

    // The row goes in first, because the totals are worked out from what is stored and must take
    // in the new signatures. The single commit keeps both together.
    transaction.update(*fresh);
    updateTotals(db, *fresh);
    transaction.commit();
    return Signing::done;
}

Signing addSignature(auto& row, const User& user, Date today)
{
    // Settled before anything is written: once approvedBy is filled, asking again would send the
    // date to the second place. A filled second place would be overwritten, so allowedAct() must
    // have agreed first.
    const bool isFirst = row.approvedBy.isBlank();
    (isFirst ? row.approvedBy : row.approv2dBy) = user.nameRef;
    (isFirst ? row.approvedDt : row.approv2dDt) = today;
    return Signing::done;
}

/// Other people's signatures go only if they are the ones that the user saw.
template <class Row>
Signing clearSignatures(Row& row, const Row& shown, const User& user, bool everyones)
{
    if (everyones && !sameSigners(row, shown))
        return Signing::signaturesChanged;
    const auto clear = [&](Text<8>& signer, Date& date) {
        // A name and its date go together. If A signed first and B second, A's own withdrawal
        // empties the first place and leaves B's, and the next signature fills the first place
        // again.
        if (everyones || signer == user.nameRef) {
            signer = {};
            date = {};
        }
    };
    clear(row.approvedBy, row.approvedDt);
    clear(row.approv2dBy, row.approv2dDt);
    return Signing::done;
}

/// `everyones` says whose signatures a user may take back: all of them, or only his own.
template <class Row>
Signing withdrawFrom(Database& db, const Stored<Row>& shown, const User& user, bool (*everyones)(const User&))
{
    return perform(Act::withdraw, db, shown, user,
                   [&](Row& row, const User& now) { return clearSignatures<Row>(row, shown, now, everyones(now)); });
}

bool isSuperUser(const User& user)
{
    return user.superUser;
}

bool anyone(const User&)
{
    return true;
}

} // namespace

Signing sign(Database& db, const Stored<Contract>& shown, const User& user, Date today, SupplierCheck supplier)
{
    return perform(Act::sign, db, shown, user, [&](Contract& contract, const User& now) {
        // The check is asked of the row as it is now. If the row shown did not need it, the
        // signatures must be looked at again, not the supplier.
        if (needsSupplierCheck(contract) && supplier != SupplierCheck::passed)
            return needsSupplierCheck(shown) ? Signing::supplierNotAccepted : Signing::signaturesChanged;
        return addSignature(contract, now, today);
    });
}

Signing sign(Database& db, const Stored<Variation>& shown, const User& user, Date today)
{
    return perform(Act::sign, db, shown, user,
                   [&](Variation& row, const User& now) { return addSignature(row, now, today); });
}

Signing sign(Database& db, const Stored<Payment>& shown, const User& user, Date today)
{
    return perform(Act::sign, db, shown, user,
                   [&](Payment& row, const User& now) { return addSignature(row, now, today); });
}

Signing withdraw(Database& db, const Stored<Contract>& shown, const User& user)
{
    return withdrawFrom(db, shown, user, isSuperUser);
}

Signing withdraw(Database& db, const Stored<Variation>& shown, const User& user)
{
    return withdrawFrom(db, shown, user, anyone);
}

Signing withdraw(Database& db, const Stored<Payment>& shown, const User& user)
{
    return withdrawFrom(db, shown, user, isSuperUser);
}

SigningReport report(Signing outcome, Act act, const QString& subject)
{
    const auto verdict = [&](const QString& word) { return SigningReport{subject + " '" + word + "'", word}; };
    const auto problem = [](const QString& text) { return SigningReport{text.trimmed(), "Problem"}; };
    // A signed variation gives the text "Variation 'Approved'" under the title "Approved". Only
    // notAllowed leaves the switch, for the act to choose its wording.
    switch (outcome) {
    case Signing::done: return verdict(act == Act::sign ? "Approved" : "Un-Approved");
    case Signing::supplierNotAccepted: return verdict("Not Approved");
    case Signing::gone: return problem(subject + " has been deleted");
    case Signing::figuresChanged:
        return problem(subject + " has been changed by someone else, and has not been approved.\n\n"
                                 "Please review it and try again.");
    case Signing::signaturesChanged:
        return problem("The approvals have been changed by someone else. Please review them and try again.");
    case Signing::notAllowed: break;
    }
    return problem(act == Act::sign ? "You cannot give this approval." : "There is no approval that you can withdraw.");
}

} // namespace borvantis::contracts
