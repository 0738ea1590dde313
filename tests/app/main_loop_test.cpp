#include "app/main_loop.h"
#include "app/main_window.h"
#include "common/open_database.h"
#include "database/rules/lock_file.h"
#include "support/common/workstation.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

/// The list of databases is answered once with the workstation's folder, and then left.
class MainLoop : public testing::Test {
protected:
    MainLoop() { pc.context.database.reset(); }

    Entrance::Step step(const QString& name, std::function<bool()> action)
    {
        return [this, name, action](Context&) {
            steps << name;
            return action();
        };
    }
    void run()
    {
        Context& context = pc.context;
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

TEST_F(MainLoop, PassesAStaleLockFileAndReachesTheMainMenu)
{
    ASSERT_TRUE(QFile(folder + "LOCKED.DCT").open(QIODevice::WriteOnly));
    Driver user([&] { run(); });
    user.expectForm("Main Menu");
    EXPECT_FALSE(QFile::exists(folder + "LOCKED.DCT"));
    EXPECT_TRUE(QDir(folder + "TEMPLATES").exists());
    const Settings stored = readIniFile(pc.context.places, {});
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
    EXPECT_EQ(steps.join(' '), "list");
}

TEST_F(MainLoop, ADeclinedUpdateLeadsBackToTheListWithNobodyLoggedIn)
{
    updated = false;
    run();
    EXPECT_EQ(steps.join(' '), "list open login update list");
    EXPECT_FALSE(pc.context.database);
    EXPECT_EQ(pc.context.user, User());
}

TEST_F(MainLoop, NobodyLogsInWithoutTheControlFiles)
{
    ASSERT_TRUE(QFile::remove(folder + "BVTPJ.DBF"));
    Driver user([&] { run(); });
    user.expectMessage("Unable to Access Project Control File");
    user.expectFinished();
    EXPECT_EQ(steps.join(' '), "list list");
}

TEST(AboutBox, OpensTheSupportSite)
{
    Workstation pc;
    pc.context.installation.support.web = "www.example.org";
    Driver user([&] { aboutBorvantis(pc.context); });
    user.click("www.example.org");
    EXPECT_EQ(pc.desktop.opened, QStringList{"https://www.example.org"});
}

} // namespace
} // namespace borvantis::test
