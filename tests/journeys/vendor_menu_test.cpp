/*
 * Walks the main menu by its captions down to the register of vendors, which must list just the
 * one vendor stored before the menu starts.
 */
#include "app/menus.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "tables/vendors.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

TEST(VendorMenu, TheMainMenuReachesTheRegisterOfVendors)
{
    Workstation pc{{.nameRef = "ANN", .signatory = true}};
    add(pc.db(), BVTVEND, {.code = "JEWSON", .desc = "JEWSON LTD"});
    Driver user([&] { menuMain(pc.context); });
    user.click("Suppliers / Vendors");
    user.click("Materials / Plant Vendors");
    user.expectForm("Vendors");
    EXPECT_EQ(GridSteps(user).column("Ref."), QStringList({"JEWSON"}));
    // Reached from the menu, the register must not offer to select a vendor.
    EXPECT_FALSE(user.has("Select Vendor"));
    user.abandon();
}

} // namespace
} // namespace borvantis::test
