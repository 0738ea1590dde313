/*
 * Runs the main loop with the real login form and simple answers for the steps around it. The
 * fixture starts with no database open, lets the loop open one, and ends a run by answering the
 * list of databases with false on its second visit. The tests read the outcome from the context
 * and from the settings file that a login leaves behind.
 */
#include "app/main_loop.h"
#include "common/open_database.h"
#include "support/common/workstation.h"
#include "users/forms/security.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

/// The real login between stand-ins for the other steps, the list of databases being answered once.
class LoginJourney : public testing::Test {
protected:
    LoginJourney() { pc.context.database.reset(); }

    void run()
    {
        Context& context = pc.context;
        int lists = 0;
        const auto pick = [&](Context&) {
            // Puts the folder back on every visit. The count is local to run(), so a second run
            // within one test again gets one true answer.
            context.settings.dataLocation = folder;
            return ++lists == 1;
        };
        mainLoop(context, {.pickData = pick,
                           .makeDatabase = [](Context&) { return false; },
                           .openForLogin = [&](Context&) { return borvantis::openDatabase(context, folder), true; },
                           .security = users::security,
                           .updateStru = [](Context&) { return true; },
                           .menuProj = [](Context&) { return true; }});
    }

    Workstation pc;
    // Taken before the constructor's body runs and kept apart from the settings, which the tests
    // replace.
    const QString folder = pc.context.settings.dataLocation;
};

TEST_F(LoginJourney, TheUserWhoLoggedInIsProposedAfterARestart)
{
    // With no name to begin with, the ANN proposed after the restart must come from the login
    // itself.
    pc.context.settings.userName.clear();
    Driver user([&] { run(); });
    user.type("User I.D.", "ann");
    user.type("Password", "WRONG");
    user.click("Enter System");
    user.type("Password", "secret");
    user.click("Enter System");
    user.expectForm("Main Menu");
    EXPECT_EQ(pc.context.user.nameRef, Text<8>("ANN"));
    user.click("Quit System");
    user.expectMessage("Quit System", "Yes");
    user.expectFinished();

    // As the program would start again: nothing left but the settings file.
    pc.context.ending = false;
    pc.context.settings = readIniFile(pc.context.places, {});
    Driver again([&] { run(); });
    EXPECT_EQ(again.value("User I.D."), "ANN");
    EXPECT_EQ(again.focused(), "Password");
    again.click("Return To Database List");
    again.expectFinished();
    // Going back to the list ends this run through the second, false answer, which is not the same
    // as ending the program.
    EXPECT_FALSE(pc.context.ending);
}

TEST_F(LoginJourney, ThreeFailedLoginsEndTheProgram)
{
    Driver user([&] { run(); });
    for (const char* wrong : {"ONE", "TWO", "THREE"}) {
        user.type("Password", wrong);
        user.click("Enter System");
    }
    user.expectMessage("Bye");
    user.expectFinished();
    EXPECT_TRUE(pc.context.ending);
    EXPECT_EQ(pc.context.user, User());
}

} // namespace
} // namespace borvantis::test
