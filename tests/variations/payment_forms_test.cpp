/*
 * Runs the add and edit forms for payments against a contract with 10,000.00 approved, typing
 * notes and amounts and answering the questions that a save asks. An add form returns the stored
 * payment through a lambda into the fixture, and the tests then read the row afresh to check what
 * was written. Where two desks are involved, both forms are open before either saves, so the
 * second save meets data that has changed behind it.
 */
#include "support/variations/contract_desk.h"
#include "tables/database.h"
#include "tables/suppliers.h"
#include "variations/forms/variation_forms.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

using variations::addPayment;
using variations::editPayment;

class PaymentForms : public ContractDesk {
protected:
    /// Values the payment on the add form in front, and visits the retention note as the save asks.
    static void value(Driver& user, const QString& note, const QString& invoice = "INV-1")
    {
        // The order matters: the valuation note sets the gross value, and the retention note is
        // visited after it because the retention is worked out from that value.
        user.fill("Invoice No.", invoice);
        user.fill("Valuation Note", note);
        user.click("Retention Note");
    }

    // Filled when the add form closes and empty until then, so tests wait for expectFinished
    // before they read it.
    std::optional<Stored<Payment>> added;
};

TEST_F(PaymentForms, AValuationNoteAndTheRetentionReviewLeadToAnApprovedFirstPayment)
{
    Driver user([&] { added = addPayment(pc.context, contract); });
    EXPECT_TRUE(user.sees("Total Approved Value :        10,000.00"));
    EXPECT_EQ(user.value("Ident. No."), "0000000001");
    EXPECT_EQ(user.value("Payment Date"), "22/06/2026");
    // On a new payment the payment date follows the date raised, here one month on, from 16 June
    // to 16 July.
    user.fill("Date Raised", "16/06/2026");
    EXPECT_EQ(user.value("Payment Date"), "16/07/2026");
    user.fill("Invoice No.", "inv-1");
    // The percentage at the start of the note is taken of the approved value: 55% of 10,000.00 is
    // 5,500.00. The words after it do not disturb the reading.
    user.fill("Valuation Note", "55% as notice of 12 June");
    EXPECT_EQ(user.value("Gross Value"), "5,500.00");
    user.click("Save  & Return");
    // The first save stops because the retention note has not been visited yet and moves the focus
    // there. That visit is enough for the second save, since the retention already stands at 5%.
    EXPECT_EQ(user.expectMessage("Retention should normally be 5%, please review this and then save the new payment"),
              "Review Retention");
    EXPECT_EQ(user.focused(), "Retention Note");
    user.click("Save  & Return");
    user.expectFinished();

    ASSERT_TRUE(added);
    const auto stored = now(*added);
    EXPECT_EQ(stored.invoiceNo.trimmed(), "INV-1");
    // 5% of 5,500.00 is 275.00, which leaves 5,225.00 to pay.
    EXPECT_EQ(stored.grossRet, Decimal(275));
    EXPECT_EQ(stored.totalVal, Decimal(5225));
    EXPECT_EQ(stored.paymentDt, Date(2026, 7, 16));
    EXPECT_EQ(stored.approvedBy, Text<8>("ANN"));
    EXPECT_TRUE(stored.approv2dBy.isBlank());
    // The subcontractor's tax certificate now runs two years of days beyond the payment.
    EXPECT_EQ(pc.db()[BVTSUPP].by(tags::BVTSUPP).find(Text<10>("ACME"))->taxExp, Date(2026, 7, 16).plusDays(730));
}

// The raiser and the status are lists that also take what is typed, in capitals: a raiser who is not on the list
// yet, or a status typed without opening the list.
TEST_F(PaymentForms, RaisedByAndStatusTakeWhatIsTyped)
{
    Driver user([&] { added = addPayment(pc.context, contract); });
    user.fill("Raised By", "zed");
    user.fill("Status", "apr");
    value(user, "30%");
    user.click("Save  & Return");
    user.expectFinished();
    ASSERT_TRUE(added);
    const auto stored = now(*added);
    EXPECT_EQ(stored.raisedBy, Text<8>("ZED"));
    EXPECT_EQ(stored.pStatus, Text<3>("APR"));
    EXPECT_TRUE(stored.approvedBy.isBlank()); // raised in another's name
}

TEST_F(PaymentForms, ARetentionOtherThanFivePerCentIsQuestionedAndAValuationAboveTheLimitRefused)
{
    Driver user([&] { added = addPayment(pc.context, contract); });
    value(user, "100%");
    user.type("Retention Note", "2.5%");
    // One penny over the approved value, which shows that the limit itself is still allowed:
    // 10,000.00 passes below.
    user.fill("Gross Value", "10,000.01");
    user.click("Save  & Return");
    EXPECT_THAT(user.message().toStdString(),
                testing::HasSubstr("You cannot raise a valuation in excess of the Approved Value ("));
    user.expectMessage("10,000.00)");
    EXPECT_EQ(user.focused(), "Gross Value");
    user.fill("Gross Value", "10,000.00");
    // Going back to the note works the retention out again from the corrected value, so 2.5% of
    // 10,000.00 gives the 250.00 checked at the end.
    user.click("Retention Note");
    user.click("Save  & Return");
    // Answering No keeps the form open with its entries, and the next save asks the same question
    // again.
    EXPECT_EQ(user.expectMessage("Retention should normally be 5%, are you sure that you want to use 2.50%", "No"),
              "Are you Sure");
    user.expectForm("AddPayment");
    user.click("Save  & Return");
    user.expectMessage("are you sure that you want to use 2.50%", "Yes");
    user.expectFinished();
    EXPECT_EQ(now(*added).grossRet, Decimal(250));
}

TEST_F(PaymentForms, ALevyContractDeductsTheLevyFromItsFirstPayment)
{
    // The returned row replaces the fixture's contract, so the form opens on the one with the levy
    // set.
    contract = change(pc.db(), contract, [](Contract& row) { row.citbLevy = true; });
    Driver user([&] { added = addPayment(pc.context, contract); });
    EXPECT_TRUE(user.sees("Deduct CITB Levy (1.5%)"));
    EXPECT_EQ(user.value("Discount Note"), "1.5%");
    value(user, "12.34%");
    EXPECT_EQ(user.value("Gross Value"), "1,234.00");
    // 1.5% of 1,234.00 is 18.51. The retention is taken after the levy: 5% of 1,215.49 is 60.7745,
    // stored as 60.77.
    EXPECT_EQ(user.value("Discount to Date"), "18.51");
    user.click("Save  & Return");
    user.expectFinished();
    EXPECT_EQ(now(*added).grossRet, Decimal::fromUnits(6077, 2)); // 5% of 1,215.49
}

TEST_F(PaymentForms, TheSamePaymentRaisedAtTwoDesksIsPaidOnce)
{
    Workstation& other = elsewhere({.nameRef = "BOB", .signatory = true});
    Driver user([&] { added = addPayment(pc.context, contract); });
    // Opened before anything is saved, so both forms offer the same number and both start from no
    // earlier payments.
    Driver colleague([&] { addPayment(other.context, contract); });
    value(colleague, "40%");
    colleague.click("Save  & Return");
    colleague.expectFinished();

    value(user, "40%");
    user.click("Save  & Return");
    user.expectMessage("Ident No. Already Exists");
    EXPECT_EQ(user.focused(), "Ident. No.");
    // A new number gets past the duplicate check but not past the next one: the earlier payments
    // have changed since the form opened. The form then takes up the colleague's 4,000.00 as the
    // previous value, which leaves 0.00 for this payment.
    user.fill("Ident. No.", "2");
    user.click("Save  & Return");
    user.expectMessage("The earlier payments of this contract have changed while you were working.");
    EXPECT_EQ(user.value("Previous Value"), "4,000.00");
    EXPECT_EQ(user.value("This Value"), "0.00");
    user.fill("Valuation Note", "60%");
    user.click("Retention Note"); // the retention follows the value only through its note
    user.click("Save  & Return");
    user.expectFinished();

    const auto second = now(*added);
    EXPECT_EQ(second.identNo, Text<10>("0000000002"));
    // 60% is 6,000.00 to date, less the 4,000.00 already raised. The retention goes the same way:
    // 300.00 to date less 200.00 leaves 100.00.
    EXPECT_EQ(second.thisVal, Decimal(2000));
    EXPECT_EQ(second.prevRet, Decimal(200));
    EXPECT_EQ(second.thisRet, Decimal(100));
}

const QString withdrawn =
    "This Payment has been approved by ANN.\n\nChanging its amounts withdraws the approval, and it will need to be "
    "approved again.\n\nDo you want to save the changes?";

TEST_F(PaymentForms, ASecondSignatureGivenElsewhereWhileTheFormIsOpenStopsTheEdit)
{
    // ANN raises this in her own name as a signatory, so it is stored with the first approval
    // already given.
    Driver raise([&] { added = addPayment(pc.context, contract); });
    value(raise, "30%");
    raise.click("Save  & Return");
    raise.expectFinished();

    Driver user([&] { editPayment(pc.context, *added); });
    user.fill("Valuation Note", "35%");
    Workstation& other = elsewhere({.nameRef = "BOB", .signatory = true});
    // The open form still knows of one signature, so it first asks whether that one may be
    // withdrawn. The save then finds the second signature in the stored row and refuses, even
    // though the user has said Yes.
    change(other.db(), *added, [](Payment& row) {
        row.approv2dBy = "BOB";
        row.approv2dDt = {2026, 6, 15};
    });
    user.click("Save  & Return");
    user.expectMessage(withdrawn, "Yes");
    user.expectMessage("This Payment has been approved - Unable to Save");
    user.click("Quit");
    user.expectFinished();
    EXPECT_EQ(now(*added).grossVal, Decimal(3000));
    EXPECT_EQ(now(*added).approv2dBy, Text<8>("BOB"));
}

TEST_F(PaymentForms, AnEditOfTheAmountsAsksBeforeItWithdrawsTheSignatureAndOnlyLooksOnceBothAreGiven)
{
    Driver raise([&] { added = addPayment(pc.context, contract); });
    value(raise, "30%");
    raise.click("Save  & Return");
    raise.expectFinished();

    // A user without rights may edit the payment but not change who raised it, so that field is
    // disabled.
    pc.logIn({.nameRef = "CLERK"});
    Driver user([&] { editPayment(pc.context, *added); });
    EXPECT_EQ(user.caption(), "Edit Payment");
    EXPECT_EQ(user.focused(), "Comments");
    EXPECT_FALSE(user.isEnabled("Raised By"));
    EXPECT_EQ(user.value("1st Approval"), "ANN");
    user.fill("Date Raised", "01/06/2026");
    EXPECT_EQ(user.value("Payment Date"), "22/06/2026"); // only a new payment's follows
    user.click("Save  & Return");
    user.expectFinished();
    EXPECT_EQ(now(*added).approvedBy, Text<8>("ANN")) << "a date is no amount";

    // Opened on the row as now stored, since the first edit has already changed the date raised.
    Driver again([&] { editPayment(pc.context, now(*added)); });
    again.type("Retention Note", "2.5%");
    again.click("Save  & Return"); // no question about the retention here, only about the approval
    again.expectMessage(withdrawn, "No");
    EXPECT_EQ(again.value("Retention Note"), "2.5%");
    // After No the typed note is still on the form, but the row keeps 5% of 3,000.00, which is
    // 150.00. Yes then stores 2.5%, which is 75.00, and clears the signature.
    EXPECT_EQ(now(*added).grossRet, Decimal(150));
    again.click("Save  & Return");
    again.expectMessage(withdrawn, "Yes");
    again.expectFinished();
    auto stored = now(*added);
    EXPECT_EQ(stored.grossRet, Decimal(75));
    EXPECT_EQ(stored.approvedBy, Text<8>());
    stored = change(pc.db(), stored, [](Payment& row) { row.approvedBy = "ANN"; });

    // With both signatures given, the form opens without its save button and can only be looked
    // at.
    stored = change(pc.db(), stored, [](Payment& row) { row.approv2dBy = "BOB"; });
    Driver looker([&] { editPayment(pc.context, stored); });
    EXPECT_FALSE(looker.has("Save  & Return"));
    looker.press(Qt::Key_Escape);
    looker.expectFinished();
}

} // namespace
} // namespace borvantis::test
