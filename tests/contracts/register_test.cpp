/*
 * Drives the contract register form through a simulated user and checks both what the form shows
 * and what the tables then hold. The fixture answers the supplier details check itself and records
 * each supplier asked about, so approvals can be tested without that form. A test normally
 * prepares its rows first, then calls open(), acts through button and field captions, and reads a
 * row again with now(), because the copy it holds does not follow what the form writes. Contract
 * 57 is the fixture's own and is the one in view unless a test adds a higher number or selects
 * another.
 */
#include "contracts/forms/contract_register.h"
#include "platform/forms/grid_base.h"
#include "platform/forms/grid_view.h"
#include "suppliers/forms/supplier_details.h"
#include "support/forms/grid_steps.h"
#include "support/variations/contract_desk.h"
#include "tables/database.h"

#include <QRegularExpression>
#include <QTabWidget>
#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

using contracts::runContracts;

// The answer put into the workstation captures this fixture, and the driver's function captures
// the workstation by reference. Both must therefore outlive the driver, which the caller owns.
class Register : public ContractDesk {
protected:
    /// Opens the register at a workstation, whose supplier details check accepts or rejects as `accepting` says.
    std::unique_ptr<Driver> open(Workstation& at)
    {
        // The answer must be in place before the register runs. It reads accepting at the moment
        // of the check, not at the time of opening, so the flag's value when the button is pressed
        // decides.
        at.context.destinations.set(contracts::to::supplierDetails,
                                    [this](Context&, const suppliers::SupplierCheck& check) {
                                        // Each check adds an entry, so the list shows how often
                                        // the supplier was vetted as well as which one it was.
                                        // Trimming lets it compare with the plain "ACME".
                                        checked.push_back(check.supplier.trimmed());
                                        return accepting;
                                    });
        return std::make_unique<Driver>([&at] { runContracts(at.context); });
    }

    /// Presses an approval button and gives the signatory password; gives the message that follows.
    static QString approveWith(Driver& user, const QString& button)
    {
        user.click(button);
        user.type("Password", Workstation::password);
        user.click("Ok");
        const QString said = user.message();
        // The message is expected by its trimmed text, but the caller gets it untrimmed, so an
        // exact comparison there would also notice blanks at either end.
        user.expectMessage(said.trimmed());
        return said;
    }

    // Tests that need a refusal set this to false before they approve.
    bool accepting = true;
    QStringList checked;
};

// Contract 12 is added after 57, so a register that opened on the row added last, and not on the
// highest number, would fail here.
TEST_F(Register, OpensOnTheHighestNumberAndStoresTheTotalsOfWhatItSelects)
{
    add(pc.db(), BVTCONT, {.code = number(12), .cType = "SC", .supplier = "ACME", .letValue = 50});
    auto user = open(pc);
    GridSteps grid(*user, "Contract List");
    EXPECT_EQ(grid.sortHeading(), "Order No.");
    EXPECT_EQ(grid.cell("Order No."), "57");
    EXPECT_TRUE(user->sees("ACME DRAINAGE LTD Contact :  Tel. :"));
    user->click("Workscope");
    EXPECT_EQ(user->value("Margin"), "20.00 % Mgn");
    // Only a page has been clicked, with nothing saved or signed, so the images read here were
    // stored by selecting the contract. IMAGE3 is the state with no signature, which the list
    // draws as a cross.
    const auto stored = now(contract);
    EXPECT_EQ(stored.appImage, Text<10>("IMAGE3"));
    EXPECT_EQ(stored.varImage, Text<10>("IMAGE1"));
    EXPECT_EQ(grid.cell("App'd"), "cross");
    EXPECT_FALSE(user->has("Send Details to O&M Preparer"));
    user->click("Close");
}

/// The key that a page's tab or a picture tells: Alt and its marked letter, or what its tooltip names in brackets.
QKeyCombination keyTold(const QString& text, const QString& toolTip)
{
    // Qt numbers its letter keys by their capitals, hence toUpper(). "Pa&yments" has its mark at
    // 2, the letter after it is y, and the result is Alt+Y. A text with a mark never gets as far
    // as the tooltip.
    if (const qsizetype mark = text.indexOf(QRegularExpression("&[^&]")); mark >= 0)
        return QKeyCombination(Qt::AltModifier, Qt::Key(text[mark + 1].toUpper().unicode()));
    // The last bracket counts: "First (Ctrl+Home)" is cut to "Ctrl+Home)" and then loses its
    // closing bracket. A tooltip without brackets is read as a key in full.
    const QString told = toolTip.contains('(') ? toolTip.section('(', -1).chopped(1) : toolTip;
    const QKeySequence key = QKeySequence::fromString(told, QKeySequence::NativeText);
    // No key gives the default combination, which the test below compares with to report a page or
    // picture that tells none. Of a sequence of several keys only the first is given.
    return key.isEmpty() ? QKeyCombination() : key[0];
}

TEST_F(Register, EveryPageAndPictureButtonAnswersAKeyThatItShows)
{
    add(pc.db(), BVTCONT, {.code = number(12), .cType = "SC", .supplier = "ACME", .letValue = 50});
    auto user = open(pc);
    GridSteps grid(*user, "Contract List");
    auto* pages = user->window()->findChild<QTabWidget*>();
    ASSERT_TRUE(pages);
    // A tab widget starts on page 0 unless told otherwise. Going down leaves that page until last,
    // when another has been current, so a dead key on it cannot pass unnoticed.
    for (int page = pages->count() - 1; page >= 0; --page) {
        const QKeyCombination key = keyTold(pages->tabText(page), pages->tabToolTip(page));
        ASSERT_NE(key, QKeyCombination()) << pages->tabText(page).toStdString() << " has no key";
        user->press(key);
        EXPECT_EQ(pages->currentIndex(), page) << pages->tabText(page).toStdString();
    }
    const auto press = [&](const QString& picture) {
        const QWidget& button = user->widget(picture);
        // The picture's text is passed as empty, so its key can come only from the tooltip.
        const QKeyCombination key = keyTold({}, button.toolTip());
        ASSERT_NE(key, QKeyCombination()) << picture.toStdString() << " has no key";
        user->press(key);
    };
    // The register opens on 57, the last row, so First is pressed before Last: each press then has
    // to move the selection.
    press("First");
    EXPECT_EQ(grid.cell("Order No."), "12");
    press("Last");
    EXPECT_EQ(grid.cell("Order No."), "57");
    user->click("Close");
}

TEST_F(Register, AHeadingSortsByItsTagKeepsTheContractAndOutlastsTheFormsRunFromIt)
{
    add(pc.db(), BVTCONT, {.code = number(12), .date = {2026, 7, 1}, .cType = "SC", .supplier = "ACME"});
    auto user = open(pc);
    GridSteps grid(*user, "Contract List");
    grid.clickHeading("Date");
    EXPECT_EQ(grid.sortHeading(), "Date");
    EXPECT_EQ(grid.cell("Order No."), "57");                        // the selected contract stays
    EXPECT_EQ(grid.column("Order No."), QStringList({"57", "12"})); // 57 has no date, which comes first
    // Another form now runs on top of the register and is left with Escape. The sort and the
    // selected row must both survive the return.
    user->click("Advanced Menu");
    user->expectForm("AdvancedContracts");
    user->press(Qt::Key_Escape);
    EXPECT_EQ(grid.sortHeading(), "Date");
    EXPECT_EQ(grid.cell("Order No."), "57");
    user->click("Close");
}

// Covers a contract that needs two signatures, given in two registers that are open at the same
// time on the same data.
TEST_F(Register, TwoSignatoriesAtTwoDesksApproveAContractAndOnlyTheFirstVetsTheSupplier)
{
    auto ann = open(pc);
    ann->click("Workscope");
    EXPECT_EQ(approveWith(*ann, "Approve Sub-Contract"), "Sub-Contract 'Approved'");
    EXPECT_EQ(checked, QStringList{"ACME"});
    EXPECT_TRUE(ann->has("Un-Approve Sub-Contract")); // her press would now take her signature back
    EXPECT_EQ(ann->value("1st Approval"), "ANN");

    // The second register is opened after the first signature is stored, so it shows the contract
    // as already signed once.
    Workstation& other = elsewhere({.nameRef = "BOB", .signatory = true});
    auto bob = open(other);
    bob->click("Workscope");
    EXPECT_EQ(approveWith(*bob, "Approve Sub-Contract"), "Sub-Contract 'Approved'");
    // Both desks write to the one list, so vetting the supplier again for the second signature
    // would have made it two entries long.
    EXPECT_EQ(checked, QStringList{"ACME"});
    EXPECT_TRUE(bob->has("Un-Approve Sub-Contract"));
    EXPECT_EQ(now(contract).approv2dBy, Text<8>("BOB"));
    // The image follows the signatures: IMAGE3 with none, as on first opening, and IMAGE1 once
    // both places are filled.
    EXPECT_EQ(now(contract).appImage, Text<10>("IMAGE1"));
}

TEST_F(Register, AOneSignatureTypeShowsNoSecondApproval)
{
    add(pc.db(), BVTCTYP, {.code = "PO", .descrip = "Services Order", .approvals = 1});
    // 90 is higher than 57, so the register opens on this contract without a selection.
    add(pc.db(), BVTCONT, {.code = number(90), .cType = "PO", .supplier = "ACME", .letValue = 400});
    auto user = open(pc);
    user->click("Workscope");
    EXPECT_FALSE(user->has("2nd Approval"));
    // The button and the message both take their wording from the type's description, here
    // "Services Order" where contract 57 has "Sub-Contract".
    EXPECT_EQ(approveWith(*user, "Approve Services Order"), "Services Order 'Approved'");
    EXPECT_TRUE(user->has("Un-Approve Services Order"));
    // Moving to a contract of a two-signature type must bring the field back, so it is hidden for
    // each contract in view and not for as long as the form is open.
    GridSteps(*user, "Contract List").select("57", "Order No.");
    EXPECT_TRUE(user->has("2nd Approval"));
}

TEST_F(Register, ARejectedSupplierLeavesTheContractUnapproved)
{
    // The password is still typed correctly below, so the supplier check is the only thing that
    // can stop this approval.
    accepting = false;
    auto user = open(pc);
    user->click("Workscope");
    EXPECT_EQ(approveWith(*user, "Approve Sub-Contract"), "Sub-Contract 'Not Approved'");
    EXPECT_TRUE(now(contract).approvedBy.isBlank());
}

// Follows one variation through raising, withdrawal of its approval and deletion, and checks the
// contract's totals after each step.
TEST_F(Register, AVariationRaisedFromItsPageMovesTheTotals)
{
    auto user = open(pc);
    user->click("Variations");
    user->click("Add Variation");
    user->expectForm("SelectVType");
    GridSteps(*user).select("VO");
    user->click("Ok");
    user->expectForm("AddVariation");
    user->choose("Cause", "CL");
    user->fill("Description", "extra drainage");
    user->fill("Reported Cost", "1,250");
    user->fill("Sell Cost", "1,500");
    user->fill("Reported Date", "01/06/2026");
    user->fill("Start Works", "08/06/2026");
    user->fill("Complete Works", "12/06/2026");
    user->click("Save  & Return");
    user->expectForm("Contracts");
    EXPECT_EQ(user->focused(), "Contract List");

    GridSteps variations(*user, "Variation List");
    EXPECT_EQ(variations.cell("Approved"), "ANN"); // raised by a signatory in her own name
    // The margin is a share of the sell cost: (1,500 - 1,250) / 1,500 = 16.67 %. Measured on the
    // reported cost it would have been 20 %.
    EXPECT_EQ(variations.cell("% Margin"), "16.67");
    EXPECT_EQ(user->value("Variation Margin"), "16.67 % Mgn");
    EXPECT_TRUE(user->has("'Un-Approve' Variation"));
    const auto stored = now(contract);
    EXPECT_EQ(stored.appValue, Decimal(1250));
    // The let value of 10,000 plus the variation's reported cost of 1,250; the sell cost does not
    // enter this total.
    EXPECT_EQ(stored.finValue, Decimal(11'250));

    EXPECT_EQ(approveWith(*user, "'Un-Approve' Variation"), "Variation 'Un-Approved'");
    EXPECT_EQ(user->focused(), "Contract List");
    // Without its signature the variation's 1,250 counts as pending, and the contract's variation
    // image changes with it.
    EXPECT_EQ(now(contract).pndValue, Decimal(1250));
    EXPECT_EQ(now(contract).varImage, Text<10>("IMAGE2"));
    user->click("Delete Variation");
    user->expectMessage("Are you sure", "Yes");
    EXPECT_TRUE(variationsOf57().empty());
    // With the variation gone the final value is back at 10,000, so deleting takes out exactly
    // what raising put in.
    EXPECT_EQ(now(contract).finValue, Decimal(10'000));
}

TEST_F(Register, TheFirstOpeningOfTheAppendixMakesItFromTheTypesDefaults)
{
    auto user = open(pc);
    EXPECT_TRUE(user->has("Appendix"));
    user->click("Appendix");
    user->expectForm("ContractAppendix");
    // Leaving with Escape is deliberate: opening the appendix is enough to create its rows, and
    // nothing has to be saved. The star on the button then tells that the contract has an
    // appendix.
    user->press(Qt::Key_Escape);
    user->expectForm("Contracts");
    EXPECT_TRUE(user->has("*Appendix"));
    // The register has merged the built-in rows into the type's defaults, and the contract has each of them.
    const auto defaults = pc.db()[BVTAPPX].by(tags::BVTAPPX1).under(Text<3>("SC"), Text<10>()).count();
    // Without this the next check could pass with no rows on either side. Defaults are the rows
    // whose contract is blank.
    EXPECT_GT(defaults, 1U);
    EXPECT_EQ(pc.db()[BVTAPPX].by(tags::BVTAPPX1).under(Text<3>("SC"), contract.code).count(), defaults);
}

TEST_F(Register, ADeletedContractTakesItsOwnAppendixAndLeavesTheOneBeforeItSelected)
{
    const auto highest = add(pc.db(), BVTCONT, {.code = number(60), .cType = "SC", .supplier = "ACME"});
    // The blank owner makes the type's default row and 60 makes the contract's own. They differ
    // only in the contract, so a deletion by type and item alone would take both.
    for (const Text<10>& owner : {Text<10>(), number(60)})
        add(pc.db(), BVTAPPX, {.cType = "SC", .contract = owner, .itemNo = "1"});
    auto user = open(pc);
    GridSteps grid(*user, "Contract List");
    EXPECT_EQ(grid.cell("Order No."), "60");
    user->click("Delete");
    user->type("Password", Workstation::password);
    user->click("Ok");
    user->expectMessage("Are You Sure", "No"); // anything but Yes keeps it
    EXPECT_TRUE(pc.db().reread(highest).has_value());
    // The password is asked for again at each press, also after an answer of No.
    user->click("Delete");
    user->type("Password", Workstation::password);
    user->click("Ok");
    EXPECT_EQ(user->expectMessage("Are You Sure", "Yes"), "Delete Contract/Order");
    EXPECT_EQ(user->expectMessage("Contract / Purchase Order Deleted"), "Done");
    EXPECT_FALSE(pc.db().reread(highest).has_value());
    EXPECT_EQ(grid.cell("Order No."), "57");
    const auto appendix = pc.db()[BVTAPPX].by(tags::BVTAPPX1);
    EXPECT_TRUE(appendix.under(Text<3>("SC"), number(60)).isEmpty());
    EXPECT_TRUE(appendix.contains(Text<3>("SC"), Text<10>(), Text<6>("1"))); // the type's default row stays
    user->click("Close");
}

TEST_F(Register, WithNoContractTheButtonsForOneDoNothing)
{
    // This was the only contract, so the list opens empty and every button below is pressed
    // without a row to act on.
    erase(pc.db(), contract);
    auto user = open(pc);
    user->click("Variations");
    user->click("Add Variation");
    // Still being on the register is the proof: with a contract, the same button runs the choice
    // of a variation type.
    user->expectForm("Contracts");
    user->click("Payments");
    user->click("Add Payment");
    user->click("Delete Payment");
    user->expectForm("Contracts");
    user->click("Workscope");
    // With no contract there is no type to name, so the button reads just "Approve" and is
    // disabled.
    EXPECT_FALSE(user->isEnabled("Approve"));
    user->click("Delete");
    user->expectForm("Contracts");
    EXPECT_TRUE(paymentsOf57().empty());
}

TEST_F(Register, ASignatureIsRefusedWhenThePaymentWasChangedElsewhereSinceItWasShown)
{
    // The payment already has its first signature, so the one given below would be the second and
    // would complete the approval.
    Payment payment{.contract = contract.code,
                    .identNo = "0000000001",
                    .invoiceNo = "INV-1",
                    .pStatus = "INI",
                    .approvedBy = "BOB",
                    .grossVal = 4000,
                    .thisVal = 4000,
                    .totalVal = 4000};
    const auto stored = add(pc.db(), BVTPAYA, payment);
    auto user = open(pc);
    user->click("Payments");
    EXPECT_TRUE(user->has("'Approve' Payment"));
    // The row changes behind the open form, which goes on showing 4,000. Signing must compare the
    // figures shown with those stored, or the signatory would approve 5,000 unseen.
    change(pc.db(), stored, [](Payment& row) { row.grossVal = row.thisVal = row.totalVal = 5000; });
    EXPECT_THAT(approveWith(*user, "'Approve' Payment").toStdString(),
                testing::HasSubstr("Payment has been changed by someone else, and has not been approved."));
    EXPECT_TRUE(now(stored).approv2dBy.isBlank());
    // Shown again, the new figures can be signed.
    EXPECT_EQ(approveWith(*user, "'Approve' Payment"), "Payment 'Approved'");
    EXPECT_EQ(now(stored).approv2dBy, Text<8>("ANN"));
    // The approved total takes the figure that was finally signed, not the 4,000 shown at first.
    EXPECT_EQ(now(contract).appPay, Decimal(5000));
}

TEST_F(Register, OnlyASignatoryMarksTheFinalAccountAndItMovesFromPaymentToPayment)
{
    // All three start with the mark, a state that the form has to reduce to a single one.
    for (const char* number : {"0000000001", "0000000002", "0000000003"})
        add(pc.db(), BVTPAYA, {.contract = contract.code, .identNo = number, .pStatus = "INI", .finAcct = true});
    auto user = open(pc);
    user->click("Payments");
    GridSteps payments(*user, "Payment List");
    payments.select("0000000003");
    payments.click("F.Acct");
    // The third payment is already marked, so the first click takes its mark off and this one sets
    // it again, which must clear the mark on the others.
    payments.click("F.Acct");
    EXPECT_EQ(payments.column("F.Acct"), QStringList({"false", "false", "true"}));
    user->click("Close");

    // The same workstation is used again, so the first register is closed before another user logs
    // in.
    pc.logIn({.nameRef = "CLERK"});
    auto clerk = open(pc);
    clerk->click("Payments");
    GridSteps(*clerk, "Payment List").select("0000000001");
    EXPECT_FALSE(GridSteps(*clerk, "Payment List").isEditable("F.Acct"));
}

TEST_F(Register, OnALargeScreenTheListsShareTheHeightAndTheRowOfApprovalsKeepsItsPlaceOnEveryPage)
{
    auto user = open(pc);
    user->perform([&] { user->window()->setGeometry(QRect(1366 + 10, 40, 1900, 1000)); });
    user->perform({});
    // The grid is looked up and measured at each call, so the answer is for the layout of that
    // moment.
    const auto rowsOf = [&](const QString& list) { return GridSteps(*user, list).grid().view().capacity(); };
    EXPECT_GE(rowsOf("Contract List"), 14);
    // A user who is no superuser has nothing else in the row, which must not fold away on the safety page.
    const auto* pages = user->window()->findChild<QTabWidget*>();
    ASSERT_TRUE(pages);
    const auto place = [&] { return pages->geometry(); };
    const QRect pagesPlace = place();
    QStringList shown;
    for (const char* page : {"Workscope", "Comments", "Variations", "Payments", "Health and Safety Assessment"}) {
        user->click(page);
        EXPECT_EQ(place(), pagesPlace) << page;
        // Only the pages that show the margin are collected. The pages must keep their exact
        // rectangle on the others too, although the fields above have gone.
        if (user->has("Margin"))
            shown << page;
    }
    EXPECT_EQ(shown, QStringList({"Workscope", "Comments"}));
    user->click("Variations");
    EXPECT_GE(rowsOf("Variation List"), 8);
    user->click("Close");
}

} // namespace
} // namespace borvantis::test

namespace borvantis::test {
namespace {

TEST_F(Register, TheSafetyBoxesWriteOnlyWhatWasChangedAndDateTheChange)
{
    // The changed row replaces the fixture's copy, so later reads start from the contract with its
    // rating.
    contract = change(pc.db(), contract, [](Contract& row) {
        row.hsRate = "B";
        row.hsBy = "BOB";
    });
    auto user = open(pc);
    user->click("Health and Safety Assessment");
    user->click("Health & Safety Comments");
    for (int box = 0; box < 4; ++box)
        user->press(Qt::Key_Tab);
    EXPECT_TRUE(now(contract).hsUpdated.isEmpty()); // tabbing through writes nothing
    user->choose("H & S Rating", "NOT RATED");
    // Clicking another field leaves the rating box, and leaving it is what stores the choice. "NOT
    // RATED" is stored as a blank.
    user->click("Date Rated");
    EXPECT_TRUE(now(contract).hsRate.isBlank());
    EXPECT_EQ(now(contract).hsUpdated, pc.context.today());
    // The user is ANN, yet the earlier name stays: only the rating and the date of the change are
    // written.
    EXPECT_EQ(now(contract).hsBy, Text<8>("BOB"));
    user->choose("H & S Rating", "B-RATED"); // changed back, which is a change again
    user->click("Date Rated");
    EXPECT_EQ(now(contract).hsRate, Text<1>("B"));

    // The notes have a spell check, whose correction is stored as the box is left.
    user->type("Health & Safety Comments", "Recieved method statement");
    user->clickBeside("Health & Safety Comments");
    user->expectForm("Checking Spelling in 'Comments'");
    user->type("Change To", "Received");
    user->click("Change");
    user->expectNotice("Spelling Check Complete");
    EXPECT_EQ(user->focused(), "Health & Safety Comments");
    user->click("Date Rated");
    EXPECT_EQ(now(contract).hsNote.str(), "Received method statement");
}

TEST_F(Register, TheTypePickerOfANewContractStartsOnTheTypeOfTheContractInView)
{
    // AA sorts before SC, so a picker that simply started on its first row would show AA.
    add(pc.db(), BVTCTYP, {.code = "AA", .descrip = "Agency Agreement", .approvals = 1});
    auto user = open(pc);
    user->click("Add Contract");
    user->expectForm("Select Contract Type");
    EXPECT_EQ(GridSteps(*user).cell("Type"), "SC");
    user->press(Qt::Key_Escape);
    user->click("Close");
}

TEST_F(Register, ACommentTypedAndThenTypedBackIsStoredAsItIsShown)
{
    contract = change(pc.db(), contract, [](Contract& row) { row.comments = "Agreed on site"; });
    auto user = open(pc);
    user->click("Comments");
    user->fill("Comments / Notes:", "Disputed");
    user->click("Contract List");
    EXPECT_EQ(now(contract).comments.str(), "Disputed");
    // The text typed now equals the one the form opened with. If a change were judged against that
    // and not against what was stored last, "Disputed" would remain in the table.
    user->fill("Comments / Notes:", "Agreed on site");
    user->click("Contract List");
    EXPECT_EQ(now(contract).comments.str(), "Agreed on site");

    // A payment's comment shows again when its row is left and come back to.
    for (const char* number : {"0000000001", "0000000002"})
        add(pc.db(), BVTPAYA, {.contract = contract.code, .identNo = number, .pStatus = "INI", .comments = "Valued"});
    // The payments were added while the register was open, so it is opened afresh to list them. It
    // is closed first because open() makes the new driver before the assignment destroys the old
    // one.
    user->click("Close");
    user = open(pc);
    user->click("Payments");
    GridSteps payments(*user, "Payment List");
    payments.select("0000000001");
    user->fill("Comments", "Query on rates");
    payments.select("0000000002");
    payments.select("0000000001");
    EXPECT_EQ(user->value("Comments"), "Query on rates");
    user->fill("Comments", "Valued");
    // Moving to another row leaves the comment box, which stores the text for the payment being
    // left.
    payments.select("0000000002");
    EXPECT_EQ(paymentsOf57().front().comments.str(), "Valued");
}

// The one variation serves both refusals: its existence, although its status is CAN, blocks
// deleting the contract, and its signature blocks deleting the variation itself.
TEST_F(Register, AContractWithAVariationIsNotDeletedAndAnApprovedVariationStays)
{
    add(pc.db(), BVTVARI,
        {.contract = contract.code,
         .identNo = "0000000001",
         .serialNo = "0000000001",
         .vType = "VO",
         .vStatus = "CAN",
         .approvedBy = "ANN"});
    auto user = open(pc);
    user->click("Delete");
    user->type("Password", Workstation::password);
    user->click("Ok");
    user->expectMessage("Are You Sure", "Yes");
    // The refusal comes after the password and the confirmation, so answering Yes does not yet
    // mean that the contract goes.
    EXPECT_EQ(user->expectMessage("Variations exist, unable to delete Contract / Purchase Order"), "Variations Exist");
    user->click("Variations");
    user->click("Delete Variation");
    user->expectMessage("This Variation has been approved - Unable to Delete");
    EXPECT_EQ(user->focused(), "Variation List");
    EXPECT_EQ(variationsOf57().size(), 1U);
    EXPECT_TRUE(pc.db().reread(contract).has_value());
}

} // namespace
} // namespace borvantis::test
