#include "app/destinations.h"
#include "app/main_loop.h"
#include "database/rules/version.h"
#include "support/common/workstation.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

/// From a workstation that has never listed a database to the project record, through the real login. Only the
/// project record is a stand-in, which ends the program.
class FirstLogin : public testing::Test {
protected:
    FirstLogin()
    {
        // With no database open and default settings, nothing from the workstation's own setup can
        // shorten the way in.
        pc.context.database.reset();
        pc.context.settings = defaultSettings(pc.context.places);
    }

    Entrance entrance()
    {
        Entrance steps = to::database();
        steps.menuProj = [this](Context& context) {
            // The version is read at this moment, so 1.42 also proves that the update ran before
            // the project record.
            reached << context.user.nameRef.trimmed() + (context.user.superUser ? " (superuser)" : "") + " at " +
                           database::storedVersion(context.db());
            return false;
        };
        return steps;
    }

    Workstation pc;
    QStringList reached;
};

TEST_F(FirstLogin, TheNewcomerLogsInAsAdminWithThePasswordShownOnce)
{
    Driver user([&] { mainLoop(pc.context, entrance()); });
    user.click("Add");
    user.fill("Database Number or Abbreviation", "job 12");
    user.click("Ok Create Me a New Database");
    user.click("Select Database");
    user.click("Ok - Create The New Database");
    // Read before the next line answers the message; the password is its third line.
    const QString password = user.message().section('\n', 2, 2);
    user.expectMessage("The first user of the new database is ADMIN");

    user.expectForm("Security");
    user.type("User I.D.", "admin");
    user.type("Password", "WRONG");
    user.click("Enter System");
    // After the wrong password the login form stays open and keeps the user, so just the password
    // is typed again. It is given in small letters, as the user was, to show that case does not
    // matter.
    user.type("Password", password.toLower());
    user.click("Enter System");

    user.expectForm("Updating Database Structure");
    user.click("Update Structure Now");
    user.click("Done");
    user.expectFinished();
    EXPECT_EQ(reached, QStringList{"ADMIN (superuser) at 1.42"});
    // The INI file keeps the name padded to eight characters.
    EXPECT_EQ(readIniFile(pc.context.places, {}).userName, "ADMIN   ");
}

} // namespace
} // namespace borvantis::test
