#include "platform/os/programs.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

namespace borvantis::os {
namespace {

Ran shell(const QString& script, std::chrono::milliseconds timeLimit = std::chrono::seconds(10))
{
    return SystemPrograms().run({.program = "/bin/sh", .arguments = {"-c", script}, .timeLimit = timeLimit});
}

// Names of files and suppliers reach other programs as arguments; none may be read by a shell on the way.
TEST(Programs, HandsOverArgumentsAndInputWholeAndGivesBackWhatCameOut)
{
    const QByteArray input("line one\n\0two", 13);
    const QStringList arguments{"Tender 12; touch hacked", "$(touch hacked)", "`touch hacked`", "", "-n", "é\n"};
    const Ran ran = SystemPrograms().run(
        {.program = "/bin/sh",
         .arguments = QStringList{"-c", R"(printf '%s|' "$@"; cat; echo oops >&2; exit 3)", "sh"} + arguments,
         .input = input});
    EXPECT_EQ(ran.end, Ran::End::exited);
    EXPECT_EQ(ran.exitCode, 3);
    EXPECT_FALSE(ran.succeeded());
    EXPECT_EQ(ran.output, "Tender 12; touch hacked|$(touch hacked)|`touch hacked`||-n|é\n|" + input);
    EXPECT_EQ(ran.errors, "oops\n");
    EXPECT_FALSE(QFile::exists("hacked"));

    EXPECT_TRUE(shell("exit 0").succeeded());
}

TEST(Programs, SaysWhyARunFailed)
{
    EXPECT_EQ(SystemPrograms().run({.program = "/nonexistent/zip"}).end, Ran::End::notStarted);
    EXPECT_EQ(shell("kill -9 $$").end, Ran::End::crashed);

    // The windows are painted while it waits, and a hung program is stopped at its time limit.
    bool painted = false;
    QTimer::singleShot(50, [&] { painted = true; });
    QElapsedTimer clock;
    clock.start();
    const Ran hung = shell("echo started; exec sleep 60", std::chrono::milliseconds(400));
    EXPECT_EQ(hung.end, Ran::End::timedOut);
    EXPECT_FALSE(hung.succeeded());
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(painted);
}

TEST(Programs, TakesAndGivesMoreThanAPipeHolds)
{
    const QByteArray input(4 << 20, 'x');
    const Ran ran = SystemPrograms().run({.program = "/bin/cat", .input = input});
    EXPECT_TRUE(ran.succeeded());
    EXPECT_EQ(ran.output.size(), input.size());
}

} // namespace
} // namespace borvantis::os
