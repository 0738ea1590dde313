/*
 * Drives the vendor register, the details form, the order-time check, the pickers and the print
 * menu the way a user would, then reads the tables back to see what was written. A Driver runs the
 * form opened by the function it is given, and GridSteps reads and moves that form's grid. The
 * fixture's workstation supplies the database, the logged-in user and a desktop that records
 * opened files. A form's result lands in a captured variable, so the tests close the form and call
 * expectFinished before they look at it.
 */
#include "common/colours.h"
#include "platform/forms/theme.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "support/forms/small_screen.h"
#include "support/os/run_program.h"
#include "support/values/checkout.h"
#include "support/vendors/vendors.h"
#include "tables/orders.h"
#include "vendors/forms/prn_vend.h"
#include "vendors/forms/vendor_details.h"
#include "vendors/forms/vendor_form.h"
#include "vendors/forms/vendor_pickers.h"
#include "vendors/forms/vendors.h"
#include "vendors/rules/vendor_writes.h"

#include <QFileInfo>
#include <QLineEdit>

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

class VendorForms : public testing::Test {
protected:
    // Three vendors cover the standings: ALDER is both preferred and barred, JEWSON is neither,
    // KILN is preferred only. The tests rely on their code order and on the count of 3, so a
    // vendor added here changes expected values below.
    VendorForms()
    {
        for (const auto& [code, descrip] : {std::pair{"  1", "Timber"},
                                            {"  2", "Sand"},
                                            {"  3", "Cement"},
                                            {"  4", "Blocks"},
                                            {"  5", "Lintels"},
                                            {"  6", "Skips"}})
            add(pc.db(), BVTMATL, {.code = code, .descrip = descrip});
        Vendor preferred = reviewedVendor("ALDER", "ALDER & CO");
        preferred.preferred = true;
        preferred.nrb = true;
        add(pc.db(), BVTVEND, preferred);
        add(pc.db(), BVTVEND, reviewedVendor("JEWSON", "JEWSON LTD"));
        Vendor star = reviewedVendor("KILN", "KILN BRICKS");
        star.preferred = true;
        add(pc.db(), BVTVEND, star);
        // JEWSON alone has links, one to each category, so that a link lost or gained shows in
        // materialsOf.
        for (const char* code : {"  1", "  2", "  3", "  4", "  5", "  6"})
            add(pc.db(), BVTVMAT, {.material = code, .vendor = "JEWSON"});
    }

    // Takes the row as present, so it suits codes known to exist. The row is looked up afresh on
    // each call, which lets a test see what a form has just written.
    Stored<Vendor> stored(const QString& code) const
    {
        return pc.db()[BVTVEND].by(&Vendor::code).find(Text<10>(code)).value();
    }

    // Trims the padding, so a stored "  1" reads as "1".
    QStringList materialsOf(const QString& code) const
    {
        QStringList codes;
        for (const auto& link : vendors::materialLinks.of(pc.db(), code))
            codes << link.material.trimmed();
        return codes;
    }

    // A signatory is logged in from the start; tests of other rights call pc.logIn before they
    // open the form.
    Workstation pc{{.nameRef = "ANN", .signatory = true}};
};

TEST_F(VendorForms, RowsShowTheirStandingAndOnlyPrefVendIsTicked)
{
    Driver user([&] { vendors::runVendors(pc.context); });
    GridSteps grid(user);
    EXPECT_FALSE(user.has("Select Vendor"));
    // Rows run in code order: ALDER, JEWSON, KILN. ALDER is preferred as well as barred, and the
    // cross wins over the star.
    EXPECT_EQ(grid.column("DNU"), QStringList({"cross", "", "star"}));
    // The colour read is that of the current row, here the barred ALDER.
    EXPECT_EQ(grid.colour("Ref."), QColor(rgbOf(RowColor::red)));
    grid.select("KILN");
    EXPECT_EQ(grid.colour("Ref."), QColor(rgbOf(RowColor::green)));
    // Preferred cannot be changed in the grid, whereas a click on Pref Vend reaches the table at
    // once, with no save step.
    EXPECT_FALSE(grid.isEditable("Preferred"));
    grid.click("Pref Vend");
    EXPECT_TRUE(stored("KILN").prefVend);
    // In register mode a double click chooses nothing.
    grid.doubleClick("Ref.");
    user.expectForm("Vendors");
    // Lower case finds JEWSON too. "ZZ" matches no code, and the grid then stays on the row it
    // had.
    user.type("Find (by Ref.)", "je");
    EXPECT_EQ(grid.cell("Ref."), "JEWSON");
    user.type("Find (by Ref.)", "ZZ");
    EXPECT_EQ(grid.cell("Ref."), "JEWSON");
    // Eleven characters go into a box that holds ten: the x is dropped and the rest is put in
    // capitals.
    user.type("Find (by Ref.)", "jewson1234x");
    EXPECT_EQ(user.value("Find (by Ref.)"), "JEWSON1234");
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

TEST_F(VendorForms, ItsGridsShowEveryColumnOnTheSmallestScreen)
{
    expectEachFitsSmallScreen({
        [&] { vendors::runVendors(pc.context); },
        [&] { vendors::pickVendor(pc.context, "?"); },
        [&] { vendors::selVendorByMatl(pc.context); },
        [&] { vendors::addVendorDetails(pc.context); },
        [&] { vendors::vendorDetails(pc.context, Text<10>("JEWSON")); },
    });
}

TEST_F(VendorForms, MaterialSlotsKeepTheLinksBeyondThoseShown)
{
    Driver user([&] { vendors::runVendors(pc.context); });
    GridSteps grid(user);
    grid.select("JEWSON");
    EXPECT_EQ(user.value("Material 4 Description"), "Blocks");
    // Entering a slot and leaving it unchanged must not rebuild the list from the slots on screen,
    // or links without a slot would be lost.
    user.click("Material 1");
    user.press(Qt::Key_Tab);
    EXPECT_EQ(materialsOf("JEWSON"), QStringList({"1", "2", "3", "4", "5", "6"}));
    // Emptying a slot removes that one link: 1 to 6 becomes 1, 3, 4, 5, 6.
    user.type("Material 2", "");
    user.press(Qt::Key_Tab);
    EXPECT_EQ(materialsOf("JEWSON"), QStringList({"1", "3", "4", "5", "6"}));
    // The search beside a slot puts the category chosen into it.
    user.clickBeside("Material 2");
    user.expectForm("Materials / Plant");
    GridSteps(user).select("Sand");
    user.click("Select Material / Plant");
    user.expectForm("Vendors");
    user.press(Qt::Key_Tab);
    EXPECT_EQ(user.value("Material 2 Description"), "Sand");
    // The link put back comes second again, in code order, not at the end.
    EXPECT_EQ(materialsOf("JEWSON"), QStringList({"1", "2", "3", "4", "5", "6"}));
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

TEST_F(VendorForms, DeletingAsksAndLeavesTheLinks)
{
    Driver user([&] { vendors::runVendors(pc.context); });
    GridSteps grid(user);
    grid.select("JEWSON");
    user.click("Delete");
    user.expectMessage("Delete Company", "No");
    // Answering No must have left the row in place, since this second Delete has to ask about it
    // again.
    user.click("Delete");
    EXPECT_EQ(user.expectMessage("Delete Company", "Yes"), "Delete");
    EXPECT_EQ(grid.column("Ref."), QStringList({"ALDER", "KILN"}));
    // The six links outlive the vendor row, so code that walks links has to cope with a vendor
    // that is not found.
    EXPECT_EQ(materialsOf("JEWSON").size(), 6);
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

TEST_F(VendorForms, TheFormReportsTheFirstMissingFieldThenTheCode)
{
    std::optional<Text<10>> added;
    Driver user([&] { added = vendors::addVendorDetails(pc.context); });
    // The description holds thirty characters, so the text stops at "CHA", inside its last word.
    user.type("Description", "a name of more than thirty characters");
    EXPECT_EQ(user.value("Description"), "A NAME OF MORE THAN THIRTY CHA");
    // Five addresses parted by "or", "OR", a slash, blanks and a semicolon. Each separator turns
    // into one comma, the leading blank goes, and the closing semicolon leaves a comma at the end.
    user.type("E-Mail", " a@x.example or b@x.example OR c@x.example/d@x.example  e@x.example;");
    user.click("Other Details");
    // Save is pressed on the other page, so the form has to turn back to the address page to focus
    // the missing field.
    user.click("Save");
    // One press gives two messages in a fixed order: the first incomplete field, then the missing
    // code. Once address and telephone are filled, the first message moves on to the contact while
    // the second stays.
    EXPECT_EQ(user.expectMessage("You Must Complete the Accounts / H.O. Address"), "Problem");
    EXPECT_EQ(user.expectMessage("Company Ref. Must Be Entered"), "Error");
    EXPECT_EQ(user.focused(), "Accounts / H.O. Address");
    EXPECT_EQ(user.value("E-Mail"), "a@x.example,b@x.example,c@x.example,d@x.example,e@x.example,");
    user.type("Accounts / H.O. Address", "1 Road");
    user.type("Telephone", "0117");
    user.click("Save");
    EXPECT_EQ(user.expectMessage("You Must Complete a contact"), "Problem");
    EXPECT_EQ(user.expectMessage("Company Ref. Must Be Entered"), "Error");
    EXPECT_EQ(user.focused(), "Contact");
    user.press(Qt::Key_Escape);
    user.expectFinished();
    EXPECT_FALSE(added);
    // Still the fixture's three rows: neither refused save wrote anything.
    EXPECT_EQ(pc.db()[BVTVEND].count(), 3U);
}

// The code stays white with the focus, and the e-mail list keeps its text on entry, so that an address is added to
// it rather than typed over it.
TEST_F(VendorForms, TheCodeStaysWhiteAndTheEMailListIsAddedTo)
{
    // Reads the paper colour from a picture of the box, four pixels in from the right edge and
    // half way down, clear of the frame and of short text at the left. A box 200 pixels wide is
    // read at x 196.
    const auto fill = [](QWidget& box) {
        const QImage image = box.grab().toImage();
        return image.pixelColor(image.width() - 4, image.height() / 2);
    };
    Driver adding([&] { vendors::addVendorDetails(pc.context); });
    EXPECT_EQ(adding.focused(), "Ref. Code");
    EXPECT_EQ(fill(adding.widget("Ref. Code")), paper::entry);
    adding.press(Qt::Key_Tab);
    // The description does take the focus colour, so the white code box is an exception and not a
    // form without focus colours.
    EXPECT_EQ(fill(adding.widget("Description")), paper::focused);
    adding.press(Qt::Key_Escape);
    adding.expectFinished();

    Driver user([&] { vendors::editVendorDetails(pc.context, "KILN"); });
    // Qt selects the whole text of a QLineEdit when Tab brings the focus, so the box is entered by
    // Tab from the one before it.
    user.click("Fax. No.");
    user.press(Qt::Key_Tab);
    EXPECT_EQ(user.focused(), "E-Mail");
    EXPECT_FALSE(qobject_cast<QLineEdit*>(&user.widget("E-Mail"))->hasSelectedText());
    // typeText adds at the cursor, where type would replace what the box holds.
    user.typeText(",b@x.example");
    user.click("Save");
    user.expectFinished();
    EXPECT_EQ(stored("KILN").email.trimmed(), "sales@vendor.example,b@x.example");
}

TEST_F(VendorForms, EditingShowsALegacyStatusBlankAndKnowsAVanishedVendor)
{
    change(pc.db(), stored("JEWSON"), [](Vendor& row) { row.qaStatus = "OK"; });
    // BEN has no signing rights: he sees the preferred tick but cannot alter it, and his save has
    // to keep it as stored.
    pc.logIn({.nameRef = "BEN"});
    Driver user([&] { vendors::editVendorDetails(pc.context, "KILN"); });
    user.expectForm("Editting Vendor Details");
    EXPECT_EQ(user.focused(), "Description");
    user.click("Other Details");
    EXPECT_FALSE(user.isEnabled("Preferred Supplier"));
    EXPECT_TRUE(user.isTicked("Preferred Supplier"));
    user.click("Address & Contacts");
    user.type("Contact", "Jo Hill");
    user.click("Save");
    user.expectFinished();
    EXPECT_EQ(stored("KILN").contact, "Jo Hill");
    EXPECT_TRUE(stored("KILN").preferred);

    Driver legacy([&] { vendors::editVendorDetails(pc.context, "JEWSON"); });
    legacy.click("Other Details");
    EXPECT_EQ(legacy.value("QA Status"), "");
    // The blank status counts as missing, so even an otherwise untouched row cannot be saved until
    // a status is chosen.
    legacy.click("Save");
    EXPECT_EQ(legacy.expectMessage("You Must Complete the QA Status"), "Problem");
    legacy.choose("QA Status", "CA");
    // The row goes while the form is still open, as if deleted at another desk. Save reports it
    // and leaves the form up, hence the Escape.
    erase(pc.db(), stored("JEWSON"));
    legacy.click("Save");
    EXPECT_EQ(legacy.expectMessage("Company Ref. Has Vanished"), "Error");
    legacy.press(Qt::Key_Escape);
    legacy.expectFinished();
}

TEST_F(VendorForms, TheCheckLetsOnlyAnUnbarredVendorWithoutARedCardBeAccepted)
{
    Vendor unassessed = reviewedVendor("NOHS");
    unassessed.hsAssess = false;
    unassessed.preferred = true;
    add(pc.db(), BVTVEND, unassessed);
    // This gives KILN a red card but leaves its row unbarred, so its case tests the card alone.
    addVendorNarrative(pc.db(), "KILN", "VBAD", Date(2026, 6, 1));
    struct Case {
        const char* code;
        bool accepted;
        const char* finding;
    };
    // Text and button are decided apart: KILN reads as preferred yet is refused for its card.
    // NOBODY has no row and can still be accepted, with the missing assessment noted.
    for (const Case& c : {Case{"NOHS", true, "No H&S Assessment has been completed on this Vendor"},
                          Case{"KILN", false, "PREFERRED Vendor"}, Case{"ALDER", false, "Has Been Blocked"},
                          Case{"NOBODY", true, "No H&S Assessment"}}) {
        bool accepted = false;
        Driver user([&] { accepted = vendors::vendorDetails(pc.context, c.code); });
        EXPECT_EQ(user.isEnabled("Accept Vendor"), c.accepted) << c.code;
        EXPECT_THAT(user.value("Findings").toStdString(), testing::HasSubstr(c.finding));
        EXPECT_EQ(user.has("*Narratives*"), QString(c.code) == "KILN");
        // Escape counts as not accepted, even for NOHS and NOBODY, whose Accept button is enabled.
        user.press(Qt::Key_Escape);
        user.expectFinished();
        EXPECT_FALSE(accepted);
    }
    bool accepted = false;
    Driver user([&] { accepted = vendors::vendorDetails(pc.context, "NOHS"); });
    user.click("Accept Vendor");
    user.expectFinished();
    EXPECT_TRUE(accepted);
}

TEST_F(VendorForms, ThePickerStartsWhereItIsToldAndLetsABarredVendorBeChosen)
{
    std::optional<Text<10>> picked;
    // The text is a starting point, not a filter: the grid opens on JEWSON, and ALDER can still be
    // selected in it.
    Driver user([&] { picked = vendors::pickVendor(pc.context, "JE"); });
    EXPECT_EQ(GridSteps(user).cell("Ref."), "JEWSON");
    GridSteps(user).select("ALDER");
    GridSteps(user).doubleClick("Ref.");
    user.expectFinished();
    EXPECT_EQ(picked, Text<10>("ALDER"));

    // Ninety-nine dashes match no code, so the picker opens on the first row. Escape then
    // overwrites the earlier pick with an empty result.
    Driver filler([&] { picked = vendors::pickVendor(pc.context, QString(99, '-')); });
    EXPECT_EQ(GridSteps(filler).cell("Ref."), "ALDER");
    filler.press(Qt::Key_Escape);
    filler.expectFinished();
    EXPECT_FALSE(picked);

    // A double click on the star of a preferred vendor chooses nothing; on a cross, or an empty cell, it chooses.
    Driver byMark([&] { picked = vendors::pickVendor(pc.context, "KILN"); });
    GridSteps(byMark).doubleClick("DNU");
    byMark.expectForm("Vendors");
    GridSteps(byMark).select("ALDER");
    GridSteps(byMark).doubleClick("DNU");
    byMark.expectFinished();
    EXPECT_EQ(picked, Text<10>("ALDER"));

    // The list of a category leaves out the barred vendor, and starts on the first when the given one is absent.
    add(pc.db(), BVTVMAT, {.material = "  1", .vendor = "ALDER"});
    add(pc.db(), BVTVMAT, {.material = "  1", .vendor = "KILN"});
    Driver byCategory([&] { picked = vendors::selVendor(pc.context, "  1", "NOBODY"); });
    // The caption keeps the two stored blanks of the code, hence three spaces after the colon.
    byCategory.expectForm("Approved Vendors with Materials/Plant :   1 - Timber");
    EXPECT_EQ(GridSteps(byCategory).column("Vendor"), QStringList({"JEWSON", "KILN"}));
    EXPECT_EQ(GridSteps(byCategory).cell("Vendor"), "JEWSON");
    byCategory.click("Select Vendor");
    byCategory.expectFinished();
    EXPECT_EQ(picked, Text<10>("JEWSON"));
}

TEST_F(VendorForms, EveryPickerStandsItsChoiceOnTheRightBesideItsCloseButton)
{
    add(pc.db(), BVTVMAT, {.material = "  1", .vendor = "JEWSON"});
    // The searches that also browse and print close with Close, the plain pickers with Quit.
    for (const auto& [open, close] : std::vector<std::pair<std::function<void()>, QString>>{
             {[&] { vendors::pickVendor(pc.context, "JEWSON"); }, "Quit"},
             {[&] { vendors::selVendor(pc.context, "  1", "JEWSON"); }, "Quit"},
             {[&] { vendors::selVendorByMatl(pc.context); }, "Close"},
         }) {
        Driver user(open);
        EXPECT_TRUE(user.standsJustBefore("Select Vendor", close)) << user.caption().toStdString();
        user.press(Qt::Key_Escape);
        user.expectFinished();
    }
}

TEST_F(VendorForms, ThePrintsPreviewEveryVendorAndTheExportWritesTheSums)
{
    add(pc.db(), BVTORDR,
        {.code = "1", .date = Date(2026, 3, 2), .oType = "M", .supplier = "ALDER", .netTotal = Decimal(12)});
    Driver user([&] { vendors::runVendors(pc.context); });
    user.click("Print");
    user.expectForm("Vendor Print Select");
    for (const auto& [button, title] : {std::pair{"Detailed Vendor Register", "Vendors Report"},
                                        {"Full Vendor Register - QA Review", "Vendor Register"}}) {
        user.click(button);
        user.expectForm("Print Preview - " + QString(title));
        user.click("Close");
    }
    user.click("Export Vendor Order Values to Excel");
    user.expectForm("Signatory Password");
    user.type("Password", Workstation::password);
    user.click("Ok");
    user.expectForm("Export Vendor Values to Excel");
    EXPECT_EQ(user.value("Report for Year"), "26");
    // Year 00 empties the box, and the export then runs without a year; the order's value is still
    // listed under 2026.
    user.fill("Report for Year", "00");
    EXPECT_EQ(user.value("Report for Year"), "");
    user.click("Export Vendor Contract Values");
    // An ASSERT, as the lines below index into the list.
    ASSERT_EQ(pc.desktop.opened.size(), 1);
    EXPECT_EQ(QFileInfo(pc.desktop.opened[0]).fileName(), "VENDORValues.xls");
    // A separate script reads the file back, so the writer is not checked against itself. "ALDER"
    // has five blanks after it to fill ten places, and the period is 2026 with twenty blanks.
    EXPECT_EQ(outputOf("/usr/bin/python3", {checkoutPath("tests/data/office/read_sheet.py"), pc.desktop.opened[0]}),
              "BIFF 21\n['VENDOR', 'PERIOD', 'NET']\n['ALDER     ', '2026" + QString(20, ' ') + "', 12.0]\n")
        << "the codes as stored, padding and all";
    // One Escape leaves the export form, the next the print menu under it.
    user.press(Qt::Key_Escape);
    user.press(Qt::Key_Escape);
    user.expectForm("Vendors");
    user.press(Qt::Key_Escape);
    user.expectFinished();

    // CAT is a signatory too, but with buySign set the export button is not offered.
    pc.logIn({.nameRef = "CAT", .signatory = true, .buySign = true});
    Driver buyer([&] { vendors::prnVend(pc.context); });
    EXPECT_FALSE(buyer.has("Export Vendor Order Values to Excel"));
    buyer.press(Qt::Key_Escape);
    buyer.expectFinished();
}

} // namespace
} // namespace borvantis::test

namespace borvantis::test {
namespace {

TEST(EmptyVendorRegister, ARowsButtonsDoNothingWithoutARow)
{
    // Has its own workstation, since the fixture would put vendors in the register.
    Workstation pc{{.nameRef = "ANN", .signatory = true}};
    Driver user([&] { vendors::runVendors(pc.context); });
    for (const char* button : {"Edit", "Delete", "'Do Not Use' Vendor", "Change Vendor Reference", "Narratives"}) {
        user.click(button);
        user.expectForm("Vendors");
    }
    // A slot belongs to the current vendor; with no row, leaving the slot must not write a link
    // that has no vendor.
    user.type("Material 1", "1");
    user.press(Qt::Key_Tab);
    EXPECT_EQ(pc.db()[BVTVMAT].count(), 0U);
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

} // namespace
} // namespace borvantis::test
