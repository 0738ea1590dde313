#include "app/destinations.h"
#include "app/main_loop.h"
#include "common/passwords.h"
#include "database/rules/database_list.h"
#include "database/rules/version.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "tables/parameters.h"
#include "tables/project.h"
#include "tables/users.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

/// From the list of databases, through the real forms and the real login, to the project record, which is a stand-in
/// here that notes what it was given.
class TheWayIn : public testing::Test {
protected:
    // Takes away the database the workstation came with and puts the settings back to their
    // defaults, so the loop has to start at the list.
    TheWayIn()
    {
        pc.context.database.reset();
        pc.context.settings = defaultSettings(pc.context.places);
    }

    /// The program as it starts afresh on this workstation.
    std::unique_ptr<Context> restart()
    {
        // Shares the services and places of the first context but none of its state, so whatever
        // it knows must come from the INI file and the disk. It uses the workstation's services
        // and must not outlive it.
        auto context = std::make_unique<Context>(Services{pc.clock, os::unsyncedFileSystem(), pc.desktop, pc.printers,
                                                          pc.mailer, pc.wordProcessor, pc.programs, pc.http},
                                                 pc.context.places);
        context->settings = readIniFile(context->places, {});
        return context;
    }

    Entrance entrance()
    {
        // Starts from the real steps and replaces a single one; the list, the login and the update
        // remain the program's own.
        Entrance steps = to::database();
        steps.menuProj = [this](Context& context) {
            reached << context.user.nameRef.trimmed() + " in " + context.settings.lastProject.trimmed();
            return false; // and so the program ends here
        };
        return steps;
    }

    Workstation pc;
    QStringList reached;
};

TEST_F(TheWayIn, MakesADatabaseFromAnEmptyListAndFindsItAgainAfterARestart)
{
    // The abbreviation "job 12" becomes the folder JOB_12 and the proposed title JOB 12.
    const QString folder = pc.context.settings.basePath + "JOB_12/";
    Driver user([&] { mainLoop(pc.context, entrance()); });
    user.expectForm("Pick Database");
    GridSteps list(user);
    EXPECT_TRUE(list.column("Description").isEmpty());
    EXPECT_FALSE(user.isEnabled("Select Database"));

    user.click("Add");
    user.expectForm("New Database");
    user.fill("Database Number or Abbreviation", "job 12");
    EXPECT_EQ(user.value("Database Title or Description"), "JOB 12");
    EXPECT_EQ(user.value("Data Path"), folder);
    user.type("Database Title or Description", "harbour estates");
    user.click("Ok Create Me a New Database");

    user.expectForm("Pick Database");
    EXPECT_EQ(list.column("Description"), QStringList{"HARBOUR ESTATES"});
    EXPECT_EQ(user.value("Data Path"), folder);
    user.click("Select Database");
    user.expectForm("Data Location");
    EXPECT_TRUE(user.sees("IN FOLDER: " + folder));
    user.click("Ok - Create The New Database");

    // The text has to be taken before expectMessage answers the message, for the password is
    // needed at both logins.
    const QString told = user.message();
    user.expectMessage("The first user of the new database is ADMIN");
    // Sections count from 0, so this is the third line of the message.
    const QString password = told.section('\n', 2, 2);
    EXPECT_EQ(password.size(), 10);

    user.expectForm("Security");
    EXPECT_EQ(database::storedVersion(pc.context.db()), "1.00") << "nothing is changed before the login";
    user.type("User I.D.", "ADMIN");
    user.type("Password", password);
    user.click("Enter System");
    user.expectForm("Updating Database Structure");
    EXPECT_TRUE(user.sees("System Version: 1.42  Database Version:1.00"));
    user.click("Update Structure Now");
    EXPECT_TRUE(user.sees("Update Completed"));
    user.click("Done");
    user.expectFinished();
    EXPECT_EQ(reached, QStringList{"ADMIN in HARBOUR ESTATES"});

    // Opened read-only and only after the loop has finished, to check what was really stored.
    const Database made(folder, {.access = Access::readOnly});
    EXPECT_EQ(database::storedVersion(made), "1.42");
    // The row holds a digest and not the password itself, so the two are compared through
    // passwordMatches.
    EXPECT_TRUE(passwordMatches(password, made[BVTUSER].by(tags::BVTUSER1).find("ADMIN").value().password.str()));
    EXPECT_FALSE(QFile::exists(folder + "LOCKED.DCT"));
    EXPECT_TRUE(QDir(folder + "Attachments").exists());

    // Without this the second run would be compared with the entries of both.
    reached.clear();
    // Declared before its driver, and so destroyed after it, because the driver's loop works on
    // this context.
    const auto again = restart();
    Driver second([&] { mainLoop(*again, entrance()); });
    second.expectForm("Pick Database");
    EXPECT_EQ(GridSteps(second).column("Description"), QStringList{"HARBOUR ESTATES"});
    EXPECT_EQ(second.value("Description"), "HARBOUR ESTATES") << "the one picked last time";
    second.click("Select Database");
    second.expectForm("Security");
    EXPECT_EQ(second.value("User I.D."), "ADMIN") << "the user of last time is offered";
    second.type("Password", password);
    second.click("Enter System");
    second.expectFinished();
    EXPECT_EQ(reached, QStringList{"ADMIN in HARBOUR ESTATES"});
}

// The folder already exists once the database is on the list, but the database file is made only
// on confirming "Data Location". Escape there returns to the list, and Escape on the list asks
// about leaving the program.
TEST_F(TheWayIn, DecliningTheNewDatabaseLeadsBackToTheList)
{
    const QString folder = pc.context.settings.basePath + "SPARE/";
    Driver user([&] { mainLoop(pc.context, entrance()); });
    user.click("Add");
    user.fill("Database Number or Abbreviation", "SPARE");
    user.click("Ok Create Me a New Database");
    user.click("Select Database");
    user.expectForm("Data Location");
    user.press(Qt::Key_Escape);
    user.expectForm("Pick Database");
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_FALSE(QFile::exists(folder + "Borvantis.DBC"));

    user.press(Qt::Key_Escape);
    user.expectMessage("Exit Borvantis", "Yes");
    user.expectFinished();
    EXPECT_TRUE(reached.isEmpty());
}

TEST_F(TheWayIn, ADatabaseOfANewerProgramIsOnlyViewed)
{
    const QString folder = pc.context.settings.basePath + "LATER/";
    createEmptyDatabase(folder);
    {
        // The inner block closes this database and the list before the main loop opens them for
        // itself.
        Database later = openDatabase(folder);
        // The digest is made from the password in capitals, yet the login below types it in small
        // letters and must still be accepted.
        add(later, BVTUSER, {.nameRef = "ANN", .password = digestPassword("SECRET", DigestCost::cheap)});
        add(later, BVTPJ, {.projectNo = "77", .projTitle = "LATER WORKS"});
        // One step above the program's own 1.42, which is what turns the session into a viewing
        // one.
        setDescByRef(later, parameter::version, "1.43");
        database::DatabaseList list(os::unsyncedFileSystem(), pc.context.places.docLocation);
        // The list is saved with its placeholder row first and the real database after it.
        list.save({list.placeholder(), {"LATER WORKS", folder}});
    }
    Entrance steps = entrance();
    steps.menuProj = [this](Context& context) {
        reached << QString("%1 %2").arg(context.viewOnly).arg(context.db().isReadOnly());
        return false;
    };

    Driver user([&] { mainLoop(pc.context, steps); });
    user.click("Select Database");
    user.type("User I.D.", "ANN");
    user.type("Password", "secret");
    user.click("Enter System");
    user.expectForm("Updating Database Structure");
    EXPECT_TRUE(user.sees("Your User Rights Have been set to View Only."));
    user.click("Done");
    user.expectFinished();

    EXPECT_EQ(reached, QStringList{"1 1"}) << "view only, and every write refused";
    // The version must stay at 1.43 and not be brought down to the program's.
    EXPECT_EQ(database::storedVersion(openDatabase(folder)), "1.43");
    EXPECT_FALSE(QDir(folder + "TEMPLATES").exists()) << "nothing is added to it";
}

} // namespace
} // namespace borvantis::test
