/*
 * Runs the order type form and the order type picker on a Workstation built afresh in each test,
 * with a Driver acting as the user. The Driver's lambda holds the call under test, and the clicks
 * and typing that follow answer it. Results are read from the grid, from the messages shown, from
 * the table itself or from the variable that the picker's lambda sets.
 */
#include "orders/forms/order_types.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"

#include <gmock/gmock.h>

namespace borvantis::orders {
namespace {

using test::Driver;
using test::GridSteps;

TEST(OrderTypesForm, SetsTheHireFlagTheDefaultVendorAndTheAccountsCopyInPlace)
{
    test::Workstation pc;
    addCode(pc.db(), BVTOTYP, {.code = "P", .descrip = "Plant Hire"});
    Driver user([&] { runOrderTypes(pc.context); });
    GridSteps grid(user);
    // The row starts with both flags false, so one click on each turns it true; the vendor typed
    // as "hss" comes back as "HSS".
    grid.click("Rental");
    grid.edit("Supplier", "hss");
    grid.click("Accts Copy");
    EXPECT_EQ(grid.rows(), QStringList({"P|Plant Hire|true|HSS|true"}));
    user.click("Add Code");
    user.type("Type", "m");
    user.click("Save");
    EXPECT_EQ(grid.cell("Code"), "M");
    user.click("Close");

    // Read from the table and not from the grid, which shows that Save stored the row.
    const auto added = pc.db()[BVTOTYP].by(&OrderType::code).find("M").value();
    EXPECT_FALSE(added.rental || added.flag);
    EXPECT_TRUE(added.supplier.isBlank());
    EXPECT_EQ(pc.db()[BVTOTYP].by(&OrderType::code).find("P")->supplier, "HSS");
}

TEST(OrderTypesForm, DeletingWithNoTypeShownDoesNothingAndSaysNothing)
{
    test::Workstation pc;
    Driver user([&] { runOrderTypes(pc.context); });
    user.click("Delete Code"); // a message that nobody expects fails the test
    user.click("Close");
    user.expectFinished();
}

TEST(OrderTypePicker, OffersNothingWithoutTypesAndOtherwiseStartsOnTheTypeGiven)
{
    test::Workstation pc;
    std::optional<Stored<OrderType>> chosen;
    {
        // The braces end this Driver before the next one starts.
        Driver user([&] { chosen = selectOType(pc.context); });
        user.click("Ok");
        user.expectMessage("There are no order types yet.\nA superuser adds them in 'Other Utilities'");
        user.expectForm("Select Order Type");
        user.click("Quit");
        user.expectFinished();
        EXPECT_FALSE(chosen);
    }
    addCode(pc.db(), BVTOTYP, {.code = "M", .descrip = "Materials"});
    addCode(pc.db(), BVTOTYP, {.code = "P", .descrip = "Plant Hire", .rental = true});
    // "P" is the second row, so a picker that ignored its argument and stood on the first would
    // show "M".
    Driver user([&] { chosen = selectOType(pc.context, "P"); });
    GridSteps grid(user);
    EXPECT_EQ(grid.rows(), QStringList({"M|Materials|", "P|Plant Hire|Rental"}));
    EXPECT_EQ(grid.cell("Type"), "P");
    GridSteps(user).doubleClick();
    user.expectFinished();
    EXPECT_EQ(chosen.value().code, "P");
}

} // namespace
} // namespace borvantis::orders
