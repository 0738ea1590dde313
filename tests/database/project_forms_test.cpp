/*
 * Takes the forms for a database's own record through opening, editing and renumbering. menuProj
 * loads the database into the context, asking for number and title first when the record is gone;
 * editProj and changeProjectDetails edit the details; chanProj changes the number and, where it
 * can, the folder named after it. The cases run a form through a Driver, then read the record and
 * the parameters back from the database. The parameters a form shows must therefore be set before
 * its Driver is made.
 */
#include "database/forms/project_forms.h"

#include "common/file_functions.h"
#include "database/rules/database_list.h"
#include "platform/os/paths.h"
#include "support/common/workstation.h"
#include "tables/parameters.h"
#include "tables/project.h"

#include <QLineEdit>
#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

using namespace database;

// Does nothing unless the environment variable names a folder, so an ordinary run writes no
// pictures.
void screenshot(Driver& user)
{
    if (const QString folder = qEnvironmentVariable("BORVANTIS_SCREENSHOTS"); !folder.isEmpty())
        user.screenshot(folder);
}

class ProjectForms : public testing::Test {
protected:
    // The number is cleared so that finding it in the context later proves that menuProj loaded
    // it.
    ProjectForms() { pc.context.project.number = {}; }

    // Reads the record afresh on each call. There must be one: after forgetRecord it may be called
    // again only once a form has saved a new record.
    Stored<ProjectRecord> record() const { return pc.db()[BVTPJ].by(tags::BVTPJ).first().value(); }
    void forgetRecord() { erase(pc.db(), record()); }

    Workstation pc;
    bool loaded = false;
};

TEST_F(ProjectForms, ADatabaseWithItsRecordIsSelectedAtOnce)
{
    setDescByRef(pc.db(), parameter::copiesNonSimpleLayout, " 5");
    // With the backup flag on and no backup noted, the warning form comes up before loading ends.
    setFlagByRef(pc.db(), parameter::backup, true);
    Driver user([&] { loaded = menuProj(pc.context); });
    user.expectForm("WarnBack");
    user.click("Ok");
    user.expectFinished();
    EXPECT_TRUE(loaded);
    EXPECT_EQ(pc.context.project.number, "DEMO");
    EXPECT_EQ(pc.context.project.copiesNonSimpleLayout, 5);
    // Loading leaves a file named after the login in the Users folder of the database.
    const QString mark = os::pathIn(os::pathIn(pc.context.settings.dataLocation, "Users"), os::loginName());
    EXPECT_TRUE(QFile::exists(mark)) << mark.toStdString();
}

TEST_F(ProjectForms, ANewDatabaseIsGivenItsNumberAndTitle)
{
    forgetRecord();
    pc.context.settings.lastProject = "HARBOUR ESTATES";
    Driver user([&] { loaded = menuProj(pc.context); });
    EXPECT_TRUE(user.sees("Complete Database No. & Title"));
    EXPECT_EQ(user.value("Database"), "DEMO") << "the folder's name";
    EXPECT_EQ(user.value("Title"), "HARBOUR ESTATES") << "the description in the list";
    EXPECT_FALSE(user.has("Select Database"));
    screenshot(user);

    user.type("Database", "");
    user.click("Save Database Details");
    EXPECT_EQ(user.expectMessage("Database Must Be Entered"), "Error");
    // The blank and the slash turn into underscores and the letters into capitals, since the
    // number has to serve as a folder name too.
    user.fill("Database", "job 1/2");
    EXPECT_EQ(user.value("Database"), "JOB_1_2");
    user.click("Save Database Details");
    // Saving swaps the buttons: the details can no longer be saved from here, the number is
    // locked, and Select Database leads on.
    EXPECT_FALSE(user.has("Save Database Details"));
    EXPECT_FALSE(user.isEnabled("Database"));
    EXPECT_TRUE(user.sees("Click 'Select Database' to continue"));
    EXPECT_EQ(record().projectNo, "JOB_1_2");
    // Saving the record also writes the usual parameters, among them the date format.
    EXPECT_EQ(getDescByRef(pc.db(), parameter::dateFormat), "UK");

    user.click("Select Database");
    user.expectForm("WarnBack"); // a new database is warned of until it is backed up
    user.click("Ok");
    user.expectFinished();
    EXPECT_TRUE(loaded);
    EXPECT_EQ(pc.context.project.number, "JOB_1_2");
}

TEST_F(ProjectForms, QuittingANewDatabaseWithoutItsRecordEndsTheProgram)
{
    forgetRecord();
    Driver user([&] { loaded = menuProj(pc.context); });
    // Leaving before the record is saved must write none and make menuProj return false, so the
    // caller does not go on with a database that has no number.
    user.press(Qt::Key_Escape);
    EXPECT_EQ(user.expectMessage("Do you want to apply them from Now", "Yes"), "Modified Details");
    user.expectFinished();
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(pc.db()[BVTPJ].by(tags::BVTPJ).isEmpty());
}

TEST_F(ProjectForms, DetailsEditedFromTheNewRecordAreLoadedWithIt)
{
    forgetRecord();
    Driver user([&] { loaded = menuProj(pc.context); });
    user.click("Save Database Details");
    user.click("Edit Database Details");
    user.expectForm("EditProj");
    user.click("Labels, Dates & File Locations");
    user.click("US Format (mm/dd/yyyy)");
    // Saving the details leads straight on to loading, with no click on Select Database in
    // between, and the new date order must already be in force.
    user.click("Save Database Details");
    user.expectForm("WarnBack");
    user.click("Ok");
    user.expectFinished();
    EXPECT_TRUE(loaded);
    EXPECT_EQ(pc.context.project.dateOrder, DateOrder::monthFirst);
}

TEST_F(ProjectForms, TheDetailsKeepTheirDaysInWeekOrder)
{
    Driver user([&] { changeProjectDetails(pc.context); });
    EXPECT_EQ(user.value("Database"), "DEMO");
    EXPECT_FALSE(user.isTicked("Sun"));
    EXPECT_TRUE(user.isTicked("Mon"));
    EXPECT_EQ(user.value("Working Days"), "5");
    screenshot(user);
    // One day is added and one taken away, so the count stays at 5: Tuesday to Saturday.
    user.tick("Sat");
    user.tick("Mon", false);
    EXPECT_EQ(user.value("Working Days"), "5");
    user.fill("Address", "1 Quay Road\nBristol");
    user.click("Labels, Dates & File Locations");
    user.fill("Variations", "0");
    user.click("EMail Addresses");
    user.click("eTendering Features");
    user.fill("Administrator Identifier", "ADMIN-77");
    EXPECT_EQ(static_cast<QLineEdit&>(user.widget("Administrator Identifier")).echoMode(), QLineEdit::Password);
    user.click("Save Database Details");
    user.expectFinished();

    // The days stored are those not worked, in week order from Sunday and not in the order they
    // were ticked. A comma follows each name.
    EXPECT_EQ(getDescByRef(pc.db(), parameter::daysAndFolders), "SUN,MON,");
    // The number is stored right-aligned in two places, so 0 becomes a blank and a 0. It is kept
    // as typed; the usual 2 is put in its place on loading.
    EXPECT_EQ(getDescByRef(pc.db(), parameter::variationCopies), " 0");
    EXPECT_EQ(getCommentByRef(pc.db(), parameter::portal), "ADMIN-77");
    // The pattern allows either kind of line end between the two lines of the address.
    EXPECT_THAT(record().address.str().toStdString(), testing::MatchesRegex("1 Quay Road\r?\nBristol"));
    EXPECT_EQ(pc.context.project.inhibitDays, "SUN,MON,") << "in force once saved";
    EXPECT_EQ(pc.context.project.variationCopies, 2) << "no copies load as the usual number";
}

TEST_F(ProjectForms, TheDetailsNeedAWorkingDayAndTheLogoGoesAtOnce)
{
    const QString picture = QDir(pc.context.places.tempDir).filePath("logo.png");
    QImage(40, 20, QImage::Format_RGB32).save(picture);
    Driver user([&] { editProj(pc.context); });
    user.click("Change Report Logo");
    // The logo is written to the record as soon as it is chosen, without Save Database Details.
    user.chooseFile(picture);
    EXPECT_FALSE(record().logo.bytes().isEmpty());
    // Together with Saturday and Sunday, which are off to begin with, this leaves no working day,
    // and saving is refused.
    for (const char* day : {"Mon", "Tue", "Wed", "Thu", "Fri"})
        user.tick(day, false);
    user.click("Save Database Details");
    EXPECT_EQ(user.expectMessage("You will need to set some days of the week as being 'Working Days'."), "Error");
    // Clearing takes effect at once as well: the logo is gone although the form is then left by
    // Escape. The days, which wait for saving, stay as they were.
    user.click("Clear Report Logo");
    user.press(Qt::Key_Escape);
    user.expectFinished();
    EXPECT_TRUE(record().logo.bytes().isEmpty());
    EXPECT_EQ(getDescByRef(pc.db(), parameter::daysAndFolders), "") << "nothing saved";
}

TEST_F(ProjectForms, TheCompanionFoldersArePickedAndCleared)
{
    const QString quennick = QDir(pc.context.places.tempDir).filePath("quennick");
    QDir().mkpath(quennick);
    // One parameter serves two purposes: its comment holds this folder, while its description
    // holds the days not worked.
    setCommentByRef(pc.db(), parameter::daysAndFolders, "/srv/morrowdesk/");
    Driver user([&] { editProj(pc.context); });
    user.click("Labels, Dates & File Locations");
    const QString quennickBox = "Location of Quennick Data (for Job & Enquiry No.s)";
    const QString morrowdeskBox = "Location of Morrowdesk Data (for user passwords & contacts)";
    EXPECT_EQ(user.value(morrowdeskBox), "/srv/morrowdesk/");
    user.clickBeside(quennickBox);
    user.chooseFile(quennick);
    EXPECT_EQ(user.value(quennickBox), quennick + '/');
    // The two "Clear" buttons are told apart by a screen reader.
    EXPECT_EQ(user.widget("Clear").accessibleName(), "Clear Location of Quennick Data");
    // Clears its own box; the folder chosen in the other must survive both the click and the save.
    user.click("Clear Location of Morrowdesk Data");
    EXPECT_EQ(user.value(morrowdeskBox), "");
    EXPECT_EQ(user.value(quennickBox), quennick + '/');
    user.click("Save Database Details");
    user.expectFinished();
    EXPECT_EQ(quennickFolder(pc.db()), quennick + '/');
    EXPECT_EQ(morrowdeskFolder(pc.db()), "") << "the firm does without the user register";
}

class NumberChange : public ProjectForms {
protected:
    // The base class has cleared the number, and chanProj needs one to compare with the new number
    // and with the folder's name.
    NumberChange() { pc.context.project.number = "DEMO"; }

    QString folder = pc.context.settings.dataLocation;
    // replace changes the string it is called on, so it works on a copy. The members depend on
    // their order: folder must be set before this one.
    QString renamed = QString(folder).replace("/DEMO/", "/HQ/");
};

TEST_F(NumberChange, TheFolderFollowsTheNumberAndTheProgramEnds)
{
    pc.context.installation.mounts = {{"S:", myPathAbove(folder)}};
    {
        DatabaseList list(pc.context.files, pc.context.places.docLocation);
        list.addNew("Demo", myPathAbove(folder), folder);
        list.addNew("Demo as the office names it", "S:\\", "S:\\DEMO\\Archives\\");
    }
    Driver user([&] { chanProj(pc.context); });
    EXPECT_EQ(user.value("New Database Number"), "DEMO");
    screenshot(user);
    user.click("Change Database Number");
    EXPECT_EQ(user.expectMessage("Current and New Project Numbers are the same!"), "Error");
    user.type("New Database Number", "");
    user.click("Change Database Number");
    EXPECT_EQ(user.expectMessage("Database Must Be Entered"), "Error");
    // Small letters are accepted and become HQ, in the record and in the folder's name.
    user.type("New Database Number", "hq");
    user.click("Change Database Number");
    user.expectMessage("Change Database Number", "Yes");
    // The folder is asked about separately, after the change of number has been confirmed.
    user.expectMessage("From: " + folder + "\nTo: " + renamed, "Yes");
    EXPECT_EQ(user.expectMessage("You must check other workstations manually."), "Changed");
    EXPECT_EQ(user.expectMessage("Sorry - You Now Have To Exit and ReLoad Borvantis System"), "Quit");
    user.expectFinished();

    EXPECT_FALSE(QFileInfo::exists(folder));
    const Database moved = openDatabase(renamed);
    EXPECT_EQ(moved[BVTPJ].by(tags::BVTPJ).first()->projectNo, "HQ");
    DatabaseList list(pc.context.files, pc.context.places.docLocation);
    EXPECT_EQ(list.entries().find("Demo")->path.str(), renamed);
    // The part below the renamed folder is kept, and the entry now has the path behind S: in place
    // of the drive letter.
    EXPECT_EQ(list.entries().find("Demo as the office names it")->path.str(), renamed + "Archives/");
}

TEST_F(NumberChange, OnlyTheNumberChangesWhereTheFolderIsNamedOtherwise)
{
    // Context and record both get MAIN while the folder is still called DEMO. As the names differ,
    // no question about the folder comes up.
    pc.context.project.number = "MAIN";
    change(pc.db(), record(), [](ProjectRecord& row) { row.projectNo = "MAIN"; });
    Driver user([&] { chanProj(pc.context); });
    user.type("New Database Number", "HQ");
    user.click("Change Database Number");
    user.expectMessage("Change Database Number", "Yes");
    user.expectMessage("Sorry - You Now Have To Exit");
    user.expectFinished();
    EXPECT_TRUE(QFileInfo::exists(folder));
    EXPECT_EQ(openDatabase(folder)[BVTPJ].by(tags::BVTPJ).first()->projectNo, "HQ");
}

TEST_F(NumberChange, AFolderThatSomeoneIsInKeepsItsName)
{
    // This connection stays open to the end of the case, which is what keeps the folder from being
    // renamed.
    const Database other = openDatabase(folder);
    Driver user([&] { chanProj(pc.context); });
    user.type("New Database Number", "HQ");
    user.click("Change Database Number");
    user.expectMessage("Change Database Number", "Yes");
    user.expectMessage("To: " + renamed, "Yes");
    EXPECT_EQ(user.expectMessage("If you need to do this you will have to do it manually."), "System Problem");
    user.expectMessage("Sorry - You Now Have To Exit");
    user.expectFinished();
    EXPECT_FALSE(QFileInfo::exists(renamed));
    EXPECT_EQ(other[BVTPJ].by(tags::BVTPJ).first()->projectNo, "HQ") << "the number has changed all the same";
}

} // namespace
} // namespace borvantis::test
