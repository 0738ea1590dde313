/*
 * Tests the rules for signing, withdrawing and deleting directly, without a form. The fixture
 * gives two ways into the same data, db and elsewhere, so a test can change a row at one desk
 * while the other still holds the copy it was shown. That older copy is passed to the rule on
 * purpose, and the result tells whether the rule compared it with the stored row before acting.
 */
#include "contracts/rules/deleting.h"
#include "contracts/rules/register_entries.h"
#include "contracts/rules/signing.h"
#include "support/variations/let_contract.h"
#include "tables/users.h"
#include "variations/rules/payments.h"

namespace borvantis::contracts {
namespace {

using namespace test;
using enum Signing;
using enum SupplierCheck;

// Gives "ANN/BOB" for two signatures, "/BOB" when only the second place is filled and "/" for
// none, so one comparison covers both places.
QString signers(const auto& row)
{
    return row.approvedBy.str() + '/' + row.approv2dBy.str();
}

using Signatures = LetContract;

TEST_F(Signatures, AContractIsSignedAfterTheSupplierCheckAndWithdrawnByItsSignersOrASuperuser)
{
    EXPECT_EQ(sign(db, contract, ann, today, notPassed), supplierNotAccepted);
    EXPECT_EQ(report(supplierNotAccepted, Act::sign, "Order").text, "Order 'Not Approved'");
    EXPECT_EQ(sign(db, contract, foreman, today, passed), notAllowed);
    EXPECT_EQ(sign(db, contract, ann, today, passed), done);
    EXPECT_EQ(now(contract).appImage, "IMAGE2");
    // The supplier check matters to the first signature only: the same notPassed that was refused
    // above is accepted for the second.
    EXPECT_EQ(sign(db, now(contract), bob, today, notPassed), done);
    EXPECT_EQ(now(contract).approv2dDt, today);
    EXPECT_EQ(now(contract).appImage, "IMAGE1");

    EXPECT_EQ(withdraw(db, now(contract), ann), done);
    // The second signature keeps its place and does not move up, which the contract shows with an
    // image of its own.
    EXPECT_EQ(signers(now(contract)), "/BOB");
    EXPECT_EQ(now(contract).approvedDt, Date());
    EXPECT_EQ(now(contract).appImage, "TEXT1");
    // Bob already holds the second place, so he may not fill the first as well; another signatory
    // may.
    EXPECT_EQ(sign(db, now(contract), bob, today, passed), notAllowed);
    EXPECT_EQ(sign(db, now(contract), cat, today, passed), done);
    // The superuser signed neither place, and one withdrawal clears both.
    EXPECT_EQ(withdraw(db, now(contract), admin), done);
    EXPECT_EQ(signers(now(contract)), "/");
}

TEST_F(Signatures, TheRightsAreTheUsersRowAsItIsNowNotAsItWasAtTheLogin)
{
    const auto shown = pay(1'000);
    // Reads the user's row afresh from the table. The User objects passed to the rules keep the
    // rights they had at login, so the two can disagree.
    const auto rowOf = [&](const User& user) { return *elsewhere[BVTUSER].by(tags::BVTUSER1).find(user.nameRef); };
    change(elsewhere, rowOf(ann), [](UserRecord& row) { row.signatory = false; });
    EXPECT_EQ(sign(db, shown, ann, today), notAllowed);
    erase(elsewhere, rowOf(bob));
    EXPECT_EQ(sign(db, shown, bob, today), notAllowed);
    EXPECT_EQ(signers(now(shown)), "/");

    // A right given at another desk counts at once too, and so does one taken from a superuser.
    change(elsewhere, rowOf(clerk), [](UserRecord& row) { row.signatory = true; });
    EXPECT_EQ(sign(db, shown, clerk, today), done);
    markFinalAccount(db, now(shown), true, clerk);
    EXPECT_TRUE(now(shown).finAcct);
    // Being refused for the payment shows that the right to delete was granted: a user without it
    // gets the other message, as admin does below.
    EXPECT_EQ(refusalOf([&] { deleteContract(db, contract, clerk); }),
              "Payments exist, unable to delete Contract / Purchase Order");
    // Both flags are cleared because either one alone is enough to delete a contract.
    change(elsewhere, rowOf(admin), [](UserRecord& row) { row.superUser = false, row.signatory = false; });
    EXPECT_EQ(withdraw(db, now(shown), admin), notAllowed);
    EXPECT_EQ(signers(now(shown)), "CLERK/");
    EXPECT_EQ(refusalOf([&] { deleteContract(db, contract, admin); }),
              "Only a signatory or a superuser can delete a Contract / Purchase Order.");
}

TEST_F(Signatures, ASecondSignatureNeverBecomesAFirstThatSkippedTheSupplierCheck)
{
    erase(db, *db[BVTCTYP].first());
    sign(db, contract, ann, today, passed);
    const auto shown = now(contract);
    withdraw(elsewhere, shown, ann);
    // The copy shown has a first signature, so bob expects to give the second, without a supplier
    // check. In the table the first place is now empty, and his signature would have filled it
    // unvetted.
    EXPECT_EQ(sign(db, shown, bob, today, notPassed), signaturesChanged);
    sign(elsewhere, now(contract), ann, today, passed);
    EXPECT_EQ(sign(db, shown, bob, today, notPassed), done) << "a deleted type takes a second signature";
}

TEST_F(Signatures, OneGivenElsewhereIsNeverOverwrittenAndAPressNeverTurnsIntoItsOpposite)
{
    const auto shown = pay(1'000);
    EXPECT_EQ(sign(elsewhere, shown, ann, today), done);
    // The copy is unsigned, so the press means sign. The stored row already has her signature, and
    // the press must not be taken as withdrawing it.
    EXPECT_EQ(sign(db, shown, ann, today), signaturesChanged);
    // A signature given elsewhere is no obstacle while the second place is free, even though the
    // copy shows none.
    EXPECT_EQ(sign(db, shown, bob, today), done);
    EXPECT_EQ(sign(db, shown, cat, today), signaturesChanged);
    const auto approved = now(shown);
    EXPECT_EQ(signers(approved), "ANN/BOB");
    EXPECT_EQ(withdraw(db, approved, cat), notAllowed);

    EXPECT_EQ(withdraw(elsewhere, approved, bob), done);
    EXPECT_EQ(withdraw(db, approved, bob), signaturesChanged);
    EXPECT_EQ(sign(elsewhere, now(shown), cat, today), done);
    // The copy says ANN/BOB but the table has ANN/CAT, so even a superuser may not remove a
    // signature that was not shown.
    EXPECT_EQ(withdraw(db, approved, admin), signaturesChanged);
    EXPECT_EQ(signers(now(shown)), "ANN/CAT");

    const auto variation = vary(100);
    EXPECT_EQ(sign(elsewhere, variation, ann, today), done);
    EXPECT_EQ(sign(db, variation, bob, today), signaturesChanged);
    // Unlike the payment above, a variation lets a signatory withdraw a signature that someone
    // else gave.
    EXPECT_EQ(withdraw(db, now(variation), bob), done);
    erase(elsewhere, variation);
    EXPECT_EQ(sign(db, variation, bob, today), gone);
}

TEST_F(Signatures, NothingIsSignedThatWasEditedAfterItWasShown)
{
    const auto payment = pay(1'000);
    Payment edited = payment;
    edited.grossVal = 9'000;
    variations::savePayment(elsewhere, payment, edited, clerk);
    EXPECT_EQ(sign(db, payment, ann, today), figuresChanged);

    const auto variation = vary(500);
    change(elsewhere, variation, [](Variation& row) { row.reptCost = 500.01_d; });
    // The change is reported before the missing right: with the row read again, the same user gets
    // notAllowed.
    EXPECT_EQ(sign(db, variation, foreman, today), figuresChanged);
    EXPECT_EQ(sign(db, now(variation), foreman, today), notAllowed);

    // The supplier counts among the figures, since the check that passed was made for the one
    // shown.
    change(elsewhere, contract, [](Contract& row) { row.supplier = "OTHER"; });
    EXPECT_EQ(sign(db, contract, ann, today, passed), figuresChanged);
    // Each unsigned row gives a single "/", so three of them in a line mean that nothing was
    // signed.
    EXPECT_EQ(signers(now(payment)) + signers(now(variation)) + signers(now(contract)), "///");
}

using Deleting = LetContract;

TEST_F(Deleting, ARowSignedMeanwhileStays)
{
    const auto payment = pay(1'000);
    const auto variation = vary(100);
    const auto finalAccount = vary(100, clerk, "FA");
    sign(elsewhere, payment, ann, today);
    sign(elsewhere, variation, ann, today);
    sign(elsewhere, contract, bob, today, passed);
    // The copies passed here are still unsigned, so the refusals can come only from the rows as
    // stored.
    EXPECT_EQ(refusalOf([&] { deletePayment(db, payment); }), "This Payment has been approved - Unable to Delete");
    EXPECT_EQ(refusalOf([&] { deleteVariation(db, variation); }),
              "This Variation has been approved - Unable to Delete");
    EXPECT_TRUE(refusalOf([&] { deleteContract(db, contract, ann); }).contains("just been approved"));
    // Nobody has signed this one; its type FA is enough to keep it.
    EXPECT_NE(refusalOf([&] { deleteVariation(db, finalAccount); }), "");

    withdraw(db, now(payment), ann);
    deletePayment(db, payment);
    // The refusal also proves that the deletion just before took effect.
    EXPECT_EQ(refusalOf([&] { deletePayment(db, payment); }), "Payment has been deleted");
}

TEST_F(Deleting, APaymentThatALaterOneRestsOnStaysUntilThatOneIsCancelled)
{
    const auto first = pay(1'000);
    const auto second = pay(3'000);
    EXPECT_EQ(refusalOf([&] { deletePayment(elsewhere, first); }),
              "A later payment has been raised on this one's amounts - Unable to Delete");
    // The checks made ahead of a deletion must find the same obstacle as the deletion itself.
    EXPECT_TRUE(firstRefusal(deletionChecks(db, first)));
    change(db, second, [](Payment& row) { row.pStatus = "CAN"; });
    deletePayment(elsewhere, first);
    EXPECT_EQ(db[BVTPAYA].count(), 1U);
}

TEST_F(Deleting, AContractGoesWithItsOwnAppendixOnceNothingHangsFromIt)
{
    // 570 begins with the same digits as 57, so a deletion that matched only the start of the
    // number would take its row too.
    for (const Text<10>& owner : {Text<10>(), number(57), number(570)})
        add(db, BVTAPPX, {.cType = "SC", .contract = owner, .itemNo = "1"});
    // A cancelled variation still hangs from the contract and blocks it until it is deleted.
    const auto variation = change(db, vary(100), [](Variation& row) { row.vStatus = "CAN"; });
    const auto payment = pay(100);
    const auto attempt = [&](const User& user) { return refusalOf([&] { deleteContract(db, contract, user); }); };

    EXPECT_EQ(attempt(ann), "Variations exist, unable to delete Contract / Purchase Order");
    deleteVariation(db, variation);
    EXPECT_EQ(attempt(ann), "Payments exist, unable to delete Contract / Purchase Order");
    deletePayment(db, payment);
    EXPECT_TRUE(attempt(buyer).startsWith("Only a signatory"));
    EXPECT_EQ(attempt(ann), "");
    EXPECT_TRUE(db[BVTCONT].isEmpty());
    // The type's default row and that of 570 remain.
    EXPECT_EQ(db[BVTAPPX].count(), 2U);
    EXPECT_TRUE(db[BVTAPPX].by(tags::BVTAPPX1).under("SC", number(57)).isEmpty());
}

} // namespace
} // namespace borvantis::contracts
