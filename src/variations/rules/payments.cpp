/*
 * Proposes, raises and changes the payments of a contract. A proposal carries forward the sums of
 * the earlier payments, and raising it tests that those sums still hold. Both functions that write
 * open a transaction over the same five tables and, inside it, work out the contract's approved
 * value afresh. They write the payment, then test the contract's totals with it included, and
 * commit last, so a Refusal on the way skips the commit.
 */
#include "variations/rules/payments.h"

#include "tables/database.h"
#include "tables/suppliers.h"
#include "tables/users.h"
#include "users/rules/users.h"
#include "variations/rules/ledger.h"
#include "variations/rules/numbering.h"
#include "variations/rules/raising.h"
#include "variations/rules/valuation.h"

namespace borvantis::variations {

namespace {

/// The firm's rule, whatever retention the contract itself names.
constexpr int usualRetention = 5;
// Used for the date that a proposal starts with. paymentDateFor uses the longer term below.
constexpr int daysToFirstProposedPayment = 7;
constexpr int daysToPay = 30;
// Two years of 365 days, counted from the payment date. A leap day in between makes the cover end
// one calendar day earlier.
constexpr int daysOfTaxCover = 730;

// The note is optional so that "no earlier payment" differs from "an earlier payment with a blank
// note"; newPayment treats the two differently.
struct EarlierPayments {
    Valuation sum;
    std::optional<Memo> lastDiscountNote;
};

EarlierPayments earlierPayments(const Database& db, const Contract& contract)
{
    EarlierPayments earlier;
    for (const Payment& payment : db[BVTPAYA].by(tags::BVTPAYA1).under(contract.code)) {
        if (isCancelled(payment))
            continue;
        // Adds what each payment pays by itself. Its valuation to date would count the payments
        // before it again.
        earlier.sum += thisPayment(payment);
        // Overwritten on each pass, so the last payment in index order that is not cancelled
        // provides the note.
        earlier.lastDiscountNote = payment.notesDis;
    }
    return earlier;
}

// Shared by new and edited payments. The last check holds a reference to `payment`, so the checks
// must not outlive it. A valuation equal to the limit passes.
Checks entryChecks(const Payment& payment, const Contract& contract)
{
    const Decimal limit = approvedValue(contract);
    return {
        mustComplete(payment, &Payment::raisedBy, "Raised By"),
        mustComplete(payment, &Payment::raisedDt, "Date Raised"),
        mustComplete(payment, &Payment::pStatus, "Status"),
        mustComplete(payment, &Payment::invoiceNo, "Invoice No."),
        mustComplete(payment, &Payment::paymentDt, "Payment Date"),
        refuseIf([&payment, limit] { return payment.grossVal > limit; },
                 "You cannot raise a valuation in excess of the Approved Value (" +
                     limit.toPicture("9,999,999,999.99") + ")")
            .at(&Payment::grossVal),
    };
}

Checks levyChecks(const Payment& payment, const Contract& contract)
{
    if (!contract.citbLevy)
        return {};
    // Tests the discount note, which newPayment fills from an earlier payment or with "1.5%".
    return {require(payment, &Payment::notesDis, "You do not seem to have allowed for the CITB Levy")};
}

// The first check stops a save until the retention has been reviewed. raisePayment passes true, so
// there only the second can apply: 3 per cent raises the question, 5 does not.
Checks retentionChecks(const Payment& payment, bool reviewed)
{
    const auto question = [&payment] {
        return "Retention should normally be 5%, are you sure that you want to use " +
               retentionPercentage(payment).toText(2) + "%";
    };
    return {
        refuseIf([reviewed] { return !reviewed; },
                 "Retention should normally be 5%, please review this and then save the new payment")
            .titled("Review Retention")
            .at(&Payment::notesRet),
        confirmIf([&payment] { return retentionPercentage(payment) != usualRetention; }, question)
            .titled("Are you Sure")
            .at(&Payment::notesRet),
    };
}

/// A subcontractor whom the firm keeps paying need not show a tax certificate again.
void extendTaxCertificate(Transaction& transaction, const Database& db, const Contract& contract, Date paid)
{
    auto supplier = db[BVTSUPP].by(tags::BVTSUPP).find(contract.supplier);
    // Nothing is extended for a supplier with no certificate or one marked as exempt.
    if (!supplier || supplier->taxExmpt.isBlank() || supplier->taxExmpt.startsWith("EXEMPT"))
        return;
    // The expiry only moves forward, so a payment with an earlier date cannot shorten the cover.
    // The update joins the caller's transaction and is committed together with the payment.
    if (const Date expiry = paid.plusDays(daysOfTaxCover); expiry > supplier->taxExp) {
        supplier->taxExp = expiry;
        transaction.update(*supplier);
    }
}

/// The amounts and their notes were worked out together, so two users' valuations are never mixed.
auto valuationOf(auto& payment)
{
    // A tuple of references, so one function serves both to compare two payments and to assign all
    // seven fields at once.
    return std::tie(payment.grossVal, payment.grossDis, payment.grossRet, payment.grossSet, payment.notesVal,
                    payment.notesRet, payment.notesSet);
}

/// What no edit changes.
auto fixedPartOf(auto& payment)
{
    // The signatures belong here, so savePayment has to clear them itself after changedOn. The
    // discount note is also fixed, unlike the other notes.
    return std::tie(payment.contract, payment.identNo, payment.approvedBy, payment.approvedDt, payment.approv2dBy,
                    payment.approv2dDt, payment.prevVal, payment.prevDis, payment.prevRet, payment.prevSet,
                    payment.notesDis, payment.finAcct, payment.printed);
}

/// What a signature on a payment vouches for: the money it pays, and whether it pays it at all.
auto amountsOf(const Payment& payment)
{
    // Holds values and not references, because the functions called here return results that would
    // not outlive this line.
    return std::tuple(toDate(payment), thisPayment(payment), payment.totalVal, isCancelled(payment));
}

/// The edit as it would be stored on `base`: the changed fields copied, the valuation taken whole, what no edit
/// changes kept, and the sums worked out again.
Stored<Payment> changedOn(const Stored<Payment>& base, const Stored<Payment>& loaded, const Payment& edited)
{
    Stored<Payment> changed = base;
    // `loaded` shows what the user touched. If the invoice number was left alone but another user
    // has changed it, the newer one in `base` stays.
    BVTPAYA.copyChanges(loaded, edited, changed);
    // A change to one amount or note brings all seven over from the edit.
    if (valuationOf(edited) != valuationOf(loaded))
        valuationOf(changed) = valuationOf(edited);
    // Comes after the copying, to undo whatever that brought into these fields. The sums follow
    // last, as they depend on the final amounts.
    fixedPartOf(changed) = fixedPartOf(base);
    recalculate(changed);
    return changed;
}

} // namespace

bool maySetRaisedBy(const User& user)
{
    return user.signatory;
}

// A trial run of the edit on the row as loaded, for asking the user beforehand. savePayment
// decides again on the row as stored. One signature is enough to be withdrawn, though it does not
// make the payment approved.
bool withdrawsSignature(const Stored<Payment>& loaded, const Payment& edited)
{
    const bool signed_ = !loaded.approvedBy.isBlank() || !loaded.approv2dBy.isBlank();
    return signed_ && amountsOf(changedOn(loaded, loaded, edited)) != amountsOf(loaded);
}

// Stores nothing and reserves no number, so raisePayment must test the number and the earlier sums
// again.
Payment newPayment(const Database& db, const Contract& contract, const User& user, Date today)
{
    Payment payment;
    payment.contract = contract.code;
    payment.identNo = nextPaymentNo(db, contract.code);
    payment.raisedBy = user.nameRef;
    payment.raisedDt = today;
    payment.pStatus = "INI";
    payment.paymentDt = today.plusDays(daysToFirstProposedPayment);
    payment.notesRet = "5%";

    const EarlierPayments earlier = earlierPayments(db, contract);
    // An earlier note is taken over even if it is blank. "1.5%" is proposed only when a contract
    // with the levy has no earlier payment that still counts.
    payment.notesDis = earlier.lastDiscountNote ? earlier.lastDiscountNote->str() : contract.citbLevy ? "1.5%" : "";
    carryForward(payment, earlier.sum);
    return payment;
}

bool laterPaymentRestsOn(const Database& db, const Stored<Payment>& payment)
{
    // Rows are appended as applications are raised, and a pack keeps their order.
    for (const auto& other : db[BVTPAYA].by(tags::BVTPAYA1).under(payment.contract)) {
        // Goes by row number, because an ident. number can be typed and need not follow the order
        // of raising.
        if (other.rowNumber > payment.rowNumber && !isCancelled(other))
            return true;
    }
    return false;
}

Date paymentDateFor(Date raised)
{
    return raised.plusDays(daysToPay);
}

// Works on a copy and writes nothing. Both writing functions call it before their checks, so that
// the limit on a valuation rests on the variations approved by then.
Stored<Contract> withApprovedVariations(const Database& db, Stored<Contract> contract)
{
    contract.appValue = ledgerOf(db, contract).totals.approvedVariations;
    return contract;
}

Checks newPaymentChecks(const Payment& payment, const Contract& contract, bool retentionReviewed)
{
    return Checks{mustComplete(payment, &Payment::identNo, "Ident. No.")} + entryChecks(payment, contract) +
           retentionChecks(payment, retentionReviewed) + levyChecks(payment, contract);
}

// `entered` is changed in place, even when the payment is refused, so the caller can show the
// padded number and the new previous amounts.
Stored<Payment> raisePayment(Database& db, const Stored<Contract>& contract, Payment& entered, const User& loggedIn,
                             Date today)
{
    Transaction transaction(db, BVTCONT, BVTVARI, BVTPAYA, BVTSUPP, BVTUSER);
    const User user = users::actingUser(transaction, db, loggedIn);
    if (entered.raisedBy != user.nameRef && !maySetRaisedBy(user))
        throw Refusal("Only a signatory can raise a payment in another user's name.", "Problem", &Payment::raisedBy);
    const auto owner = withApprovedVariations(db, freshContract(transaction, contract));
    entered.contract = owner.code;
    // Padded before the search, so that "7" clashes with a stored "0000000007".
    entered.identNo = paddedNumber(entered.identNo);
    recalculate(entered);
    enforce(newPaymentChecks(entered, owner, true));
    if (db[BVTPAYA].by(tags::BVTPAYA1).contains(owner.code, entered.identNo))
        throw Refusal("Ident No. Already Exists", "Problem", &Payment::identNo);
    // If the proposal carried 100 and another payment of 50 has been raised since, the sum is now
    // 150. The entry is given the 150 and refused once, and saving again passes this test unless
    // the sum has moved again.
    if (const Valuation earlier = earlierPayments(db, owner).sum; earlier != previous(entered)) {
        carryForward(entered, earlier);
        throw Refusal("The earlier payments of this contract have changed while you were working.\n\n"
                      "The 'Previous Valuation' now shows the new amounts. Please review this payment and save again.",
                      "Problem", &Payment::grossVal);
    }

    Payment payment = entered;
    // The signatures come from this rule and never from the entry. Raising gives at most the first
    // of the two, so a new payment is never fully approved.
    const bool approved = approvesByRaising(db, user, payment.raisedBy);
    payment.approvedBy = approved ? user.nameRef : Text<8>();
    payment.approvedDt = approved ? today : Date();
    payment.approv2dBy = {};
    payment.approv2dDt = {};

    auto raised = transaction.append(BVTPAYA, payment);
    // Must follow the append, so that the new payment is counted, and precede the commit, so that
    // a refusal can still prevent it.
    requireTotalsFit(db, owner);
    extendTaxCertificate(transaction, db, owner, payment.paymentDt);
    transaction.commit();
    return raised;
}

Stored<Payment> savePayment(Database& db, const Stored<Payment>& loaded, const Payment& edited, const User& loggedIn)
{
    Transaction transaction(db, BVTCONT, BVTVARI, BVTPAYA, BVTSUPP, BVTUSER);
    const User user = users::actingUser(transaction, db, loggedIn);
    if (edited.raisedBy != loaded.raisedBy && !maySetRaisedBy(user))
        throw Refusal("Only a signatory can change 'Raised By'.");
    const auto stored = transaction.reread(loaded);
    const auto missing = [&edited] { return Refusal("Ident No. Missing!", "Problem", &Payment::comments); };
    // With neither the payment nor its contract there is nothing to test the entries against, so
    // the absence is told at once.
    if (!stored && !db[BVTCONT].by(tags::BVTCONT1).contains(loaded.contract))
        throw missing();
    // The entries are tested before the row is sought, so that every slip is told before the row's absence.
    const auto owner = withApprovedVariations(db, contractNumbered(db, (stored ? *stored : loaded).contract));
    // The retention question belongs to new payments and is not repeated for an edit.
    enforce(entryChecks(edited, owner) + levyChecks(edited, owner));
    if (!stored)
        throw missing();
    // Only two signatures close a payment to edits. With one it can still be changed, at the cost
    // of that signature if the amounts move.
    if (isApproved(*stored))
        throw Refusal("This Payment has been approved - Unable to Save");

    Stored<Payment> changed = changedOn(*stored, loaded, edited);
    // A signature belongs to the amounts its signatory saw: once they change, the approval must be given again.
    if (amountsOf(changed) != amountsOf(*stored)) {
        // Both are cleared, whichever was given, since changedOn has just kept them from the
        // stored row.
        changed.approvedBy = changed.approv2dBy = {};
        changed.approvedDt = changed.approv2dDt = {};
    }
    // Narrower than the test for signatures: later payments carry forward what this one pays by
    // itself and whether it counts, so only those two are protected.
    const bool paysOtherwise =
        thisPayment(changed) != thisPayment(*stored) || isCancelled(changed) != isCancelled(*stored);
    if (paysOtherwise && laterPaymentRestsOn(db, *stored))
        throw Refusal("A later payment has been raised on this one's amounts - Unable to change what it pays",
                      "Problem", &Payment::grossVal);

    transaction.update(changed);
    requireTotalsFit(db, owner);
    extendTaxCertificate(transaction, db, owner, changed.paymentDt);
    transaction.commit();
    return changed;
}

} // namespace borvantis::variations
