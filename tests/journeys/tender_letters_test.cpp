/*
 * Takes one enquiry with one tenderer from missing templates to a merged schedule and letter on
 * disk. The templates are created through the menus, overwritten with tagged text, and then merged
 * from the register, so the steps depend on their order. Templates and results both live beneath
 * the database's own folder, where the test reads the results back.
 */
#include "app/destinations.h"
#include "app/menus.h"
#include "platform/os/paths.h"
#include "support/common/workstation.h"
#include "tables/database.h"
#include "tables/suppliers.h"
#include "tables/tenders.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

/// The buyer sends an enquiry out: the schedule and the letter from the register, after the firm's templates have
/// been set up under Other Utilities.
TEST(TenderLetters, TheTemplatesAreSetUpAndTheLetterIsMadeFromTheRegister)
{
    Workstation pc{{.nameRef = "ANN", .superUser = true}};
    fillDestinations(pc.context.destinations);
    Companions companions{pc.db()};
    companions.withUsualJobs();
    add(pc.db(), BVTCCOD, {.code = "110", .descrip = "Brickwork"});
    add(pc.db(), BVTSUPP, {.code = "ACME", .desc = "Acme Masonry Ltd"});
    // The tender number here is what [OURREF] becomes, and the supplier's description above is
    // what [SUPPLIERNAME] becomes.
    add(pc.db(), BVTTENQ,
        {.code = number(7), .type = "JOB", .projectNo = number(1001), .tenderNo = "7/JOB/1001", .costCode = "110"});
    add(pc.db(), BVTTDETL, {.tenqNo = number(7), .supplier = "ACME"});
    const QString templates = os::pathIn(pc.db().path(), "TEMPLATES") + '/';

    Driver user([&] { menuMain(pc.context); });
    user.click("Other Utilities");
    user.press(QKeyCombination(Qt::AltModifier, Qt::Key_A));
    user.click("Tender Enquiry Templates");
    user.expectForm("Tender Enquiry Templates");
    user.click("Tender Enquiry Letter Template");
    user.expectMessage("No Template Exists for a Tender Enquiry Letter.", "Yes");
    user.click("Enquiry Schedule Template");
    user.expectMessage("No Template Exists for a Tender Enquiry Schedule.", "Yes");
    // Each Yes opens a template on the desktop, in the order of the clicks.
    EXPECT_EQ(pc.desktop.opened, QStringList({templates + "EnquiryLetter.doc", templates + "EnquirySchedule.doc"}));
    // One Close leaves the templates form and the next the utilities, which brings the main menu
    // back for the next click.
    user.click("Close");
    user.click("Close");

    // The firm types its merge tags into the templates.
    os::replaceFile(templates + "EnquiryLetter.doc", "Our ref [OURREF], for [SUPPLIERNAME]");
    os::replaceFile(templates + "EnquirySchedule.doc", "Schedule of [OURREF]");

    user.click("Tender Enquiries");
    user.expectForm("Tender Enquiries");
    user.click("Schedule");
    const QString folder = os::pathIn(pc.db().path(), "Attachments/7") + '/';
    EXPECT_EQ(pc.desktop.opened.last(), folder + "EnquirySchedule.doc");
    // The star appears on the button once the enquiry has its schedule.
    EXPECT_TRUE(user.has("Schedule *"));
    EXPECT_EQ(os::readFile(folder + "EnquirySchedule.doc"), "Schedule of 7/JOB/1001");

    user.click("Letters and Prints");
    user.expectForm("Print Tender Enquiry");
    // The supplier code is padded to ten characters, so ACME carries six spaces here and six
    // underscores in the file name.
    user.click("Print Enquiry Letter for [ACME      ]");
    user.expectMessage("Document saved as \n" + folder + "ACME______ EnquiryLetter.doc");
    user.press(Qt::Key_Escape);
    user.expectForm("Tender Enquiries");
    EXPECT_EQ(os::readFile(folder + "ACME______ EnquiryLetter.doc"), "Our ref 7/JOB/1001, for Acme Masonry Ltd");
    // The tenderer was added with no sent date and is the table's only row, so today's date must
    // come from this journey.
    EXPECT_EQ(pc.db()[BVTTDETL].first()->sentDt, pc.context.today());
    user.abandon();
}

} // namespace
} // namespace borvantis::test
