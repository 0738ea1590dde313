/*
 * Checks the supplier register and the forms opened from it: what a row shows, who may change
 * what, and what happens when a row is changed or removed by someone else meanwhile. The fixture
 * gives each of its four suppliers one trait that the tests lean on, so a change to it reaches
 * many of them. Tests steer the forms through a Driver, then read the tables directly to see what
 * was really stored. The last test does without the fixture because it needs an empty register.
 */
#include "common/colours.h"
#include "platform/forms/theme.h"
#include "suppliers/forms/supplier_details.h"
#include "suppliers/forms/supplier_extras.h"
#include "suppliers/forms/supplier_form.h"
#include "suppliers/forms/supplier_pickers.h"
#include "suppliers/forms/suppliers.h"
#include "suppliers/rules/narratives.h"
#include "suppliers/rules/supplier_trades.h"
#include "suppliers/rules/supplier_writes.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "support/forms/small_screen.h"
#include "support/suppliers/suppliers.h"
#include "tables/contracts.h"
#include "tables/parameters.h"

#include <QLineEdit>

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

class SupplierRegister : public testing::Test {
protected:
    SupplierRegister()
    {
        add(pc.db(), BVTCCOD, {.code = " 42", .descrip = "Groundworks"});
        for (const char* code : {" 10", " 20", " 30", " 40", " 50", " 60"})
            add(pc.db(), BVTCCOD, {.code = code, .descrip = QString("Trade") + code});
        // ACME differs from a supplier in good order in one point, the unsent flag, which is what
        // turns its row yellow.
        Supplier unsent = compliantSupplier("ACME", "ACME GROUNDWORKS");
        unsent.subcSent = false;
        add(pc.db(), BVTSUPP, unsent);
        Supplier unapproved = compliantSupplier("BOLT", "BOLT FIXINGS WITH A NAME OF THIRTY");
        // Without the name and date of approval BOLT counts as not approved and its row is red.
        // Its address has four lines so that the town has to be picked out from above the
        // postcode.
        unapproved.taxSeenBy = {};
        unapproved.taxSeenDt = {};
        unapproved.invAddress = "Unit 4\r\nMill Lane\r\nBath\r\nBA1 1AA";
        add(pc.db(), BVTSUPP, unapproved);
        add(pc.db(), BVTSUPP, compliantSupplier("CORD", "CORDWELL ROOFING"));
        add(pc.db(), BVTSUPP, compliantSupplier("DUNN", "DUNN SCAFFOLDING"));
        // VBAD gives CORD a red card and POOR gives DUNN a yellow one.
        addNarrative(pc.db(), "CORD", "VBAD", Date(2026, 4, 1));
        addNarrative(pc.db(), "DUNN", "POOR", Date(2026, 3, 17));
        // Six links are more than the trade boxes can show, so 50 and 60 exist only in the table.
        for (const char* code : {" 10", " 20", " 30", " 40", " 50", " 60"})
            add(pc.db(), BVTSTRA, {.trade = code, .supplier = "CORD"});
        // This contract gives CORD its B rating and is also what keeps it from being deleted.
        add(pc.db(), BVTCONT,
            {.code = number(1),
             .contractNo = "1001/SC/1/42",
             .supplier = "CORD",
             .hsRate = "B",
             .hsDate = Date(2026, 5, 1)});
    }

    // Reads the links from the table and not from the boxes, so it also sees those the form does
    // not show. The padding is trimmed, the order is kept.
    QStringList tradesOf(const QString& code) const
    {
        QStringList trades;
        for (const auto& link : suppliers::tradeLinks.of(pc.db(), code))
            trades << link.trade.trimmed();
        return trades;
    }

    Workstation pc{{.nameRef = "ANN", .signatory = true}};
};

TEST_F(SupplierRegister, RowsShowColoursCardsAndRatings)
{
    Driver user([&] { suppliers::runSuppliers(pc.context); });
    GridSteps grid(user);
    EXPECT_EQ(grid.column("Ref."), QStringList({"ACME", "BOLT", "CORD", "DUNN"}));
    EXPECT_EQ(grid.column("Card"), QStringList({"", "", "red_card", "yellow_card"}));
    // Bath is the third of BOLT's four address lines, the one before the postcode.
    EXPECT_EQ(grid.column("Post Town"), QStringList({"Bristol", "Bath", "Bristol", "Bristol"}));
    EXPECT_EQ(grid.column("H&S Rating"), QStringList({"", "", "B", ""}));
    grid.select("ACME");
    EXPECT_EQ(grid.colour("Description"), QColor(rgbOf(RowColor::yellow)));
    grid.select("BOLT");
    EXPECT_EQ(grid.colour("Description"), QColor(rgbOf(RowColor::red)));
    EXPECT_EQ(user.value("Approval Status"), "Not Approved");
    user.press(Qt::ALT | Qt::Key_F);
    EXPECT_EQ(user.focused(), "Find (by Ref.)");
    // Small letters find the code too, and the first two are enough to land on CORD.
    user.type("Find (by Ref.)", "co");
    EXPECT_EQ(grid.cell("Ref."), "CORD");
    // The row colour does not follow the card: CORD has a red card and is still white, since it is
    // approved and sent.
    EXPECT_EQ(grid.colour("Description"), QColor(rgbOf(RowColor::white)));
    EXPECT_EQ(user.value("Approval Status"), "Approved By: ANN 05/01/2026");
    // The star on the button tells that there are narratives to read.
    EXPECT_TRUE(user.has("*Narratives"));
    // Opened for browsing, the register offers no way to pick; that button belongs to the pickers.
    EXPECT_FALSE(user.has("Select Supplier"));
    EXPECT_FALSE(user.has("CopyCostCodes"));
    // A click in the grid cell writes the flag straight to the supplier, without the edit form.
    grid.click("Pref Tend");
    EXPECT_TRUE(pc.db()[BVTSUPP].by(&Supplier::code).find(Text<10>("CORD"))->prefTend);
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

TEST_F(SupplierRegister, RatingsGivenAtAnotherDeskShowAtTheUsersNextStep)
{
    Driver user([&] { suppliers::runSuppliers(pc.context); });
    GridSteps grid(user);
    EXPECT_EQ(grid.column("H&S Rating"), QStringList({"", "", "B", ""}));
    // A second connection to the same database file stands for the other desk, so the open form is
    // not told of the change.
    Database elsewhere(pc.db().path());
    // CORD has a B from 1 May; an A dated 1 June is later and takes its place.
    add(elsewhere, BVTCONT, {.code = number(2), .supplier = "CORD", .hsRate = "A", .hsDate = Date(2026, 6, 1)});
    add(elsewhere, BVTCONT, {.code = number(3), .supplier = "DUNN", .hsRate = "C", .hsDate = Date(2026, 6, 1)});
    // Moving to another row is the step at which the ratings are read again, and it brings CORD up
    // to date as well, not just the row moved to.
    grid.select("DUNN");
    EXPECT_EQ(grid.column("H&S Rating"), QStringList({"", "", "A", "C"}));
}

TEST_F(SupplierRegister, ItsGridsShowEveryColumnOnTheSmallestScreen)
{
    // The forms are only opened and measured, so what the pickers return is dropped.
    expectEachFitsSmallScreen({
        [&] { suppliers::runSuppliers(pc.context); },
        [&] { suppliers::pickSupplier(pc.context, {.startAt = Text<10>("?")}); },
        [&] { suppliers::selSupplierByTrade(pc.context); },
        [&] { suppliers::addSupplierDetails(pc.context); },
        [&] { suppliers::supplierDetails(pc.context, {.supplier = "CORD"}); },
    });
}

TEST_F(SupplierRegister, EveryPickerStandsItsChoiceOnTheRightBesideItsCloseButton)
{
    // The searches that also browse and print close with Close, the plain pickers with Quit.
    for (const auto& [open, close] : std::vector<std::pair<std::function<void()>, QString>>{
             {[&] { suppliers::pickSupplier(pc.context, {.startAt = Text<10>("ACME")}); }, "Quit"},
             {[&] { suppliers::selSupplier(pc.context, " 10", {}, suppliers::TradeSearch::linksOnly); }, "Quit"},
             {[&] { suppliers::selSupplierByTrade(pc.context); }, "Close"},
         }) {
        // The plain function type lets pickers with different results share one list; the caption
        // in the message tells which of them failed.
        Driver user(open);
        EXPECT_TRUE(user.standsJustBefore("Select Supplier", close)) << user.caption().toStdString();
        user.press(Qt::Key_Escape);
        user.expectFinished();
    }
}

TEST_F(SupplierRegister, TradeBoxesKeepTheLinksBeyondThoseShown)
{
    Driver user([&] { suppliers::runSuppliers(pc.context); });
    GridSteps grid(user);
    grid.select("CORD");
    EXPECT_EQ(user.value("Trade 4"), "40");
    // Passing through a box without a change must leave the six links as they are, including the
    // two not shown.
    user.click("Trade 1");
    user.press(Qt::Key_Tab);
    EXPECT_EQ(tradesOf("CORD"), QStringList({"10", "20", "30", "40", "50", "60"}));
    // Clearing box 2 removes 20 and box 3 turns 30 into 42. The boxes keep their places after
    // that, although the table sorts its links.
    user.type("Trade 2", "");
    user.fill("Trade 3", "42");
    EXPECT_EQ(tradesOf("CORD"), QStringList({"10", "40", "42", "50", "60"}));
    EXPECT_EQ(user.value("Trade 3 Description"), "Groundworks");
    // Box 4 still holds 40, so 40 is the link replaced. Had the boxes been refilled in order, it
    // would have been 50.
    user.type("Trade 4", "7");
    user.press(Qt::Key_Tab);
    EXPECT_EQ(user.value("Trade 4"), "7");
    // 7 comes ahead of 10, which it would not if the bare digits were compared as text.
    EXPECT_EQ(tradesOf("CORD"), QStringList({"7", "10", "42", "50", "60"}));
    // A trade is a letter or digit and then digits: the letter typed after the first is refused.
    user.type("Trade 1", "xy9");
    EXPECT_EQ(user.value("Trade 1"), "X9");
    user.press(Qt::Key_Tab);
    // X9 takes the place of 10 from box 1, and the hidden 50 and 60 have come through the whole
    // series.
    EXPECT_EQ(tradesOf("CORD"), QStringList({"7", "42", "50", "60", "X9"}));
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

TEST_F(SupplierRegister, ASupplierWithContractsIsNotDeletedAndSaysWhy)
{
    Driver user([&] { suppliers::runSuppliers(pc.context); });
    GridSteps grid(user);
    grid.select("CORD");
    user.click("Delete");
    // The contracts are looked at after the user has confirmed, so both suppliers ask the same
    // question first and CORD is refused afterwards.
    user.expectMessage("Delete Company", "Yes");
    EXPECT_EQ(user.expectMessage("contracts or orders are let to it"), "Delete");
    // DUNN has a narrative but no contract; a narrative alone does not prevent deletion.
    grid.select("DUNN");
    user.click("Delete");
    user.expectMessage("Delete Company", "Yes");
    EXPECT_EQ(grid.column("Ref."), QStringList({"ACME", "BOLT", "CORD"}));
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

TEST_F(SupplierRegister, AClerkSeesNeitherApprovalNorRestrictedFields)
{
    // BEN has no rights at all here: he may open and save the edit form, but not add or approve.
    pc.logIn({.nameRef = "BEN"});
    Driver user([&] { suppliers::runSuppliers(pc.context); });
    EXPECT_FALSE(user.has("Mark 'Approved By Dir.'"));
    EXPECT_FALSE(user.isEnabled("Add"));
    GridSteps(user).select("BOLT");
    user.click("Edit");
    user.expectForm("Editting Supplier Details");
    user.type("Contact", "Sam Hill");
    user.click("Tax / Insurance Details");
    // A restricted field is shown but locked.
    EXPECT_FALSE(user.isEnabled("Insurance (Public Limit)"));
    EXPECT_EQ(user.value("Insurance (Public Limit)"), "Zurich, 10m");
    user.click("ISO / H & S / Competency");
    user.choose("QA Status", "OT");
    user.click("Save");
    user.expectForm("Suppliers");
    const auto bolt = pc.db()[BVTSUPP].by(&Supplier::code).find(Text<10>("BOLT")).value();
    EXPECT_EQ(bolt.contact, "Sam Hill");
    // Saving must carry the locked value through unchanged, not write it back empty.
    EXPECT_EQ(bolt.insurance, "Zurich, 10m");
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

// The code alone stays white with the focus; the e-mail list is selected on entry like every other box.
TEST_F(SupplierRegister, TheCodeStaysWhiteWithTheFocus)
{
    // Takes the background from a rendered picture of the box, four pixels in from the right edge
    // at half height, where a short text on the left does not reach.
    const auto fill = [](QWidget& box) {
        const QImage image = box.grab().toImage();
        return image.pixelColor(image.width() - 4, image.height() / 2);
    };
    Driver adding([&] { suppliers::addSupplierDetails(pc.context); });
    EXPECT_EQ(adding.focused(), "Ref. Code");
    EXPECT_EQ(fill(adding.widget("Ref. Code")), paper::entry);
    adding.type("E-Mail", "a@x.example");
    // Typing leaves nothing selected, so the box is left and entered again with Tab to see the
    // selection made on entry.
    adding.click("Fax. No.");
    adding.press(Qt::Key_Tab);
    EXPECT_EQ(adding.focused(), "E-Mail");
    EXPECT_EQ(qobject_cast<QLineEdit*>(&adding.widget("E-Mail"))->selectedText(), "a@x.example");
    EXPECT_EQ(fill(adding.widget("E-Mail")), paper::focused);
    adding.press(Qt::Key_Escape);
    adding.expectFinished();
}

TEST_F(SupplierRegister, TheEditFormShowsALegacyStatusBlankAndKnowsAVanishedSupplier)
{
    // OK is no longer among the choices for this status. The box therefore shows blank, and the
    // form cannot be saved until a present one is chosen.
    const auto acme = pc.db()[BVTSUPP].by(&Supplier::code).find(Text<10>("ACME")).value();
    change(pc.db(), acme, [](Supplier& row) { row.qaStatus = "OK"; });
    Driver user([&] { suppliers::editSupplierDetails(pc.context, "ACME"); });
    user.click("ISO / H & S / Competency");
    EXPECT_EQ(user.value("QA Status"), "");
    user.click("Save");
    EXPECT_EQ(user.expectMessage("You Must Complete the Supplier QA Status"), "Problem");
    user.choose("QA Status", "CA");
    // The row goes while the form is open, so the save has nothing to write to. It must say so and
    // keep the form open.
    erase(pc.db(), pc.db()[BVTSUPP].by(&Supplier::code).find(Text<10>("ACME")).value());
    user.click("Save");
    EXPECT_EQ(user.expectMessage("Company Details Have Vanished!"), "Error");
    user.press(Qt::Key_Escape);
    user.expectFinished();

    // An unknown code opens the form with an empty reference, and it is the save that refuses.
    Driver missing([&] { suppliers::editSupplierDetails(pc.context, "NOBODY"); });
    missing.click("Save");
    EXPECT_EQ(missing.expectMessage("Company Ref. Must Be Entered"), "Error");
    missing.press(Qt::Key_Escape);
    missing.expectFinished();
}

TEST_F(SupplierRegister, TheDetailsCheckBlocksARedCardAndAsksAboutAContractAlreadyLet)
{
    // Starts as true so that the false checked below must have come from the call.
    bool accepted = true;
    Driver red([&] { accepted = suppliers::supplierDetails(pc.context, {.supplier = "CORD"}); });
    EXPECT_FALSE(red.isEnabled("Accept Supplier"));
    EXPECT_TRUE(red.has("*Narratives*"));
    red.press(Qt::Key_Escape);
    red.expectFinished();
    EXPECT_FALSE(accepted);

    // Contract 2 on project 1001 is already DUNN's. The check for contract 3 on the same project
    // has to point that out.
    add(pc.db(), BVTCONT, {.code = number(2), .projectNo = number(1001), .supplier = "DUNN"});
    Driver let([&] {
        accepted = suppliers::supplierDetails(
            pc.context, {.supplier = "DUNN", .projectNo = number(1001), .contractCode = number(3)});
    });
    EXPECT_TRUE(let.sees("One or more contracts/orders have ALREADY been let to DUNN"));
    let.click("Accept Supplier");
    // DUNN's yellow card does not block it but asks first. No goes back to the form, and Yes
    // accepts and ends the call.
    let.expectMessage("There is an Important Comment about this supplier", "No");
    let.click("Accept Supplier");
    let.expectMessage("There is an Important Comment about this supplier", "Yes");
    let.expectFinished();
    EXPECT_TRUE(accepted);

    // Here the contract being checked is 2 itself, already let to DUNN, and accepting goes through
    // without the question.
    Driver own([&] {
        accepted = suppliers::supplierDetails(
            pc.context, {.supplier = "DUNN", .projectNo = number(1001), .contractCode = number(2)});
    });
    own.choose("'Default' Cost Code", "10");
    own.click("Save Cost Code");
    own.click("Accept Supplier");
    own.expectFinished();
    // The 10 chosen is stored with its leading space, as in the cost code table.
    EXPECT_EQ(pc.db()[BVTSUPP].by(&Supplier::code).find(Text<10>("DUNN"))->costCode, " 10");
}

TEST_F(SupplierRegister, UnderARedCardOnlyASignatoryWithThePasswordTouchesNarratives)
{
    setNotesByRef(pc.db(), parameter::valueAndNarrativeMail, "alerts@firm.example");
    // A super user is still no signatory, so both deleting and adding are refused before a
    // password comes into it.
    pc.logIn({.nameRef = "BEN", .superUser = true});
    Driver clerk([&] { suppliers::runNarratives(pc.context, suppliers::PartyType::supplier, "CORD"); });
    clerk.click("Delete Comment");
    EXPECT_EQ(clerk.expectMessage("You will need signatory authority to delete a comment to a 'red carded' "
                                  "supplier/vendor"),
              "Problem");
    clerk.click("Add Comment");
    clerk.expectMessage("You will need signatory authority to add a comment");
    clerk.press(Qt::Key_Escape);
    clerk.expectFinished();

    pc.logIn({.nameRef = "ANN", .signatory = true});
    Driver signatory([&] { suppliers::runNarratives(pc.context, suppliers::PartyType::supplier, "CORD"); });
    // For a signatory the password stands between the click and the change.
    signatory.click("Delete Comment");
    signatory.type("Password", "SECRET");
    signatory.click("Ok");
    signatory.expectForm("Narratives");
    const auto narratives = suppliers::narrativesOf(pc.db(), {suppliers::PartyType::supplier, "CORD"});
    // CORD had one narrative and still has one: rescinding a red card leaves a narrative with
    // status OK in place of an empty list. The count is asserted first because the next line reads
    // index 0.
    ASSERT_EQ(narratives.size(), 1U);
    EXPECT_EQ(narratives[0].nStatus, "OK");
    ASSERT_EQ(pc.mailer.sent.size(), 1U);
    // The mail carries the date of the narrative, 1 April, and not the day on which the card was
    // rescinded.
    EXPECT_EQ(pc.mailer.sent[0].mail.subject,
              "(OK) Rescinded Red Card for Supplier : CORD Status Now By ANN on 01/04/2026 at 09:00:00");
    signatory.press(Qt::Key_Escape);
    signatory.expectFinished();
}

TEST_F(SupplierRegister, AMergeAsksTwiceAndARowGoneMeanwhileReportsNoSuccess)
{
    Driver user([&] { suppliers::runSuppliers(pc.context); });
    GridSteps grid(user);
    grid.select("DUNN");
    user.click("Change Supplier Reference");
    // The form opens with the present reference filled in, so confirming at once is refused as no
    // change.
    user.click("Change Supplier Reference");
    EXPECT_EQ(user.expectMessage("New Supplier Ref. Needs to be Different to the Old One"), "Error");
    user.type("New Supplier Ref.", "");
    user.click("Change Supplier Reference");
    EXPECT_EQ(user.expectMessage("A New Supplier Ref. Must Be Entered"), "Error");
    // ACME exists already, so this is no rename but a merge of DUNN into it. It has to be
    // confirmed twice.
    user.type("New Supplier Ref.", "acme");
    user.click("Change Supplier Reference");
    user.expectMessage("Do you want to Merge them together?", "Yes");
    // No at the second question must leave both suppliers as they were, hence still four rows.
    user.expectMessage("Merge Suppliers?", "No");
    user.expectForm("Changing Supplier Reference");
    EXPECT_EQ(pc.db()[BVTSUPP].count(), 4U);
    user.click("Change Supplier Reference");
    user.expectMessage("Do you want to Merge them together?", "Yes");
    EXPECT_EQ(user.expectMessage("Merge Suppliers?", "Yes"), "Are You Sure");
    EXPECT_EQ(user.expectMessage("Suppliers Merged"), "Done");
    EXPECT_EQ(grid.cell("Ref."), "ACME");
    // ACME had no card before. The yellow one came over with DUNN's narrative, which shows that
    // the merge moves the rows tied to the old code.
    EXPECT_EQ(grid.cell("Card"), "yellow_card");
    EXPECT_EQ(pc.db()[BVTSUPP].count(), 3U);

    grid.select("BOLT");
    // The register still shows BOLT although its row is gone, as when another user deletes it.
    erase(pc.db(), pc.db()[BVTSUPP].by(&Supplier::code).find(Text<10>("BOLT")).value());
    user.click("Mark 'Approved By Dir.'");
    user.type("Password", "SECRET");
    user.click("Ok");
    // The loss is noticed after the password, when the approval is written, and takes the place of
    // the usual success message.
    EXPECT_EQ(user.expectMessage("This supplier has been deleted by another user."), "Problem");
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

TEST(EmptySupplierRegister, ARowsButtonsDoNothingWithoutARow)
{
    // Stands on its own workstation with nothing added, as the fixture would fill the register.
    Workstation pc{{.nameRef = "ANN", .signatory = true}};
    Driver user([&] { suppliers::runSuppliers(pc.context); });
    for (const char* button : {"Edit", "Delete", "Mark 'Approved By Dir.'", "Change Supplier Reference",
                               "Supplier H & S Record", "Narratives"}) {
        user.click(button);
        // Still being on the register proves that the click opened neither a form nor a message.
        user.expectForm("Suppliers");
    }
    user.type("Trade 1", "42");
    user.press(Qt::Key_Tab);
    // A trade typed with no supplier to tie it to must not leave a link behind.
    EXPECT_EQ(pc.db()[BVTSTRA].count(), 0U);
    user.press(Qt::Key_Escape);
    user.expectFinished();

    std::optional<Text<10>> picked;
    Driver picker([&] { picked = suppliers::pickSupplier(pc.context, {.startAt = Text<10>("?")}); });
    // With no row to pick, the button must keep the picker open and not return an empty code as a
    // choice.
    picker.click("Select Supplier");
    picker.expectForm("Suppliers");
    picker.press(Qt::Key_Escape);
    picker.expectFinished();
    EXPECT_FALSE(picked);
}

} // namespace
} // namespace borvantis::test
