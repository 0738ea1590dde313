/*
 * Goes from the main menu through the chooser to the register of materials and plant orders, and
 * checks that Escape leads back to the chooser, not to the main menu.
 */
#include "app/menus.h"
#include "support/common/workstation.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

TEST(MainMenu, TheOrderChooserOpensTheOrderRegister)
{
    Workstation pc;
    Driver user([&] { menuMain(pc.context); });
    user.click("Contracts & Purchase Orders");
    user.expectForm("Select Contract/Order Type");
    user.click("Materials / Plant Orders");
    user.expectForm("Materials / Plant Purchase Orders");
    user.press(Qt::Key_Escape);
    user.expectForm("Select Contract/Order Type");
    user.abandon();
}

} // namespace
} // namespace borvantis::test
