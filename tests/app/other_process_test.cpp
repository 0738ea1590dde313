/*
 * Runs the main loop twice against a lock file held by another process: first while that process
 * lives, when the login is not reached, then after its death, when the left-over file is removed
 * and the login goes ahead. Both runs share the same entrance steps, whose counter and flag the
 * test reads and resets between them.
 */
#include "app/main_loop.h"
#include "common/open_database.h"
#include "database/rules/lock_file.h"
#include "support/common/workstation.h"
#include "support/os/other_process.h"

namespace borvantis::test {
namespace {

TEST(AnotherProcess, HoldingTheLockFileKeepsTheDatabaseShutAndItsDeathLetsItOpen)
{
    Workstation pc;
    Context& context = pc.context;
    context.database.reset();
    const QString folder = context.settings.dataLocation;
    int passes = 0;
    bool loggedIn = false;
    const auto step = [](bool result) { return [result](Context&) { return result; }; };
    // The last step answers false, so even a successful login leads back to the list, where the
    // second pass ends the run with no main menu to quit.
    const Entrance entrance{
        .pickData = [&](Context&) { return context.settings.dataLocation = folder, ++passes == 1; },
        .makeDatabase = step(false),
        .openForLogin = [&](Context&) { return borvantis::openDatabase(context, folder), true; },
        .security = [&](Context&) { return loggedIn = true; },
        .updateStru = step(true),
        .menuProj = step(false),
    };

    // The lock lasts as long as the returned pointer is held in the other process.
    OtherProcess other([&] { return std::make_shared<database::LockFile>(folder); });
    {
        Driver user([&] { mainLoop(context, entrance); });
        EXPECT_EQ(user.expectMessage("System Is Locked - Try Later", "OK"), folder + "LOCKED.DCT exists");
        user.expectFinished();
    }
    EXPECT_TRUE(QFile::exists(folder + "LOCKED.DCT"));
    EXPECT_FALSE(loggedIn);

    other.dies();
    context.ending = false; // as the next start of the program
    passes = 0;
    Driver user([&] { mainLoop(context, entrance); });
    user.expectFinished();
    EXPECT_FALSE(QFile::exists(folder + "LOCKED.DCT")) << "nobody held it any more";
    EXPECT_TRUE(loggedIn);
}

} // namespace
} // namespace borvantis::test
