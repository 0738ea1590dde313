/*
 * Plays whole sessions on the add and edit forms of variations: fields are filled, messages
 * answered, and the stored row is read back. A driver runs a form while the test goes on, which
 * lets a second workstation or a direct database change step in between opening and saving. Tests
 * of the edit form first store a variation, mostly by way of the add form, and then open it again.
 * A refused save leaves the form open with its text, so the same driver can correct it and save
 * again.
 */
#include "support/variations/contract_desk.h"
#include "tables/database.h"
#include "variations/forms/variation_forms.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

using variations::addVariation;
using variations::editVariation;

// Holds what these tests share on top of the contract desk: a quick way to complete the form and a
// place for the result.
class VariationForms : public ContractDesk {
protected:
    /// Fills what a new variation needs, on the add form in front.
    static void fillIn(Driver& user, const QString& cost)
    {
        // The fields filled here are enough for a save to go through. Dates are typed day first,
        // and the type is not among them because it is fixed when the form is opened.
        user.choose("Cause", "CL");
        user.fill("Description", "extra drainage");
        user.fill("Reported Cost", cost);
        user.fill("Reported Date", "01/06/2026");
        user.fill("Start Works", "08/06/2026");
        user.fill("Complete Works", "12/06/2026");
    }

    // The form's lambda writes here when the form closes, so read it after expectFinished. It
    // stays empty when the user quits.
    std::optional<Stored<Variation>> added;
};

TEST_F(VariationForms, ASignatoryRaisingInTheirOwnNameApprovesAtOnce)
{
    Driver user([&] { added = addVariation(pc.context, contract, "VO"); });
    EXPECT_EQ(user.caption(), "Add Variation Order");
    // Both numbers are proposed on opening, before anything is stored. They are not reserved, so
    // someone else can still take them.
    EXPECT_EQ(user.value("Serial No."), "0000000001");
    EXPECT_EQ(user.value("Ident. No."), "0000000001");
    EXPECT_EQ(user.value("Prefix"), "V");
    EXPECT_FALSE(user.isEnabled("Original Estimate"));
    user.choose("Cause", "CL");
    user.fill("Description", "extra drainage");
    // Saving with the dates still missing must be refused, with the cursor put in the field at
    // fault. The same form is then completed and saved.
    user.click("Save  & Return");
    EXPECT_EQ(user.expectMessage("You must complete the 'Reported Date'"), "Problem");
    EXPECT_EQ(user.focused(), "Reported Date");
    fillIn(user, "1,250.50");
    user.click("Save  & Return");
    user.expectFinished();

    ASSERT_TRUE(added);
    // Reads the row again from the database, so the checks cover what was written and not just
    // what the form returned.
    const auto stored = now(*added);
    // Typed in small letters and stored in capitals. The comparison trims the text, so padding
    // does not count.
    EXPECT_EQ(stored.descrip.trimmed(), "EXTRA DRAINAGE");
    // 125050 units with two decimals are the 1,250.50 typed with a thousands comma.
    EXPECT_EQ(stored.reptCost, Decimal::fromUnits(125050, 2));
    EXPECT_EQ(stored.prefix, Text<1>("V"));
    EXPECT_EQ(stored.approvedBy, Text<8>("ANN"));
    EXPECT_EQ(stored.approvedDt, pc.context.today());
    EXPECT_EQ(stored.vStatus, Text<3>("INI"));
}

TEST_F(VariationForms, ANumberTakenElsewhereIsRenewedAndTheSecondSaveGoesThrough)
{
    // This form must be open before the colleague's, so that both propose serial number 1.
    Driver user([&] { added = addVariation(pc.context, contract, "VO"); });
    fillIn(user, "100");
    // Meanwhile a colleague raises the first variation of the database, of another type.
    Workstation& other = elsewhere({.nameRef = "CLERK"});
    Driver colleague([&] { addVariation(other.context, contract, "DW"); });
    fillIn(colleague, "50");
    colleague.click("Save  & Return");
    colleague.expectFinished();

    user.click("Save  & Return");
    user.expectMessage("The Serial No. [0000000001] now exists - probably entered by someone else");
    // The refused save has already put the next free number in the field, so a second click is
    // enough. Nothing else has to be typed again.
    EXPECT_EQ(user.value("Serial No."), "0000000002");
    EXPECT_EQ(user.focused(), "Serial No.");
    user.click("Save  & Return");
    user.expectFinished();
    EXPECT_EQ(now(*added).identNo, Text<10>("0000000001")); // the first of its own type
    EXPECT_EQ(variationsOf57().size(), 2U);
}

TEST_F(VariationForms, ACostThatWouldOverflowTheContractsTotalsIsRefusedAndKept)
{
    Driver user([&] { added = addVariation(pc.context, contract, "VO"); });
    fillIn(user, "999,999,999.99");
    user.click("Save  & Return");
    // The message is looked at first for the part that matters, and then answered by the next
    // call, which lets the form go on.
    EXPECT_THAT(user.message().toStdString(), testing::HasSubstr("which is too large."));
    user.expectMessage("which is too large.");
    // The refused amount stays in the field for correction, and the contract has no variation yet.
    EXPECT_EQ(user.value("Reported Cost"), "999,999,999.99");
    EXPECT_TRUE(variationsOf57().empty());
    user.fill("Reported Cost", "1,000");
    user.click("Save  & Return");
    user.expectFinished();
}

TEST_F(VariationForms, AWorkscopeKeepsToTwentyFiveLines)
{
    Driver user([&] { added = addVariation(pc.context, contract, "VO"); });
    QStringList lines;
    for (int line = 1; line <= 26; ++line)
        lines << QString("Line %1").arg(line);
    // 26 lines are one more than allowed. Typing them is accepted; the limit is checked when Tab
    // leaves the field.
    user.type("Workscope", lines.join("\n"));
    user.press(Qt::Key_Tab);
    EXPECT_EQ(user.expectMessage("Sorry this field is limited to 25 Lines"), "Currently 26 Lines");
    EXPECT_EQ(user.focused(), "Workscope");
    for (int character = 0; character < 8; ++character) // "Line 26" and its line end
        user.press(Qt::Key_Backspace);
    // Exactly 25 lines are left now, which is within the limit, so Tab moves on to the next field.
    user.press(Qt::Key_Tab);
    EXPECT_EQ(user.focused(), "Comments");
    user.abandon();
}

TEST_F(VariationForms, QuitAsksOnlyWhenTheDescriptionOrWorkscopeHoldsText)
{
    Driver user([&] { added = addVariation(pc.context, contract, "VO"); });
    // Comments are filled as well to show that they do not count. Once the description is emptied
    // they still hold text, yet Quit closes without a question.
    user.fill("Comments", "ring the site first");
    user.fill("Description", "kerbs");
    user.click("Quit");
    // Answering No must keep the form open, which the next check confirms.
    user.expectMessage("You will lose anything you have typed - are you sure you want to exit?", "No");
    user.expectForm("AddVariation");
    user.type("Description", "");
    user.click("Quit");
    user.expectFinished();
    EXPECT_FALSE(added);
    EXPECT_TRUE(variationsOf57().empty());
}

TEST_F(VariationForms, AnApprovalLocksWhatItCoversAndTheRestCanStillChange)
{
    // Raised by a signatory in their own name, so the variation is already approved when the edit
    // form opens.
    Driver raise([&] { added = addVariation(pc.context, contract, "VO"); });
    fillIn(raise, "950");
    raise.click("Save  & Return");
    raise.expectFinished();

    Driver user([&] { editVariation(pc.context, *added); });
    EXPECT_EQ(user.caption(), "Edit Variation Order");
    EXPECT_EQ(user.focused(), "Description");
    // These fields are closed by the approval. The sell cost stays open, but changing it costs the
    // signature, as the rest of the test shows.
    for (const char* locked : {"Initiated Date", "Cause", "Status", "Originator", "Reported Cost"})
        EXPECT_FALSE(user.isEnabled(locked)) << locked;
    EXPECT_TRUE(user.isEnabled("Sell Cost"));
    user.fill("Sell Cost", "1,400");
    user.click("Save  & Return");
    const QString withdrawn = "This Variation has been approved by ANN.\n\nChanging its amounts withdraws the "
                              "approval, and it will need to be "
                              "approved again.\n\nDo you want to save the changes?";
    // No must write nothing, so the signature is still there. The form keeps the 1,400, and a
    // second save asks the same question.
    user.expectMessage(withdrawn, "No");
    EXPECT_EQ(now(*added).approvedBy, Text<8>("ANN"));
    user.click("Save  & Return");
    user.expectMessage(withdrawn, "Yes");
    user.expectFinished();
    const auto stored = now(*added);
    EXPECT_EQ(stored.suppCost, Decimal(1400));
    EXPECT_EQ(stored.approvedBy, Text<8>()) << "the signatory never saw this sell cost";
}

TEST_F(VariationForms, OnlyThoseWithSigningRightsPutAReportedCostUp)
{
    // Must come before the form opens, because the user logged in decides which fields are enabled
    // and whether the variation is approved at once.
    pc.logIn({.nameRef = "CLERK"});
    Driver raise([&] { added = addVariation(pc.context, contract, "VO"); });
    // When raising, this user cannot name another originator; in the edit form further down the
    // field is open.
    EXPECT_FALSE(raise.isEnabled("Originator"));
    fillIn(raise, "950");
    raise.click("Save  & Return");
    raise.expectFinished();
    EXPECT_TRUE(now(*added).approvedBy.isBlank());

    Driver user([&] { editVariation(pc.context, *added); });
    EXPECT_TRUE(user.isEnabled("Originator"));
    // The ceiling is the stored 950 and holds although nobody has signed yet: 960 is refused,
    // while 900 is taken.
    user.fill("Reported Cost", "960");
    user.click("Save  & Return");
    user.expectMessage("You cannot INCREASE the reported cost after a variation has been approved. (it was 950.00)");
    EXPECT_EQ(user.focused(), "Reported Cost");
    user.fill("Reported Cost", "900");
    user.click("Save  & Return");
    user.expectFinished();
    EXPECT_EQ(now(*added).reptCost, Decimal(900));
}

TEST_F(VariationForms, AVariationDeletedElsewhereIsReportedAndNothingIsWritten)
{
    Driver raise([&] { added = addVariation(pc.context, contract, "VO"); });
    fillIn(raise, "100");
    raise.click("Save  & Return");
    raise.expectFinished();

    Driver user([&] { editVariation(pc.context, *added); });
    user.fill("Description", "changed");
    // Deleted while the form is open, so the save is the first to find out.
    erase(pc.db(), *added);
    user.click("Save  & Return");
    user.expectMessage("Variation has been deleted");
    EXPECT_EQ(user.focused(), "Description");
    // The edit form closes without asking, although the description was changed and could not be
    // saved.
    user.click("Quit");
    user.expectFinished();
    EXPECT_TRUE(variationsOf57().empty());
}

TEST_F(VariationForms, AFinalAccountNeedsNoWorkDatesAndItsRetentionStaysOpen)
{
    // Put straight into the table, since the test needs a settled row with an approval already on
    // it. The start and completion dates are left blank, and the save below must accept that.
    Variation settlement{.contract = contract.code,
                         .prefix = "F",
                         .identNo = "0000000001",
                         .serialNo = "0000000001",
                         .vType = "FA",
                         .cause = "CL",
                         .vStatus = "INI",
                         .descrip = "FINAL ACCOUNT",
                         .originator = "ANN",
                         .initiated = {2026, 6, 1},
                         .reptDate = {2026, 6, 1},
                         .approvedBy = "*SYSTEM*",
                         .approvedDt = {2026, 6, 1}};
    const auto stored = add(pc.db(), BVTVARI, settlement);
    Driver user([&] { editVariation(pc.context, stored); });
    EXPECT_EQ(user.caption(), "Edit Final Account (Final Account)");
    EXPECT_FALSE(user.isEnabled("Start Works"));
    // For a final account this field is kept in origCost, and it can be changed in spite of the
    // approval.
    user.fill("Retention Held", "480");
    user.click("Save  & Return");
    user.expectFinished();
    EXPECT_EQ(now(stored).origCost, Decimal(480));
}

} // namespace
} // namespace borvantis::test
