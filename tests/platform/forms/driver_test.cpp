// The driver itself: a program that stops waiting for the user must not hold the tests up for good.

#include "platform/forms/kit.h"
#include "support/forms/driver.h"

#include <gtest/gtest.h>

namespace borvantis::test {
namespace {

TEST(DriverDeathTest, AStepThatHangsEndsTheTestsSayingWhatWasOnTheScreen)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Spinning : Form {
        explicit Spinning(Desk& desk) : Form(desk, "SpinSample", "Spinning") { layOut(Column{Buttons{spin}}); }
        Button spin{"Spin", [] {
                        for (volatile bool forever = true; forever;) {
                        }
                    }};
    };
    EXPECT_DEATH(
        {
            Driver::stepLimit = std::chrono::milliseconds(500);
            Desk desk;
            Spinning form(desk);
            Driver user([&] { form.run(); });
            user.click("Spin");
        },
        "it hangs.*\n.*\nSpinSample \"Spinning\"");
}

} // namespace
} // namespace borvantis::test
