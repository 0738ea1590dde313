/*
 * Walks one despatch note through the real forms, from the main menu by way of the job and user
 * pickers and the item form to the printed pages. What is typed is checked in three places: the
 * note's own list and grid, the companion job register's file, and the text of the print job. The
 * steps depend on each other, since the list, the register and the print all show what the earlier
 * forms saved.
 */
#include "app/menus.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "support/orders/order_book.h"
#include "tables/companions.h"
#include "tables/database.h"
#include "tables/despatch.h"
#include "tables/users.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

using testing::HasSubstr;

/// The yard sends a site its goods: from the main menu to the signed copy.
TEST(DespatchNotes, ANoteForAJobOfTheRegisterGivesTheJobItsAddressAndPrintsThreeLabelledCopies)
{
    Workstation pc{{.nameRef = "ANN", .signatory = true}};
    // Needs the workstation's database, so it comes after it. It supplies the job register from
    // which job 1001 is picked and into which the address is written.
    Companions companions{pc.db()};
    companions.withUsualJobs();
    add(pc.db(), BVTUSER, {.nameRef = "BOB", .forename = "Bob", .surname = "Site", .mobile = "07700 900222"});

    Driver user([&] { menuMain(pc.context); });
    user.click("Despatch Notes");
    user.expectForm("Despatch Notes");
    user.click("Add Despatch");
    user.expectForm("Add Despatch Note");

    // The job is picked from the register, and brings its site.
    user.clickBeside("Project/Job No.");
    user.expectForm("Jobs");
    GridSteps(user).select("1001");
    user.click("Select Job");
    user.expectForm("Add Despatch Note");
    // Leaves the job box, after which the reference and the site are expected to be filled in.
    user.press(Qt::Key_Tab);
    // The form shows the number padded to ten characters; the list and the print show the same
    // reference as D/1/1001.
    EXPECT_EQ(user.value("Full Ref. No."), "D/         1/1001");
    EXPECT_EQ(user.value("Project Description"), "QUAY ROAD, BRISTOL");
    // Typed with plain line feeds, but found in the job register with a carriage return before
    // each one.
    user.fill("Delivery Address", "Gate 3\nQuay Road\nBristol BS1 4RN");
    user.fill("Delivery Instructions", "Offload at the north gate");
    user.clickBeside("Site Contact");
    user.expectForm("Users");
    GridSteps(user).select("BOB");
    user.click("Select User");
    EXPECT_EQ(user.value("Site Contact"), "Bob Site");
    EXPECT_EQ(user.value("Site Tel./Mobile No."), "07700 900222");
    user.click("Save Despatch Note & Enter Items");

    // Straight on to the items.
    user.expectForm("Add Despatch Item");
    user.fill("Qty.", "40");
    user.fill("Description", "Concrete blocks 440x215x100\non two pallets");
    user.fill("Comments", "Forklift on site");
    user.click("Save Item & Continue");
    user.fill("Qty.", "1");
    user.fill("Description", "Site mixer");
    user.click("Save Item & Return");
    user.expectForm("Despatch Details");
    // The grid shows just the first line of a description; "on two pallets" is looked for on the
    // print instead.
    EXPECT_EQ(GridSteps(user).column("Description"), (QStringList{"Concrete blocks 440x215x100", "Site mixer"}));
    user.press(Qt::Key_Escape);
    user.expectForm("Despatch Notes");
    EXPECT_EQ(GridSteps(user).cell("Despatch No."), "D/1/1001");

    // The job had no delivery address, and now has the note's, as the job register's own program reads it.
    EXPECT_THAT(deliveryAddressesRead(companions.quennick.path() + "/QRVJOBS.DBF"),
                testing::Contains(QString("1001 'Gate 3\\r\\nQuay Road\\r\\nBristol BS1 4RN'")));

    user.click("Print");
    user.expectForm("Despatch Print Options");
    user.click("Print");
    user.expectForm("No of Copies of Contract/Order Required");
    // The number of copies is accepted as offered, which gives the three pages below.
    user.click("Print");
    user.expectForm("Despatch Print Options");
    user.press(Qt::Key_Escape);
    // The copies are pages of one print job, not three jobs, and differ in their labels.
    ASSERT_EQ(pc.printers.jobs.size(), 1);
    const auto pages = pagesOf(pc.printers.jobs.front().document, "DESPATCHNOTE");
    ASSERT_EQ(pages.size(), 3);
    EXPECT_THAT(pages[0], HasSubstr("Site Copy"));
    EXPECT_THAT(pages[1], HasSubstr("Signed Copy"));
    EXPECT_THAT(pages[2], HasSubstr("File Copy"));
    for (const char* expected : {"D/1/1001", "Gate 3", "Bristol BS1 4RN", "Bob Site", "07700 900222",
                                 "1001 - Warehouse Refit", "40.00", "Concrete blocks 440x215x100", "on two pallets",
                                 "Forklift on site", "Site mixer", "Offload at the north gate"})
        EXPECT_THAT(pages[1], HasSubstr(expected));
    EXPECT_FALSE(pc.db()[BVTDESP].first()->prnDesp);
    // The register and the main menu are still open here, so the run is broken off and not
    // expected to finish by itself.
    user.abandon();
}

} // namespace
} // namespace borvantis::test
