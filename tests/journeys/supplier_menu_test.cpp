/*
 * Walks from the main menu to the sub-contract supplier list and checks that the one supplier on
 * file is shown with no offer to select it.
 */
#include "app/menus.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "tables/suppliers.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

TEST(SupplierMenu, TheMainMenuReachesTheRegisterOfSubcontractors)
{
    Workstation pc{{.nameRef = "ANN", .signatory = true}};
    add(pc.db(), BVTSUPP, {.code = "ACME", .desc = "ACME GROUNDWORKS", .subcSent = true});
    Driver user([&] { menuMain(pc.context); });
    user.click("Suppliers / Vendors");
    user.click("Sub-Contract / Services Suppliers");
    user.expectForm("Suppliers");
    EXPECT_EQ(GridSteps(user).column("Ref."), QStringList({"ACME"}));
    EXPECT_FALSE(user.has("Select Supplier"));
    // The register is still open at this point, so the journey is abandoned, not finished.
    user.abandon();
}

} // namespace
} // namespace borvantis::test
