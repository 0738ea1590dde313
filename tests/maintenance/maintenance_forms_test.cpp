/*
 * Exercises the back-up, restore, zip program and archive forms through a simulated user, against
 * a real database folder on disk. Results are judged by what is left there: the lock file, the ZIP
 * file, the ini file and rows in the tables. The back-up date in BVTPM tells a recorded back-up
 * from one that failed or could not be written down. The restore tests add a row at a chosen
 * moment, and its presence afterwards shows which state of the data is in place. A second
 * Workstation on the same database stands for another user who prevents exclusive use.
 */
#include "common/open_database.h"
#include "common/settings.h"
#include "database/rules/lock_file.h"
#include "maintenance/forms/maintenance_forms.h"
#include "maintenance/rules/data_rights.h"
#include "maintenance/rules/restore.h"
#include "maintenance/rules/year_archive.h"
#include "platform/store/errors.h"
#include "tables/contracts.h"
#include "tables/parameters.h"
#include "tables/project.h"

#include "support/common/workstation.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

using namespace maintenance;

/// A workstation in the database DEMO, with a back-up folder beside it.
class BackUpForms : public testing::Test {
protected:
    BackUpForms()
    {
        // This row holds the date of the last back-up, which lastBackUp() reads. It starts at
        // 01/01/2026, so a recorded back-up shows as a change to 15/06/2026, and an unchanged date
        // means that none was recorded.
        add(pc.db(), BVTPM,
            {.designator = Text<1>("0"), .code = Text<2>("BK"), .descrip = Text<30>("01/01/2026"), .flag = true});
        pc.context.settings.exportPath = where;
        QDir().mkpath(where);
    }

    // Read from the table at each call, and trimmed because the text comes from a field of fixed
    // width.
    QString lastBackUp() const { return getDescByRef(pc.db(), parameter::backup).trimmed(); }
    QString data() const { return pc.context.settings.dataLocation; }

    /// Presses "Back-Up Data" and answers the questions, as far as the confirmation.
    void backUpUntilAsked(Driver& user)
    {
        // Works only while no archive of this database is in the folder; otherwise the form
        // BackWarn comes before this question.
        user.click("Back-Up Data");
        user.expectMessage("Back-Up this project to: " + where, "Yes");
    }

    // Only a superuser may restore: ANN is one.
    Workstation pc{User{.nameRef = "ANN", .superUser = true}};
    // The order of these members matters: where is built from root, and archive from where.
    // Changing where later, as one test does, leaves archive as it was.
    QTemporaryDir root;
    QString where = root.filePath("backups/");
    QString archive = where + "DEMO(Borvantis).ZIP";
};

TEST_F(BackUpForms, ABackUpIsReadBackAndRecordedWhileNobodyElseCanEnter)
{
    Driver user([&] { backUpData(pc.context); });
    user.expectForm("Back-Up Data");
    EXPECT_EQ(user.value("Project Ref."), "DEMO");
    user.click("Back-Up Data");
    // While the question waits, the database is this workstation's alone.
    EXPECT_TRUE(QFileInfo::exists(data() + database::lockFileName));
    // A second opening of the same folder stands for another user trying to come in.
    EXPECT_THROW(openDatabase(data()), TableInUse);
    user.expectMessage("Back-Up this project to: " + where, "Yes");
    EXPECT_EQ(user.value("Message"), "Back-Up Completed");
    // Before :: only namespaces and types are looked up, so archive::check is found although the
    // fixture has a member called archive.
    EXPECT_NO_THROW(archive::check(archive));
    EXPECT_EQ(lastBackUp(), "15/06/2026");
    EXPECT_FALSE(QFileInfo::exists(data() + database::lockFileName));
    EXPECT_NO_THROW(openDatabase(data())); // the others may come back in

    // A second one asks before it replaces the first; cancelled, nothing changes.
    user.click("Back-Up Data");
    user.expectForm("BackWarn");
    EXPECT_TRUE(user.sees("THIS WILL OVERWRITE IT"));
    // Escape on the warning takes the user back to the form, and the "Back-Up Completed" of the
    // first run is gone from it.
    user.press(Qt::Key_Escape);
    EXPECT_EQ(user.value("Message"), "");
    user.click("Quit");
    user.expectFinished();
    // The folder is also in the ini file by the time the form has closed, so the next start can
    // offer it.
    EXPECT_EQ(readIniFile(pc.context.places, pc.context.installation).exportPath, where);
}

TEST_F(BackUpForms, ADatabaseOpenForReadingOnlyIsBackedUpButNotWrittenTo)
{
    // As for a database that a newer program has brought up to its structure.
    pc.context.viewOnly = true;
    // Opens the context's own database again for reading only, so the form finds it that way.
    openDatabase(pc.context, data(), Access::readOnly);
    Driver user([&] { backUpData(pc.context); });
    backUpUntilAsked(user);
    EXPECT_EQ(user.value("Message"), "Back-Up Completed");
    EXPECT_NO_THROW(archive::check(archive));
    // The archive is good, but the date stays at its starting value because the row cannot be
    // written in a database open for reading only.
    EXPECT_EQ(lastBackUp(), "01/01/2026");
    EXPECT_TRUE(pc.db().isReadOnly()); // and it is open as before
    user.click("Quit");
    user.expectFinished();
}

TEST_F(BackUpForms, ABackUpIsRefusedWhereItCouldDoHarm)
{
    // Keeps the database open for a second user until the test ends. That matters only at the last
    // attempt, since the two path checks refuse before exclusive use is tried.
    Workstation other(pc, {.nameRef = "BEN"});
    QDir().mkpath(data() + "Attachments");
    Driver user([&] { backUpData(pc.context); });
    user.clickBeside("Where to Back-Up to:");
    // A folder inside the database folder is refused as if it were the database folder itself.
    user.chooseFile(data() + "Attachments/");
    user.click("Back-Up Data");
    user.expectMessage("Current and Back-Up Paths are the same!");
    user.clickBeside("Where to Back-Up to:");
    user.chooseFile(""); // cancelled: the field is emptied, and names the database folder
    user.click("Back-Up Data");
    user.expectMessage("Borvantis Database Exists in Back-Up Path.");
    user.clickBeside("Where to Back-Up to:");
    user.chooseFile(where);
    user.click("Back-Up Data");
    user.expectMessage("Sorry - unable to get exclusive use of database.");
    EXPECT_FALSE(QFileInfo::exists(archive));
    // The failed try for exclusive use must leave the context with an open database.
    EXPECT_NE(pc.context.database, nullptr); // the user goes on in it

    user.click("Quit");
    user.expectFinished();
}

TEST_F(BackUpForms, ABackUpIntoAFolderThatIsNotThereIsUnsuccessful)
{
    where = root.filePath("missing/");
    pc.context.settings.exportPath = where;
    Driver user([&] { backUpData(pc.context); });
    backUpUntilAsked(user);
    user.expectMessage("The back-up was not made");
    EXPECT_EQ(user.value("Message"), "Back-Up Unsuccessful");
    EXPECT_EQ(lastBackUp(), "01/01/2026");
    EXPECT_EQ(pc.context.settings.exportPath, root.filePath("missing/"));
    user.click("Quit");
}

// The row added after the back-up is the marker: still there after a cancelled restore, gone after
// a real one, because the archive was made without it.
TEST_F(BackUpForms, ARestoreSwapsTheBackUpInAndEndsTheProgram)
{
    {
        // The block ends the first Driver before another form is opened on the same context.
        Driver user([&] { backUpData(pc.context); });
        backUpUntilAsked(user);
        user.click("Quit");
    }
    add(pc.db(), BVTPM, {.designator = Text<1>("9"), .code = Text<2>("ZZ"), .descrip = Text<30>("after")});

    Driver user([&] { restoreData(pc.context); });
    user.expectForm("Restore Data");
    user.click("Restore Data");
    user.expectForm("WarnRest");
    user.click("Cancel Restore");
    EXPECT_TRUE(pc.db()[BVTPM].by(tags::BVTPM).find(Text<1>("9"), Text<2>("ZZ")).has_value());

    user.click("Restore Data");
    user.click("Ok - Continue");
    // As with a back-up, the database is already closed to others while the question waits.
    EXPECT_THROW(openDatabase(data()), TableInUse);
    user.expectMessage("Restore Data from Back-up", "Yes");
    user.expectMessage("Sorry - You Now Have To Exit and ReLoad Borvantis System");
    user.expectFinished();
    EXPECT_TRUE(pc.context.ending);
    // The folder is opened anew, so the rows are read from what the restore put on disk and not
    // through the context.
    const Database restored = openDatabase(data());
    EXPECT_FALSE(restored[BVTPM].by(tags::BVTPM).find(Text<1>("9"), Text<2>("ZZ")).has_value());
    EXPECT_FALSE(QFileInfo::exists(data() + database::lockFileName));
    // The folder used while restoring must not be left behind either.
    EXPECT_FALSE(QFileInfo::exists(restoringFolder(data())));
}

// "Make a Back-Up Now" into the folder restored from replaces what is there, and that is what is then restored,
// even where the older archive there is spelt ".zip".
TEST_F(BackUpForms, ABackUpMadeFromTheRestoreWarningIsTheOneRestored)
{
    {
        Driver user([&] { backUpData(pc.context); });
        backUpUntilAsked(user);
        user.click("Quit");
    }
    // Gives the older archive, made before the marker row, the other spelling. The restore still
    // has to find it, and the new back-up has to see it as one it would overwrite.
    ASSERT_TRUE(QFile::rename(archive, where + "DEMO(Borvantis).zip"));
    add(pc.db(), BVTPM, {.designator = Text<1>("9"), .code = Text<2>("ZZ"), .descrip = Text<30>("after")});

    Driver user([&] { restoreData(pc.context); });
    user.click("Restore Data");
    user.click("Make a Back-Up Now");
    user.expectForm("Back-Up Data");
    user.click("Back-Up Data");
    user.click("Ok - Continue with Back-Up");
    user.expectMessage("Back-Up this project to: " + where, "Yes");
    // Quit closes the back-up form only; the restore warning is still waiting beneath it.
    user.click("Quit");
    user.expectForm("WarnRest");
    user.click("Ok - Continue");
    user.expectMessage("Restore Data from Back-up", "Yes");
    user.expectMessage("Sorry - You Now Have To Exit and ReLoad Borvantis System");
    user.expectFinished();
    const Database restored = openDatabase(data());
    // Here the marker was added before the second back-up, so finding it proves that the newer
    // archive was used. The one spelt ".zip" does not hold it.
    EXPECT_TRUE(restored[BVTPM].by(tags::BVTPM).find(Text<1>("9"), Text<2>("ZZ")).has_value());
}

TEST_F(BackUpForms, AFailedRestoreSaysSoAndTheUserGoesOn)
{
    Driver user([&] { restoreData(pc.context); });
    user.click("Restore Data");
    user.expectMessage("Borvantis Can't find the Back-Up File:\n[" + where + "DEMO(Borvantis).ZIP]");
    QFile cut(archive);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // Begins as a ZIP file does but has nothing usable after that. The blank after \x04 is needed:
    // without it the "c" of "cut" would be read as a further hexadecimal digit.
    cut.write("PK\x03\x04 cut short");
    cut.close();
    user.click("Restore Data");
    // The damaged file still gets as far as the warning and the question; the failure is reported
    // only after "Yes".
    user.click("Ok - Continue");
    user.expectMessage("Restore Data from Back-up", "Yes");
    user.expectMessage("Nothing was restored: the data stand as they were.");
    EXPECT_EQ(user.value("Message"), "Restore Unsuccessful");
    EXPECT_NE(pc.context.database, nullptr);
    EXPECT_EQ(lastBackUp(), "01/01/2026");
    user.click("Quit");
    user.expectFinished();
    EXPECT_FALSE(pc.context.ending);
}

TEST_F(BackUpForms, AUserWhoMayNotRestoreIsToldWhyAndNothingIsTouched)
{
    {
        Driver user([&] { backUpData(pc.context); });
        backUpUntilAsked(user);
        user.click("Quit");
    }
    add(pc.db(), BVTPM, {.designator = Text<1>("9"), .code = Text<2>("ZZ"), .descrip = Text<30>("after")});
    // Logs in a signatory who is not a superuser. A good archive is in place, so the refusal is
    // due to the user and not to a missing file.
    pc.logIn({.nameRef = "BEN", .signatory = true});
    Driver user([&] { restoreData(pc.context); });
    user.click("Restore Data");
    user.expectMessage(onlySuperUsersRestore);
    EXPECT_EQ(user.value("Message"), "");
    user.click("Quit");
    user.expectFinished();
    EXPECT_FALSE(pc.context.ending);
    EXPECT_TRUE(pc.db()[BVTPM].by(tags::BVTPM).find(Text<1>("9"), Text<2>("ZZ")).has_value());
}

TEST_F(BackUpForms, TheZipProgramIsChosenAndKept)
{
    // Names a program that does not exist, so the form has to fall back when it opens.
    pc.context.settings.zipPath = "/nowhere/";
    pc.context.settings.zipExe = "GONE.EXE";
    Driver user([&] { locateZipProgram(pc.context); });
    user.expectForm("Location of BVZIP Program");
    // The one named has gone, so the built-in one stands in its place.
    EXPECT_EQ(user.value("Location of Executable"), pc.context.places.whereAmI);
    EXPECT_EQ(user.value("File Name"), "BVZIP.EXE");
    const QString tools = root.filePath("tools/");
    QDir().mkpath(tools);
    // Opening the temporary QFile for writing creates an empty file, which is closed again at the
    // end of the statement. It only has to exist.
    QFile(tools + "zip.BAT").open(QIODevice::WriteOnly);
    user.clickBeside("File Name");
    user.chooseFile(tools + "zip.BAT");
    EXPECT_EQ(user.value("Location of Executable"), tools);
    EXPECT_EQ(user.value("File Name"), "zip.BAT");
    user.click("Save");
    user.expectFinished();
    EXPECT_EQ(pc.context.settings.zipExe, "zip.BAT");
    const Settings saved = readIniFile(pc.context.places, pc.context.installation);
    EXPECT_EQ(saved.zipPath, tools);
    EXPECT_EQ(zipProgramOf(saved, pc.context.places).outside, tools + "zip.BAT");
    // One that has gone is not used: the built-in one packs.
    QFile::remove(tools + "zip.BAT");
    // The same saved settings now give a different answer, so the file's existence is checked at
    // each call and not when the choice is saved.
    EXPECT_TRUE(zipProgramOf(saved, pc.context.places).isBuiltIn());
}

TEST(ArchiveForm, ChecksTheYearAndArchivesOnlyWithNobodyElseIn)
{
    Workstation pc{User{.nameRef = "ANN", .superUser = true}}; // only a superuser may archive
    // The last day of 2019, so the contract belongs to archive year 19 and has to leave the live
    // table.
    add(pc.db(), BVTCONT, {.code = Text<10>("         1"), .date = Date(2019, 12, 31), .cType = Text<3>("SUB")});
    const QString data = pc.context.settings.dataLocation;
    // Held by pointer so that this user can leave in the middle of the test, while the form stays
    // open.
    auto other = std::make_unique<Workstation>(pc, User{.nameRef = "BEN"});
    Driver user([&] { maintenance::archive(pc.context); });
    user.expectForm("Archive Old Data");
    EXPECT_EQ(user.value("Archive Year"), "22"); // four years before 2026
    // With the year at 2026 the newest year allowed is 2024, so "25" is one too recent. "00"
    // counts as no year chosen.
    for (const auto& [typed, refusal] : std::vector<std::pair<QString, QString>>{
             {"25", "The Year CANNOT be more recent than 2024"}, {"00", "You Must Select a year to Archive"}}) {
        user.type("Archive Year", typed);
        user.click("Create Archive");
        user.expectMessage(refusal);
    }
    // Leaving the box pads the year to two digits, and takes "00" for no year at all.
    for (const auto& [typed, shown] : std::vector<std::pair<QString, QString>>{{"7", "07"}, {"00", ""}}) {
        user.type("Archive Year", typed);
        user.press(Qt::Key_Tab);
        EXPECT_EQ(user.value("Archive Year"), shown);
    }
    user.type("Archive Year", "19");
    user.click("Create Archive");
    user.expectMessage("Create Archive for Year [19]", "Yes");
    user.expectMessage("Sorry, an archive cannot be made at the moment - because other users are in Borvantis get "
                       "them to exit first, and then retry.");
    // The refusal comes after the user has confirmed, and must leave no finished archive behind.
    EXPECT_FALSE(finishedArchive(data, 19));
    // Closes the other workstation, so the same request, made again from the open form, can now go
    // through.
    other.reset();

    user.click("Create Archive");
    user.expectMessage("Create Archive for Year [19]", "Yes");
    user.expectMessage("Done");
    EXPECT_EQ(user.value("Message"), "Archive Created");
    EXPECT_TRUE(pc.db()[BVTCONT].isEmpty()); // the user is back in the database, without the year
    EXPECT_FALSE(QFileInfo::exists(data + database::lockFileName));
    // A second archive of the year asks first, showing who made the one there.
    user.click("Create Archive");
    user.expectMessage("Create Archive for Year [19]", "Yes");
    // The creator's reference is padded to eight characters, hence the five blanks after ANN.
    // Answering "No" ends the request without a new archive.
    EXPECT_EQ(user.expectMessage("There already is an archive for 19\n\nCreated By :ANN     \nDate :15/06/2026", "No"),
              "Overwrite Existing");
    user.click("Quit");
    user.expectFinished();
}

} // namespace
} // namespace borvantis::test
