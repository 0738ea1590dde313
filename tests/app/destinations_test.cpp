/*
 * Follows one hire order from the order register through returns, invoices and exchanges, and
 * checks after the first two that the grid still stands on that order. The forms are real, run
 * over the workstation's database, so the return note saved on the way also shows in the tables
 * and on the register's button.
 */
#include "app/destinations.h"
#include "orders/forms/order_places.h"
#include "orders/forms/order_register.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "support/orders/order_book.h"
#include "tables/database.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

TEST(Destinations, TheOrderRegisterLeadsToItsOrdersNotesAndStaysOnTheOrder)
{
    Workstation pc({.nameRef = "ANN", .signatory = true});
    fillDestinations(pc.context.destinations);
    addUsualOrderTypes(pc.db());
    const auto hire = addOrder(pc.db(), "P", 1);
    addItem(pc.db(), hire, "001", 2, 45);
    // Gives the grid a second row. Without it, finding P/1/1001 after each form would not show
    // that the place was kept.
    addOrder(pc.db(), "M", 2);
    Driver user([&] { orders::runOrders(pc.context); });
    GridSteps(user).select("P/1/1001", "Order No.");
    user.click("Returns");
    user.expectForm("Rental Returns");
    user.click("Add Return");
    user.click("Save Receipt / Return Note & Enter Items");
    user.expectForm("Return Note Details");
    user.click("Quit");
    user.click("Quit");
    user.expectForm("Materials / Plant Purchase Orders");
    EXPECT_EQ(GridSteps(user).cell("Order No."), "P/1/1001");
    // The button was pressed as plain "Returns"; it carries the star now that the order has a
    // return note.
    EXPECT_TRUE(user.has("Returns *"));
    EXPECT_EQ(pc.db()[BVTODET].first()->received, Decimal(2));
    user.click("Invoices");
    user.expectForm("Invoices");
    user.click("Quit");
    EXPECT_EQ(GridSteps(user).cell("Order No."), "P/1/1001");
    user.click("Review Details");
    user.click("Exchanges");
    user.expectForm("Exchanges");
    user.press(Qt::Key_Escape);
    user.click("Close");
    user.click("Quit");
    user.expectFinished();
}

} // namespace
} // namespace borvantis::test
