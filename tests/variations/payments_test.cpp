/*
 * Calls the payment rules directly, without a form, and checks the refusal text and the stored
 * amounts. A draft starts from the earlier payments of the contract and keeps their amounts to
 * date as its previous ones; raising or saving it checks that snapshot, the approved value and the
 * rights against the stored rows. Many tests change a row through a second connection, elsewhere,
 * while holding a copy loaded earlier, so the rules have to notice what changed in between. A
 * Valuation lists gross value, discount, retention and grossSet, in that order.
 */
#include "support/variations/let_contract.h"
#include "tables/suppliers.h"
#include "tables/users.h"
#include "variations/rules/payments.h"
#include "variations/rules/valuation.h"

namespace borvantis::variations {
namespace {

using namespace test;

struct Payments : LetContract {
    // Takes the draft by reference because a refused raise can update it, and a test may want to
    // try again with the result. An empty string means that the payment was stored.
    QString refusalToRaise(Payment& draft)
    {
        return refusalOf([&] { raisePayment(db, contract, draft, clerk, today); });
    }
    // Takes the row as a form had loaded it and applies the edit to a copy, so the save can tell
    // what this user changed from what others did meanwhile. The edit is a plain function pointer,
    // so the lambdas passed here cannot capture anything.
    QString refusalToSave(const Stored<Payment>& loaded, void (*edit)(Payment&))
    {
        Payment edited = loaded;
        edit(edited);
        return refusalOf([&] { savePayment(db, loaded, edited, clerk); });
    }
};

TEST_F(Payments, ANewOneStartsFromThoseNotCancelledAndKeepsThatSnapshot)
{
    // The second payment is cancelled before the third is raised, so the third rests on the first
    // one's 1,000.00. ADVANCE is cancelled too and has no number.
    const auto first = pay(1'000);
    change(db, pay(3'000), [](Payment& row) { row.pStatus = "CAN"; });
    const auto third = change(db, pay(4'000), [](Payment& row) { row.notesDis = "2.5%"; });
    add(db, BVTPAYA, {.contract = contract.code, .identNo = "ADVANCE", .pStatus = "CAN"});

    const Payment next = newPayment(db, contract, clerk, today);
    // The cancelled second payment still uses up its number, while ADVANCE does not disturb the
    // count, so the next one is 4. The amounts come from the third alone: 4,000.00 with 5%
    // retention of 200.00.
    EXPECT_EQ(next.identNo, "0000000004");
    EXPECT_EQ(previous(next), (Valuation{4'000, 0, 200, 0}));
    EXPECT_EQ(toDate(next), previous(next));
    EXPECT_EQ(next.notesDis.str(), "2.5%");
    EXPECT_EQ(next.paymentDt, Date(2026, 3, 9));

    EXPECT_EQ(refusalToSave(third, [](Payment& row) { row.grossVal = 500; }), "");
    EXPECT_EQ(now(third).prevVal, 1'000);
    // The edit changes the gross value but leaves the retention at 200.00, so 300.00 is due to
    // date. Less the 950.00 paid by the first payment, that gives -650.00; a negative payment is
    // allowed.
    EXPECT_EQ(now(third).totalVal, -650);
}

// The later one's previous amounts are a snapshot of what the earlier ones paid: were an earlier one revalued or
// cancelled, the same work would be paid twice, or never.
TEST_F(Payments, AnEarlierOneThatALaterOneRestsOnKeepsWhatItPays)
{
    const auto first = pay(1'000);
    const auto second = pay(3'000);
    const QString refused = "A later payment has been raised on this one's amounts - Unable to change what it pays";
    EXPECT_EQ(refusalToSave(first, [](Payment& row) { row.grossVal = 2'000; }), refused);
    EXPECT_EQ(refusalToSave(first, [](Payment& row) { row.pStatus = "CAN"; }), refused);
    EXPECT_EQ(toDate(now(first)), (Valuation{1'000, 0, 50, 0}));
    // The invoice number does not alter what is paid, so it stays open to change even when a later
    // payment exists.
    EXPECT_EQ(refusalToSave(first, [](Payment& row) { row.invoiceNo = "INV-9"; }), "");

    change(elsewhere, second, [](Payment& row) { row.pStatus = "CAN"; });
    EXPECT_EQ(refusalToSave(first, [](Payment& row) { row.grossVal = 2'000; }), "");
    // With the second payment cancelled, the next one rests on the first again, at its new value.
    EXPECT_EQ(newPayment(db, contract, clerk, today).prevVal, 2'000);

    // A number freed by a deletion and typed again: that payment rests on the one numbered after it.
    const auto third = pay(2'200);
    erase(db, second);
    // Drafted after the third payment, so its snapshot is that payment's 2,200.00 although it will
    // be numbered 2. Looking for higher numbers alone would miss that the third can no longer
    // change.
    Payment retyped = draftPayment(2'500);
    retyped.identNo = "2";
    raisePayment(db, contract, retyped, clerk, today);
    EXPECT_EQ(refusalToSave(third, [](Payment& row) { row.grossVal = 2'400; }), refused);
}

TEST_F(Payments, TheSameWorkRaisedAtTwoWorkstationsIsPaidOnce)
{
    // Both drafts come from the same moment and know of no earlier payment, so each would claim
    // the full 2,000.00.
    Payment mine = draftPayment(2'000), theirs = mine;
    theirs.grossSet = 100;
    raisePayment(elsewhere, contract, theirs, clerk, today);

    mine.identNo = "1";
    EXPECT_EQ(refusalToRaise(mine), "Ident No. Already Exists");
    mine.identNo = "2";
    EXPECT_TRUE(refusalToRaise(mine).startsWith("The earlier payments of this contract have changed"));
    EXPECT_EQ(db[BVTPAYA].count(), 1U);
    // The refusal has stored nothing but has brought the draft's previous amounts up to date with
    // the colleague's payment. Raising it again therefore succeeds, with nothing left to pay.
    EXPECT_EQ(previous(mine), (Valuation{2'000, 0, 100, 100}));

    const auto saved = raisePayment(db, contract, mine, clerk, today);
    EXPECT_EQ(saved.identNo, "0000000002");
    EXPECT_EQ(saved.totalVal, 0);
}

TEST_F(Payments, AreLimitedToTheValueApprovedAtTheMomentOfSaving)
{
    const auto approved = vary(2'000, ann);
    // This variation is not approved and does not count: the limit is 10,000.00 plus the approved
    // 2,000.00.
    vary(5'000);
    Payment draft = draftPayment(12'000.01_d);
    EXPECT_EQ(refusalToRaise(draft), "You cannot raise a valuation in excess of the Approved Value (       12,000.00)");
    const auto full = pay(12'000);
    change(elsewhere, approved, [](Variation& row) { row.approvedBy = ""; });
    // Withdrawing the approval lowers the limit to 10,000.00, and even a save without any edit is
    // then refused, because the limit is read again each time.
    EXPECT_TRUE(refusalToSave(full, [](Payment&) {}).endsWith(" 10,000.00)"));
}

TEST_F(Payments, AnAmountTooLargeForItsColumnIsRefused)
{
    Payment draft = draftPayment(1'000);
    // The gross value is well within the approved value, so it is the size of this amount that
    // causes the refusal, and nothing is stored.
    draft.grossSet = 999'999'999;
    EXPECT_TRUE(refusalToRaise(draft).contains("too large"));
    EXPECT_TRUE(db[BVTPAYA].isEmpty());
}

TEST_F(Payments, TheRetentionMustBeReviewedAndIsQueriedUnlessFivePerCent)
{
    // 499.90 of 10,000.00 is 4.999%, which counts as 5.00% and raises no question, while 250.00 is
    // queried as 2.50%. A gross value of zero is shown as 0.00% and must not lead to a division by
    // zero.
    const struct {
        Decimal gross, retention;
        const char* queried;
    } cases[] = {{10'000, 500, ""}, {10'000, 499.90_d, ""}, {10'000, 250, "2.50%"}, {0, 0, "0.00%"}};
    for (const auto& each : cases) {
        Payment draft = draftPayment(each.gross);
        draft.grossRet = each.retention;
        // With false for the visit to the retention note, the review is asked for whatever the
        // percentage is, even at exactly 5%.
        EXPECT_EQ(firstRefusal(newPaymentChecks(draft, contract, false)).value().title, "Review Retention");
        QString queried;
        // Takes the last word of each question that applies, which is the percentage, so an empty
        // string means that nothing was asked.
        for (const Check& check : newPaymentChecks(draft, contract, true))
            queried += check.applies() ? check.text().section(' ', -1) : "";
        EXPECT_EQ(queried, each.queried);
    }
}

TEST_F(Payments, ALevyContractDeductsTheLevyAndIsBlockedByAnEmptyNote)
{
    contract = change(db, contract, [](Contract& row) { row.citbLevy = true; });
    const auto first = pay(10'000);
    // The levy is 1.5% of 10,000.00, so 150.00, and the retention is 5% of the remaining 9,850.00,
    // so 492.50.
    EXPECT_EQ(thisPayment(first), (Valuation{10'000, 150, 492.50_d, 0}));

    // A new draft takes over the discount note of the payment before it, so blanking it here also
    // blocks the next payment until the levy is noted again.
    const auto blank = change(db, first, [](Payment& row) { row.notesDis = ""; });
    Payment draft = draftPayment(10'000);
    EXPECT_EQ(refusalToRaise(draft), "You do not seem to have allowed for the CITB Levy");
    EXPECT_EQ(refusalToSave(blank, [](Payment&) {}), "You do not seem to have allowed for the CITB Levy");
}

TEST_F(Payments, OnlyASignatoryRaisingInTheirOwnNameGivesTheFirstApproval)
{
    const auto own = pay(100, ann);
    EXPECT_EQ(own.approvedBy, "ANN");
    EXPECT_EQ(own.approvedDt, today);
    // Raised by BOB in ANN's name: although he is a signatory, this gives no approval, since she
    // has not signed anything herself.
    Payment forAnn = draftPayment(200, ann);
    EXPECT_EQ(raisePayment(db, contract, forAnn, bob, today).approvedBy, "");
}

TEST_F(Payments, OnlyASignatoryAsHisRowIsNowRaisesOneInAnotherUsersName)
{
    Payment forAnn = draftPayment(200, ann);
    EXPECT_EQ(refusalOf([&] { raisePayment(db, contract, forAnn, clerk, today); }),
              "Only a signatory can raise a payment in another user's name.");
    // A right withdrawn at another desk counts at once, though the login still carries it.
    change(elsewhere, *elsewhere[BVTUSER].by(tags::BVTUSER1).find(bob.nameRef),
           [](UserRecord& row) { row.signatory = false; });
    EXPECT_EQ(refusalOf([&] { raisePayment(db, contract, forAnn, bob, today); }),
              "Only a signatory can raise a payment in another user's name.");
    // Once the row has gone, BOB cannot raise a payment even in his own name, whatever his login
    // says.
    erase(elsewhere, *elsewhere[BVTUSER].by(tags::BVTUSER1).find(bob.nameRef));
    Payment own = draftPayment(200, bob);
    EXPECT_TRUE(refusalOf([&] { raisePayment(db, contract, own, bob, today); }).startsWith("Your user details have"));
    EXPECT_TRUE(db[BVTPAYA].by(tags::BVTPAYA1).under(contract.code).isEmpty());
}

TEST_F(Payments, ExtendATaxCertificateTo730DaysAfterThePaymentDate)
{
    const Date extended(2028, 3, 8), later(2030, 1, 1);
    // A blank or earlier date moves to 730 days after the payment date, from 9 March 2026 to 8
    // March 2028, as 2028 has a leap day. A later date is kept, and a reference of EXEMPT 2 or
    // none at all leaves the date alone.
    const struct {
        const char* reference;
        Date before, after;
    } cases[] = {{"1234567890", {}, extended}, {"1234567890", later, later}, {"EXEMPT 2", today, today}, {"", {}, {}}};
    const auto supplier = add(db, BVTSUPP, {.code = "ACME"});
    for (const auto& each : cases) {
        change(db, supplier, [&](Supplier& row) { row.taxExmpt = each.reference, row.taxExp = each.before; });
        pay(100);
        EXPECT_EQ(now(supplier).taxExp, each.after) << each.reference;
    }

    change(db, supplier, [](Supplier& row) { row.taxExmpt = "1234567890"; });
    // Saving an existing payment extends the certificate as well, even when nothing on it was
    // edited.
    EXPECT_EQ(refusalToSave(*db[BVTPAYA].last(), [](Payment&) {}), "");
    EXPECT_EQ(now(supplier).taxExp, extended);
}

TEST_F(Payments, ASingleApprovalSurvivesAnEditOnlyWhileTheAmountsStand)
{
    const auto loaded = pay(1'000);
    change(elsewhere, loaded, [](Payment& row) { row.approvedBy = "ANN", row.approvedDt = Date(2026, 3, 1); });
    EXPECT_EQ(refusalToSave(loaded, [](Payment& row) { row.invoiceNo = "INV-9", row.comments = "Chased"; }), "");
    EXPECT_EQ(now(loaded).approvedBy, "ANN");
    EXPECT_FALSE(withdrawsSignature(now(loaded), now(loaded)));
    // The clerk is no signatory, so changing the name in Raised By is refused although no amount
    // is touched.
    EXPECT_EQ(refusalToSave(loaded, [](Payment& row) { row.raisedBy = "BOB"; }),
              "Only a signatory can change 'Raised By'.");

    // The signatory saw 1,000.00: the second signature must never complete an approval of 2,000.00.
    Payment edited = now(loaded);
    edited.grossVal = 2'000;
    EXPECT_TRUE(withdrawsSignature(now(loaded), edited));
    EXPECT_EQ(refusalToSave(loaded, [](Payment& row) { row.grossVal = 2'000; }), "");
    EXPECT_EQ(now(loaded).approvedBy, "");
    EXPECT_EQ(now(loaded).approvedDt, Date());
    // The retention stays at 50.00 because the edit changed the gross value alone: 2,000.00 less
    // 50.00 is 1,950.00.
    EXPECT_EQ(now(loaded).totalVal, 1'950);

    // Cancelling it, or bringing a cancelled one back, changes what it pays as much as a new valuation does.
    for (const char* status : {"CAN", "INI"}) {
        // The signature is given anew in each round. The second round starts from the payment that
        // the first one cancelled, so it covers the way back from CAN to INI.
        change(elsewhere, loaded, [](Payment& row) { row.approvedBy = "ANN"; });
        edited = now(loaded);
        edited.pStatus = status;
        EXPECT_TRUE(withdrawsSignature(now(loaded), edited)) << status;
        const Stored<Payment> shown = now(loaded);
        // Calls savePayment directly because the status comes from the loop, which the function
        // pointer of refusalToSave could not capture.
        EXPECT_EQ(refusalOf([&] { savePayment(db, shown, edited, clerk); }), "");
        EXPECT_EQ(now(loaded).approvedBy, "") << status;
    }

    change(elsewhere, loaded, [](Payment& row) { row.approvedBy = "ANN", row.approv2dBy = "BOB"; });
    EXPECT_EQ(refusalToSave(loaded, [](Payment& row) { row.grossVal = 3'000; }),
              "This Payment has been approved - Unable to Save");
    EXPECT_EQ(now(loaded).totalVal, 1'950);

    erase(elsewhere, loaded);
    EXPECT_EQ(refusalToSave(loaded, [](Payment&) {}), "Ident No. Missing!");
    // Every slip in what was typed is told before the row's absence.
    EXPECT_EQ(refusalToSave(loaded, [](Payment& row) { row.invoiceNo = {}; }), "You must complete the 'Invoice No.'");
    EXPECT_TRUE(refusalToSave(loaded, [](Payment& row) {
                    // That is 10,000.01, one penny above the contract's approved value.
                    row.grossVal = Decimal::fromUnits(1'000'001, 2);
                }).startsWith("You cannot raise a valuation in excess of the Approved Value"));
    erase(elsewhere, contract);
    // With the contract gone as well, the missing payment is still what the user is told.
    EXPECT_EQ(refusalToSave(loaded, [](Payment&) {}), "Ident No. Missing!");
}

TEST_F(Payments, TwoUsersValuationsAreNeverMixed)
{
    const auto loaded = pay(1'000);
    EXPECT_EQ(refusalToSave(loaded, [](Payment& row) { row.grossVal = 2'000, row.grossRet = 100; }), "");
    // Based on the old copy, this save carries just the changed invoice number. The other user's
    // 2,000.00 and 100.00 stand, which gives 1,900.00.
    EXPECT_EQ(refusalToSave(loaded, [](Payment& row) { row.invoiceNo = "INV-2"; }), "");
    EXPECT_EQ(now(loaded).totalVal, 1'900);
    EXPECT_EQ(refusalToSave(loaded, [](Payment& row) { row.grossSet = 30; }), "");
    // Changing one amount writes the whole valuation that this user saw, with 1,000.00 and 50.00
    // beside the new 30.00. Merging it into the other user's 2,000.00 would store a set of amounts
    // that nobody had entered. The invoice number was not edited this time, so INV-2 remains.
    EXPECT_EQ(toDate(now(loaded)), (Valuation{1'000, 0, 50, 30}));
    EXPECT_EQ(now(loaded).invoiceNo, "INV-2");
}

} // namespace
} // namespace borvantis::variations
