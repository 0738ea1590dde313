/*
 * Takes a new database all the way to the main menu with every step real, including the project
 * record that is filled in on the first visit. A second run with a fresh context then selects the
 * same database and must reach the main menu with neither the structure update nor the project
 * record in between. The password shown at creation is carried from the first run to the second.
 */
#include "app/destinations.h"
#include "app/main_loop.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "tables/project.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

/// From a workstation that has never listed a database, through the real forms, to the main menu; and again after
/// a restart, when the database is selected without a question.
class FirstProject : public testing::Test {
protected:
    FirstProject()
    {
        pc.context.database.reset();
        // The project is cleared as well, since here the program has to find or create the record
        // itself.
        pc.context.project = {};
        pc.context.settings = defaultSettings(pc.context.places);
    }

    std::unique_ptr<Context> restart()
    {
        // Nothing but the services and places is carried over; the settings come from the INI file
        // that the first run wrote.
        auto context = std::make_unique<Context>(Services{pc.clock, os::unsyncedFileSystem(), pc.desktop, pc.printers,
                                                          pc.mailer, pc.wordProcessor, pc.programs, pc.http},
                                                 pc.context.places);
        context->settings = readIniFile(context->places, {});
        return context;
    }

    static void logIn(Driver& user, const QString& password)
    {
        user.expectForm("Security");
        user.type("User I.D.", "ADMIN");
        user.type("Password", password);
        user.click("Enter System");
    }

    // Shared by both runs, since the backup warning is expected before the main menu each time. It
    // ends with the loop finished, so nothing can be clicked after it.
    static void quitFromTheMainMenu(Driver& user)
    {
        user.expectForm("WarnBack"); // a new database has never been backed up
        user.click("Ok");
        user.expectForm("MenuMain");
        EXPECT_TRUE(user.sees("Project JOB_12"));
        user.click("Quit System");
        user.expectMessage("Quit System", "Yes");
        user.expectFinished();
    }

    Workstation pc;
};

TEST_F(FirstProject, ANewDatabaseGetsItsRecordOnTheWayToTheMainMenu)
{
    const QString folder = pc.context.settings.basePath + "JOB_12/";
    Driver user([&] { mainLoop(pc.context, to::database()); });
    user.click("Add");
    user.fill("Database Number or Abbreviation", "job 12");
    user.type("Database Title or Description", "harbour estates");
    user.click("Ok Create Me a New Database");
    user.click("Select Database");
    user.click("Ok - Create The New Database");
    // Must come before expectMessage, which answers the message that holds the password.
    const QString password = user.message().section('\n', 2, 2);
    user.expectMessage("The first user of the new database is ADMIN");
    logIn(user, password);
    user.click("Update Structure Now");
    user.click("Done");

    user.expectForm("MenuProj");
    EXPECT_EQ(user.value("Database"), "JOB_12");
    // The title was typed in small letters and is kept in capitals.
    EXPECT_EQ(user.value("Title"), "HARBOUR ESTATES");
    user.click("Save Database Details");
    // Saving leaves the record's form open; this click goes on to the main menu.
    user.click("Select Database");
    quitFromTheMainMenu(user);

    // The first run has finished by now, so the title is read from what it left on disk.
    const Database made(folder, {.access = Access::readOnly});
    EXPECT_EQ(made[BVTPJ].by(tags::BVTPJ).first()->projTitle, "HARBOUR ESTATES");

    const auto again = restart();
    Driver second([&] { mainLoop(*again, to::database()); });
    // The database is taken as the list offers it, without a pick, and the login follows at once.
    second.click("Select Database");
    logIn(second, password);
    quitFromTheMainMenu(second);
}

} // namespace
} // namespace borvantis::test
