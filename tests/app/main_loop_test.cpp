#include "app/main_loop.h"
#include "app/main_window.h"
#include "common/open_database.h"
#include "database/rules/lock_file.h"
#include "support/common/workstation.h"

#include <gmock/gmock.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace borvantis::test {
namespace {

/// The list of databases is answered once with the workstation's folder, and then left.
struct Loop {
    Loop() { pc.context.database.reset(); }

    // Wraps an action so that its name is noted before it runs. The step keeps a pointer to this
    // Loop, which must therefore outlive the run.
    Entrance::Step step(const QString& name, std::function<bool()> action)
    {
        return [this, name, action = std::move(action)](Context&) {
            steps << name;
            return action();
        };
    }
    void run()
    {
        Context& context = pc.context;
        // The list has already noted itself when its action looks at the count, so 1 means that it
        // is the very first step. In "list open login update list" the second visit finds 5 and
        // answers false, which ends the loop.
        mainLoop(context, {step("list", [&] { return steps.size() == 1; }), step("make", [] { return false; }),
                           step("open", [&] { return borvantis::openDatabase(context, folder), true; }),
                           step("login", [] { return true; }), step("update", [&] { return updated; }),
                           step("project", [] { return true; })});
    }

    Workstation pc;
    const QString folder = pc.context.settings.dataLocation;
    QStringList steps;
    bool updated = true;
};

// Loop is a struct of its own so that the test over several missing files can also make a fresh
// one for each case.
class MainLoop : public testing::Test, protected Loop {};

TEST_F(MainLoop, PassesAStaleLockFileAndReachesTheMainMenu)
{
    // The temporary QFile is closed at the end of this statement, which leaves a file on disk that
    // nobody holds.
    ASSERT_TRUE(QFile(folder + "LOCKED.DCT").open(QIODevice::WriteOnly));
    Driver user([&] { run(); });
    user.expectForm("Main Menu");
    EXPECT_FALSE(QFile::exists(folder + "LOCKED.DCT"));
    EXPECT_TRUE(QDir(folder + "TEMPLATES").exists());
    const Settings stored = readIniFile(pc.context.places, {});
    // The name is stored padded with spaces to eight characters.
    EXPECT_EQ(stored.userName, "ANN     ");
    EXPECT_EQ(stored.basePath + "DEMO/", folder);

    user.click("Quit System");
    user.expectMessage("Quit System", "Yes");
    user.expectFinished();
    EXPECT_EQ(steps.join(' '), "list open login update project");
}

TEST_F(MainLoop, AHeldLockFileEndsTheProgram)
{
    const database::LockFile lock(folder);
    Driver user([&] { run(); });
    EXPECT_EQ(user.expectMessage("System Is Locked - Try Later", "Cancel"), folder + "LOCKED.DCT exists");
    user.expectFinished();
    // The lock is met before the open step, so nothing after the list is noted.
    EXPECT_EQ(steps.join(' '), "list");
}

TEST_F(MainLoop, AnotherWorkstationsLockFileRefusesTheDatabaseUntilItsRunEnds)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t other = fork();
    // The child leaves through _exit on both paths. Returning from here would let it go on running
    // the tests as a second copy of the test program.
    if (other == 0) { // a workstation that is restructuring the database
        const database::LockFile lock(folder);
        const char held = 'h';
        if (write(ready[1], &held, 1) != 1)
            _exit(1);
        pause();
        _exit(0);
    }
    char held = 0;
    // Blocks until the child has written its byte, which it does after taking the lock. Without
    // this wait the run below could reach the folder first.
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    const Project project = pc.context.project;
    {
        Driver user([&] { run(); });
        EXPECT_EQ(user.expectMessage("System Is Locked - Try Later", "OK"), folder + "LOCKED.DCT exists");
        user.expectFinished();
    }

    // Its run ends early, and leaves the lock file behind for the next workstation to remove.
    kill(other, SIGKILL);
    // kill only sends the signal; waiting makes sure that the child is gone, and its hold on the
    // file with it, before the next run.
    waitpid(other, nullptr, 0);
    ASSERT_TRUE(QFile::exists(folder + "LOCKED.DCT"));
    pc.context.ending = false;
    pc.context.settings.dataLocation = folder;
    pc.context.project = project;
    // Needed for the second run: with old names still in the list, the count would not be 1 at its
    // first step and the list would be refused at once.
    steps.clear();
    Driver user([&] { run(); });
    user.expectForm("Main Menu");
    EXPECT_FALSE(QFile::exists(folder + "LOCKED.DCT"));
    user.abandon();
}

TEST_F(MainLoop, ADeclinedUpdateLeadsBackToTheListWithNobodyLoggedIn)
{
    updated = false;
    run();
    EXPECT_EQ(steps.join(' '), "list open login update list");
    EXPECT_FALSE(pc.context.database);
    EXPECT_EQ(pc.context.user, User());
}

TEST(MainLoopWithout, TheControlFilesNobodyLogsIn)
{
    const struct {
        const char* file;
        QString message;
        QString lastUser;
    } cases[] = {
        {"BVTUSER.DBF", "Unable to Access User Control File", "ANN     "},
        {"BVTPJ.DBF", "Unable to Access Project Control File", "ANN     "},
        {"BVTPM.DBF", "", ""}, // and the settings' last user is not let in either, nor offered next time
    };
    for (const auto& [file, message, lastUser] : cases) {
        Loop loop;
        loop.pc.context.settings.userName = "ANN     ";
        ASSERT_TRUE(QFile::remove(loop.folder + file));
        Driver user([&] { loop.run(); });
        if (!message.isEmpty())
            user.expectMessage(message);
        user.expectFinished();
        // No "open" stands between the two visits, so the missing file is noticed before that step
        // is reached.
        EXPECT_EQ(loop.steps.join(' '), "list list") << file;
        EXPECT_EQ(loop.pc.context.settings.userName, lastUser) << file;
    }
}

TEST(AboutBox, OpensTheSupportSite)
{
    Workstation pc;
    pc.context.installation.support.web = "www.example.org";
    Driver user([&] { aboutBorvantis(pc.context); });
    user.click("www.example.org");
    // The site is set without a scheme and opened with one put before it. The workstation's
    // desktop records the request.
    EXPECT_EQ(pc.desktop.opened, QStringList{"https://www.example.org"});
}

} // namespace
} // namespace borvantis::test
