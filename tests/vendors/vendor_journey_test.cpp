/*
 * Follows one vendor through its working life on screen: added, linked to materials, barred,
 * rehabilitated, red-carded, turned down by the pickers and renamed. A second test covers the
 * search by material. The first test is one long sequence in which the stages build on the state
 * left by earlier ones, so its blocks cannot be reordered. Forms are opened afresh between stages,
 * and the state passes from one to the next through the workstation's database.
 */
#include "common/colours.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "support/suppliers/party_steps.h"
#include "tables/orders.h"
#include "tables/parameters.h"
#include "vendors/forms/vendor_details.h"
#include "vendors/forms/vendor_pickers.h"
#include "vendors/forms/vendors.h"
#include "vendors/rules/vendor_writes.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

class VendorJourney : public testing::Test {
protected:
    // The order and the order type name JEWSON before any such vendor exists, ready for the rename
    // to show that both follow the new code. The last line sets the address that the red card's
    // mail goes to.
    VendorJourney()
    {
        for (const auto& [code, descrip] : {std::pair{"  1", "Timber"}, {" 12", "Aggregates"}, {"123", "Concrete"}})
            add(pc.db(), BVTMATL, {.code = code, .descrip = descrip});
        add(pc.db(), BVTOTYP, {.code = "P", .descrip = "Plant Hire", .rental = true, .supplier = "JEWSON"});
        add(pc.db(), BVTORDR, {.code = "         1", .orderNo = "P/1", .oType = "P", .supplier = "JEWSON"});
        setNotesByRef(pc.db(), parameter::valueAndNarrativeMail, "alerts@firm.example");
    }

    // Keeps the padding, so that a typed "1" is seen to be stored as "  1".
    QStringList materialsOf(const QString& code) const
    {
        QStringList codes;
        for (const auto& link : vendors::materialLinks.of(pc.db(), code))
            codes << link.material.str();
        return codes;
    }

    // To be called right after the click that needs authority, as it expects the password box to
    // be on top already.
    void givePassword(Driver& user)
    {
        user.expectForm("Signatory Password");
        user.type("Password", Workstation::password);
        user.click("Ok");
    }

    // Starts from the register and ends on it, with JEWSON added.
    void addJewson(Driver& user)
    {
        startAddingParty(user, "Adding Vendor Details",
                         {.code = "jewson",
                          .name = "Jewson Ltd",
                          .address = "1 Yard Road\nKeynsham\nBS31 1AA",
                          .contact = "Sam Hall",
                          .telephone = "0117 496 0100",
                          .email = "sales@jewson.example; yard@jewson.example"});
        // The details given so far carry no review, so the form complains; the steps below supply
        // reviewer, date and status before Save is pressed.
        EXPECT_EQ(user.expectMessage("You Must Complete the QA Review By"), "Problem");
        user.click("Address & Contacts");
        // The semicolon and the blank after it have become a single comma.
        EXPECT_EQ(user.value("E-Mail"), "sales@jewson.example,yard@jewson.example");
        user.click("Other Details");
        user.choose("QA Reviewed by", "ANN");
        user.type("Date Reviewed", "01/06/2026");
        user.choose("QA Status", "OT");
        user.tick("H&S Assessement Completed");
        user.click("Save");
        user.expectForm("Vendors");
    }

    Workstation pc{{.nameRef = "ANN", .signatory = true}};
};

TEST_F(VendorJourney, AddBarRedCardRefuseRenameAndTheLinksFollow)
{
    Driver user([&] { vendors::runVendors(pc.context); });
    GridSteps grid(user);
    addJewson(user);
    EXPECT_EQ(grid.cell("Ref."), "JEWSON");
    // The town is drawn from the address: here the middle line, between the road and the postcode.
    EXPECT_EQ(grid.cell("Post Town"), "Keynsham");

    user.type("Material 1", "1");
    user.type("Material 2", "123");
    // Tab leaves the second slot, as typing in it had left the first; both links are checked only
    // after that.
    user.press(Qt::Key_Tab);
    EXPECT_EQ(user.value("Material 1 Description"), "Timber");
    EXPECT_EQ(materialsOf("JEWSON"), QStringList({"  1", "123"}));

    // Barred behind the password: red, and refused by the check of an order.
    user.click("'Do Not Use' Vendor");
    givePassword(user);
    EXPECT_EQ(user.expectMessage("Vendor 'Do Not Use' Set"), "Do Not Use");
    EXPECT_EQ(grid.cell("DNU"), "cross");
    EXPECT_EQ(grid.colour("Description"), QColor(rgbOf(RowColor::red)));
    // The button's caption turns with the mark, and the later stage has to click it under this new
    // name.
    EXPECT_TRUE(user.has("'Rehabilitate' Vendor"));
    user.press(Qt::Key_Escape);
    user.expectFinished();

    // The result is dropped, because the disabled button and the findings are what is tested here.
    Driver order([&] { (void)vendors::vendorDetails(pc.context, "JEWSON"); });
    EXPECT_FALSE(order.isEnabled("Accept Vendor"));
    EXPECT_THAT(order.value("Findings").toStdString(), testing::HasSubstr("** This Vendor Has Been Blocked ***"));
    order.click("Reject Vendor");
    order.expectFinished();

    // Rehabilitated, then red-carded through its narratives: the mail goes out.
    Driver again([&] { vendors::runVendors(pc.context); });
    GridSteps registerGrid(again);
    again.click("'Rehabilitate' Vendor");
    givePassword(again);
    EXPECT_EQ(again.expectMessage("Vendor 'rehabilitated'"), "Rehabilitated");
    again.click("Narratives");
    again.expectForm("Narratives");
    again.click("Add Comment");
    again.choose("General Status", "'Red Carded'");
    again.type("Narrative", "Delivered the wrong grade twice.");
    again.click("Save Comment");
    again.expectNotice("Sending Emails to :\nalerts@firm.example");
    again.expectForm("Narratives");
    // An ASSERT, since the next line reads the first mail.
    ASSERT_EQ(pc.mailer.sent.size(), 1U);
    EXPECT_THAT(pc.mailer.sent[0].mail.subject.toStdString(), testing::HasSubstr("Vendor : JEWSON"));
    again.click("Close");
    EXPECT_EQ(registerGrid.cell("Card"), "red_card");
    // The caption gains a star once the vendor has a narrative.
    EXPECT_TRUE(again.has("*Narratives"));
    again.press(Qt::Key_Escape);
    again.expectFinished();

    // Neither picker lets it be chosen.
    std::optional<Text<10>> picked;
    // "JEW" opens the picker on JEWSON, so the click is aimed at the red-carded row. The form
    // staying up shows that the choice was turned down, where a vendor that is merely barred can
    // be picked.
    Driver picker([&] { picked = vendors::pickVendor(pc.context, "JEW"); });
    picker.click("Select Vendor");
    picker.expectForm("Vendors");
    picker.press(Qt::Key_Escape);
    picker.expectFinished();
    EXPECT_FALSE(picked);

    // This pick has two steps, a category and then its vendors. One Escape in the second step ends
    // the whole pick and does not go back to the first.
    Driver byMaterial([&] { picked = vendors::pickVendorByMaterial(pc.context); });
    GridSteps(byMaterial).select("Concrete");
    byMaterial.click("Select Material / Plant");
    byMaterial.expectForm("Approved Vendors with Materials/Plant : 123 - Concrete");
    GridSteps(byMaterial).doubleClick("Vendor");
    byMaterial.expectForm("SelVendor");
    byMaterial.press(Qt::Key_Escape);
    byMaterial.expectFinished();
    EXPECT_FALSE(picked);

    // Renamed: its card, materials, orders and the order type that names it follow.
    Driver rename([&] { vendors::runVendors(pc.context); });
    GridSteps renamed(rename);
    rename.click("Change Vendor Reference");
    givePassword(rename);
    rename.expectForm("Changing Vendor Reference");
    // Typed in small letters; the code is stored as JEWSONS.
    rename.type("New Vendor Ref.", "jewsons");
    rename.click("Change Vendor Reference");
    rename.expectMessage("Change Vendor Ref.", "Yes");
    EXPECT_EQ(rename.expectMessage("Vendor Reference Changed"), "Done");
    rename.expectForm("Vendors");
    // The register stands on the renamed row without being reopened, with its card and materials
    // found under the new code.
    EXPECT_EQ(renamed.cell("Ref."), "JEWSONS");
    EXPECT_EQ(renamed.cell("Card"), "red_card");
    EXPECT_EQ(rename.value("Material 2 Description"), "Concrete");
    rename.press(Qt::Key_Escape);
    rename.expectFinished();
    EXPECT_EQ(materialsOf("JEWSONS"), QStringList({"  1", "123"}));
    // Taking the first row is enough, as the fixture adds a single order and a single order type.
    EXPECT_EQ(pc.db()[BVTORDR].by(&Order::code).first()->supplier, "JEWSONS");
    EXPECT_EQ(pc.db()[BVTOTYP].by(&OrderType::code).first()->supplier, "JEWSONS");
}

TEST_F(VendorJourney, TheSearchByMaterialFindsFromTheLeftAndMovesTheRegister)
{
    add(pc.db(), BVTVEND, {.code = "BUILDBASE", .desc = "BUILDBASE", .contact = "Kim"});
    add(pc.db(), BVTVEND, {.code = "ALDER", .desc = "ALDER & CO", .invAddress = "Unit 1\r\nFrome\r\nBA11 1AA"});
    add(pc.db(), BVTVEND, {.code = "CROWN", .desc = "CROWN HIRE", .nrb = true});
    // Four links to Concrete, of which two should be listed: CROWN is barred, and GONE has no
    // vendor row.
    for (const char* vendor : {"BUILDBASE", "ALDER", "CROWN", "GONE"})
        add(pc.db(), BVTVMAT, {.material = "123", .vendor = vendor});

    Driver user([&] { vendors::runVendors(pc.context); });
    GridSteps registerGrid(user);
    EXPECT_EQ(registerGrid.cell("Ref."), "ALDER");
    user.click("Find Vendor By Matl./Plant");
    user.expectForm("Select Vendor by Materials/Plant");
    // The form has two grids, so each is picked by its name.
    GridSteps materials(user, "Materials");
    GridSteps vendors(user, "Vendors");
    // "1" is the beginning of 123, never of a code stored as two blanks and 1.
    user.type("Find (by Matl Code)", "1");
    EXPECT_EQ(materials.cell("Description"), "Concrete");
    // In name order; neither the vendor marked "do not use" nor the link to a vendor that is gone is listed.
    EXPECT_EQ(vendors.column("Code"), QStringList({"ALDER", "BUILDBASE"}));
    EXPECT_EQ(vendors.cell("Post Town"), "Frome");
    user.click("Preview");
    user.expectForm("Print Preview - Vendors of/for Concrete");
    user.click("Close");
    // BUILDBASE is not the row the register stood on, so finding it there afterwards proves that
    // the choice moved it from ALDER.
    vendors.select("BUILDBASE");
    user.click("Select Vendor");
    user.expectForm("Vendors");
    EXPECT_EQ(registerGrid.cell("Ref."), "BUILDBASE");
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

} // namespace
} // namespace borvantis::test
