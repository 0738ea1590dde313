/*
 * Runs the order and order item forms through a Driver that works them by caption, key and
 * message, then checks what the boxes show and what the database holds. A test seeds its orders,
 * hands Driver a lambda that runs one form, and steps through it until expectFinished. Messages
 * and follow-on forms have to be met in the order in which they come up. Rows written straight to
 * db while a form is open stand for work at another desk, so the steps before and after such a
 * write must keep their places.
 */
#include "orders/forms/order_details.h"
#include "orders/forms/order_form.h"
#include "orders/forms/order_item_form.h"
#include "orders/forms/order_places.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "support/forms/small_screen.h"
#include "support/orders/order_book.h"
#include "tables/database.h"
#include "tables/suppliers.h"

#include <gmock/gmock.h>

namespace borvantis::orders {
namespace {

using test::add;
using test::change;
using test::Driver;
using test::GridSteps;
using test::number;

// GoogleTest builds this fixture afresh for each test, so the usual order types are in the
// database before a test adds its first order, and no rows carry over from one test to the next.
struct OrderForms : ::testing::Test {
    OrderForms() { test::addUsualOrderTypes(pc.db()); }

    // Walks the order items in the order of their first index and not in the order stored, so an
    // expected list checks the sorting too. It does not filter by order: a test that calls it
    // should have one order in the database.
    std::vector<QString> itemNumbers() const
    {
        std::vector<QString> numbers;
        for (const OrderItem& item : db[BVTODET].by(tags::BVTODET1))
            numbers.push_back(item.itemNo.str());
        return numbers;
    }

    test::Workstation pc;
    // Bound from pc, so it has to be declared after pc: members are initialised in the order of
    // declaration.
    Database& db = pc.db();
};

TEST_F(OrderForms, AnItemIsCheckedAndTakesTheFirstFreeNumberFromTheOneTyped)
{
    // Numbers 001, 002 and 004 are taken, which leaves a gap at 003. The form opens on 005, one
    // past the highest, and does not offer the gap by itself.
    const auto order = test::addOrder(db, "M", 1);
    for (const char* itemNo : {"001", "002", "004"})
        test::addItem(db, order, itemNo, 1, 10);
    Driver user([&] { runAddOrderItem(pc.context, order); });
    EXPECT_EQ(user.value("Item No."), "005");
    EXPECT_TRUE(user.has("Used / Fitted in Location (for O&M Manuals):"));
    // Typing 2 gives 002, which is taken. The box accepts it; the number moves on to the first
    // free one, 003, when the item is saved.
    user.fill("Item No.", "2");
    EXPECT_EQ(user.value("Item No."), "002");
    // A refused save stores nothing, leaves the form open and puts the focus on the box to be
    // completed.
    user.click("Save Item & Continue");
    user.expectMessage("You must complete the Quantity");
    EXPECT_EQ(user.focused(), "Qty.");
    user.fill("Qty.", "12");
    user.fill("Description", "Cable tray");
    // Far over the limit of 9,999,999.99, so the save is refused. The quantity typed before it
    // must survive the refusal, now shown with two decimals.
    user.fill("Price", "999999999");
    user.click("Save Item & Continue");
    user.expectMessage("The 'Price' is too large: it can be at most 9,999,999.99");
    EXPECT_EQ(user.value("Qty."), "12.00");
    // 12 at 35 makes 420.00. With 'Fixed Price' ticked the price is for the whole line, so the
    // total drops to 35.00 whatever the quantity, and clearing 'To Be Priced' leaves it there.
    user.fill("Price", "35");
    EXPECT_EQ(user.value("Total Cost"), "420.00");
    user.tick("Fixed Price");
    EXPECT_EQ(user.value("Total Cost"), "35.00");
    user.tick("To Be Priced", false);
    EXPECT_EQ(user.value("Total Cost"), "35.00");
    user.click("Save Item & Continue");
    // The first item went in as 003, so the form proposes the number after it, 004, without
    // looking whether that is taken. The second save finds that it is and stores 005.
    EXPECT_EQ(user.value("Item No."), "004");
    EXPECT_EQ(user.value("Description"), "");
    user.fill("Qty.", "1");
    user.fill("Description", "Brackets");
    user.click("Save Item & Return");
    user.expectFinished();
    EXPECT_EQ(itemNumbers(), (std::vector<QString>{"001", "002", "003", "004", "005"}));
    // 'Fixed Price' was ticked for the item before and never for this one: the tick carries over
    // to the next item, while the description is cleared.
    EXPECT_EQ(db[BVTODET].by(tags::BVTODET1).find(Text<3>("M"), order.code, Text<3>("005"))->fixedPrice, true);
}

// The order's list stands on the last item stored; what was still on the screen is dropped.
TEST_F(OrderForms, QuitAfterContinueGivesTheLastItemStored)
{
    const auto order = test::addOrder(db, "M", 1);
    // Filled when runAddOrderItem returns, so it may be read only after expectFinished. Empty
    // would mean that no item was stored.
    std::optional<Stored<OrderItem>> last;
    Driver user([&] { last = runAddOrderItem(pc.context, order); });
    user.fill("Qty.", "3");
    user.fill("Description", "Cable tray");
    user.click("Save Item & Continue");
    user.fill("Qty.", "5");
    user.fill("Description", "Not wanted");
    // Escape leaves the half-typed second item without a question, and the form still hands back
    // 001.
    user.press(Qt::Key_Escape);
    user.expectFinished();
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->itemNo, "001");
    EXPECT_EQ(itemNumbers(), (std::vector<QString>{"001"}));
}

// Tab runs from the quantity to what is ordered, and only then to its price and dates.
TEST_F(OrderForms, TabRunsFromTheQuantityToTheDescriptionAndThenThePrice)
{
    const auto order = test::addOrder(db, "M", 1);
    Driver user([&] { runAddOrderItem(pc.context, order); });
    // Gives the walk a known start. Nine tabs from here make the ten boxes of the list below;
    // 'Total Cost' is not among them.
    user.click("Item No.");
    QStringList visited{user.focused()};
    for (int step = 0; step < 9; ++step) {
        user.press(Qt::Key_Tab);
        visited << user.focused();
    }
    EXPECT_EQ(visited, (QStringList{"Item No.", "Qty.", "Description", "Price", "Fixed Price", "Date Required",
                                    "To Be Priced", "Used / Fitted in Location (for O&M Manuals)", "TBA", "Comments"}));
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

TEST_F(OrderForms, AHireItemAsksForItsReturnDateOnlyWhenTheOrderHasOne)
{
    // The return date on the order is what brings the 'Anticipated Return Date' box into the item
    // form, already filled with that date. change gives back the row as changed, and this is the
    // one the form must get.
    auto order = change(db, test::addOrder(db, "P", 1), [](Order& row) { row.reqdUntil = Date(2026, 6, 30); });
    Driver user([&] { runAddOrderItem(pc.context, order); });
    EXPECT_EQ(user.value("Anticipated Return Date"), "30/06/2026");
    EXPECT_FALSE(user.has("Used / Fitted in Location (for O&M Manuals):"));
    user.fill("Qty.", "1");
    user.fill("Description", "Dumper");
    user.fill("Date Required", "02/05/2026");
    // One day before the date required, so the save is refused; the same day would pass.
    user.fill("Anticipated Return Date", "01/05/2026");
    user.click("Save Item & Continue");
    user.expectMessage("The 'Anticipated Return Date' has to be on or after the 'Date required'");
    // A blank return date is allowed, but only after a question. 'No' goes back to the box with
    // nothing stored; 'Yes' stores the item with an empty date, which is how 'T.B.C.' is kept.
    user.fill("Anticipated Return Date", "");
    user.click("Save Item & Continue");
    user.expectMessage("You have not specified an 'Anticipated Return Date'.\n\nDo you want this to be 'T.B.C.'", "No");
    EXPECT_EQ(user.focused(), "Anticipated Return Date");
    user.click("Save Item & Return");
    user.expectMessage("You have not specified an 'Anticipated Return Date'.\n\nDo you want this to be 'T.B.C.'",
                       "Yes");
    user.expectFinished();
    EXPECT_TRUE(db[BVTODET].first()->reqdUntil.isEmpty());
}

TEST_F(OrderForms, TheDetailsListOpensTheFirstItemAndStoresTheTotalOfWhatIsStored)
{
    const auto order = test::addOrder(db, "M", 1);
    Driver user([&] { runOrderDetails(pc.context, order); });
    // The order has no items yet, so the list goes straight to adding the first one, and the list
    // itself appears once that form returns.
    user.expectForm("Add Order Item");
    EXPECT_EQ(user.value("Item No."), "001");
    EXPECT_EQ(user.value("Date Required"), "10/06/2026");
    user.fill("Qty.", "12");
    user.fill("Description", "Cable drum");
    user.fill("Price", "35");
    user.click("Save Item & Return");
    user.expectForm("Order Details");
    test::expectFitsSmallScreen(user);
    // Both rows are written behind the open list. After 'Add Item' and 'Quit' the list shows them,
    // so 003 can be selected although this form never stored it.
    test::addItem(db, order, "002", 1, 500, true); // from another workstation
    const auto third = test::addItem(db, order, "003", 1, 5);
    add(db, BVTODEX, {.orderNo = order.code, .oType = "M", .itemNo = "003", .exchNo = "001"});
    user.click("Add Item");
    user.click("Quit");
    GridSteps grid(user);
    grid.select("003");
    QStringList reached;
    // Puts a recorder in the place of the exchanges form, to show which order and item the button
    // passes on. The code is padded to ten characters, so it is trimmed to give 1/003.
    pc.context.destinations.set(orders::to::exchanges,
                                [&](Context&, const Stored<Order>& of, const Stored<OrderItem>& item) {
                                    reached << of.code.trimmed() + "/" + item.itemNo.trimmed();
                                });
    user.click("Exchanges");
    EXPECT_EQ(reached, QStringList{"1/003"});
    user.click("Delete Item");
    // The confirmation comes before the check for exchanges, so 'Yes' has to be answered first and
    // the refusal follows.
    user.expectMessage("Delete Item 003", "Yes");
    user.expectMessage("Unable to delete - Exchanges Exist");
    grid.select("001");
    user.click("Delete Item");
    user.expectMessage("Delete Item 001", "Yes");
    EXPECT_EQ(grid.cell("Item"), "002");
    user.click("Receipt / Returns History");
    user.expectMessage("No Data to report on");
    user.click("Close");
    user.expectFinished();
    // Item 001, worth 420, is deleted; what remains is 500 at a fixed price for 002 and 1 at 5 for
    // 003, which makes 505. A total kept from the form's own additions would miss the rows from
    // the other desk.
    EXPECT_EQ(db[BVTORDR].first()->netTotal, Decimal(505));
    EXPECT_TRUE(db[BVTODET].by(tags::BVTODET1).contains(third.oType, third.orderNo, third.itemNo));
}

TEST_F(OrderForms, EditingAnItemDeletedElsewhereSaysSo)
{
    const auto order = test::addOrder(db, "M", 1);
    const auto item = test::addItem(db, order, "001", 1, 10);
    Driver user([&] { runEditOrderItem(pc.context, order, item); });
    EXPECT_EQ(user.focused(), "Comments");
    // Removed while the form is open. The save must report this and not store the item anew, and
    // the form stays up until 'Quit'.
    test::erase(db, item);
    user.click("Save Changes");
    user.expectMessage("Odd the underlying Order Item Has been Deleted");
    user.click("Quit");
    user.expectFinished();
}

TEST_F(OrderForms, EditingKeepsOtherDesksChangesAndVetsOnlyAChangedVendor)
{
    test::addVendor(db, "HSS", "HSS Hire");
    test::addVendor(db, "BARRED", "Barred Ltd");
    // The order starts as reserved, so that the first save runs into the refusal of that status.
    auto order = change(db, test::addOrder(db, "P", 1), [](Order& row) {
        row.descrip = "QUAY ROAD";
        row.delAddr = "Gate 3";
        row.contact = "BOB";
        row.contactNo = "0777";
        row.terms = "INVOICE";
        row.reqdUntil = Date(2026, 7, 1);
        row.status = "R";
    });
    QStringList vetted;
    // Takes the place of the vendor details form: it notes who is vetted, and its result tells the
    // order form whether to keep the vendor.
    pc.context.destinations.set(orders::to::vendorDetails, [&](Context&, const Text<10>& vendor) {
        vetted << vendor.trimmed();
        return vendor != "BARRED";
    });
    Driver user([&] { runEditOrder(pc.context, order); });
    EXPECT_FALSE(user.has("Reserve Order"));
    // This is the vendor the order already has, so nobody is vetted. The next one is matched in
    // spite of its small letters, refused, and the box is emptied and keeps the focus.
    user.fill("Supplier", "BUILDBASE");
    EXPECT_TRUE(vetted.isEmpty());
    user.fill("Supplier", "barred");
    EXPECT_EQ(user.value("Supplier"), "");
    EXPECT_EQ(user.focused(), "Supplier");
    user.fill("Supplier", "hss");
    EXPECT_EQ(vetted, QStringList({"BARRED", "HSS"}));
    user.click("Save Changes to Order");
    user.expectMessage("You cannot save an editted order as 'Reserved'");
    user.choose("Status", "Cancelled");
    change(db, order, [](Order& row) { row.quoteNo = "FROM BEN"; }); // another workstation, meanwhile
    user.click("Save Changes to Order");
    // Cancelling a hire order asks about items on hire, then shows the contract review, then asks
    // about its confirmation. Answering 'No' to the last still lets the save go through.
    user.expectMessage("You seem to be cancelling this order\n\nAre you COMPLETELY Sure no items remain 'On-Hire'",
                       "Yes");
    user.expectForm("Contract/Order Review Details");
    user.click("Ok");
    user.expectMessage("You have not confirmed that a 'Contract Review' has been conducted.\nDo you want change that",
                       "No");
    user.expectFinished();
    const auto saved = db[BVTORDR].first().value();
    EXPECT_EQ(saved.supplier, "HSS");
    EXPECT_EQ(saved.status, "C");
    // The quote number written by the other desk survives, since the save writes what this form
    // changed and not the whole row it had loaded. The vendor's e-mail address follows the new
    // vendor.
    EXPECT_EQ(saved.quoteNo, "FROM BEN");
    EXPECT_EQ(saved.suppEmail, "orders@hss.example");
}

TEST_F(OrderForms, AddingProposesAFreshNumberAfterAClashAndAsksBeforeLosingWhatWasTyped)
{
    Driver user([&] { runAddOrder(pc.context, "M"); });
    EXPECT_EQ(user.value("Supplier"), "");
    // Without a date required there is no delivery line to propose, so the box stays empty. Once
    // the date is in, the line goes in front of what was typed.
    user.click("To Site");
    EXPECT_EQ(user.value("Delivery Instructions"), "");
    user.fill("Date Required ", "22/06/2026");
    user.fill("Delivery Instructions", "Ring first");
    user.click("To Site");
    EXPECT_EQ(user.value("Delivery Instructions"), "Please deliver to Site 8am Monday 22 June 2026     \nRing first");
    user.typeText("7am"); // over the proposed hour, as the box is in overwrite mode
    EXPECT_THAT(user.value("Delivery Instructions").toStdString(),
                ::testing::StartsWith("Please deliver to Site 7am Monday"));
    user.fill("Supplier", "BUILDBASE");
    user.expectForm("VendorDetails");
    user.click("Accept Vendor");
    test::addOrder(db, "M", 1); // another workstation takes the number proposed
    // The proposed number 1 has been taken, so nothing is stored yet: the form moves to 2 and
    // waits for a second 'Reserve Order'.
    user.click("Reserve Order");
    user.expectMessage("The Current Order No. [         1] now exists - probably entered by someone else, while you "
                       "were working.\n\nClick on 'Ok' and Borvantis will find the next available number.");
    EXPECT_EQ(user.value("Order No."), "2");
    EXPECT_EQ(user.focused(), "Order No.");
    user.fill("Project Description", "Extra cable");
    user.click("Quit");
    user.expectMessage("You will lose anything you have typed - are you sure you want to exit?", "No");
    user.click("Reserve Order");
    user.expectFinished();
    const auto reserved = db[BVTORDR].by(tags::BVTORDR4).find(Text<3>("M"), number(2)).value();
    // The number is right-justified to ten characters. No job and no cost code were given, so both
    // slashes stand with nothing after them.
    EXPECT_EQ(reserved.orderNo, "M/         2//");
    EXPECT_EQ(reserved.status, "R");
    EXPECT_FALSE(reserved.contRevw);
}

TEST_F(OrderForms, ANumberedCostCodeKeepsItsLeadingBlankWhenAddedAndWhenEdited)
{
    // The code is held right-justified in three characters. Losing the blank would give a
    // different key, which no longer finds this row.
    add(db, BVTCCOD, {.code = " 42", .descrip = "Groundworks"});
    Driver user([&] { runAddOrder(pc.context, "M"); });
    user.fill("Supplier", "BUILDBASE");
    user.expectForm("VendorDetails");
    user.click("Accept Vendor");
    user.choose("Cost Code", "42");
    user.click("Project Description"); // leaving the cost code rebuilds the reference
    EXPECT_EQ(user.value("Full Ref. No."), "M/         1// 42");
    user.click("Reserve Order");
    user.expectFinished();
    const auto reserved = db[BVTORDR].first().value();
    EXPECT_EQ(reserved.costCode, Text<3>(" 42"));
    EXPECT_EQ(reserved.orderNo, Text<24>("M/         1// 42"));
    EXPECT_TRUE(db[BVTCCOD].by(&CostCode::code).contains(reserved.costCode));

    Driver editing([&] { runEditOrder(pc.context, reserved); });
    EXPECT_EQ(editing.value("Cost Code"), "42  Groundworks"); // the list's own line, not a stray copy of the code
    editing.click("Quit");
    editing.expectFinished();
}

TEST_F(OrderForms, ABarredDefaultVendorIsRefusedAtReserveThoughItsBoxWasNeverLeft)
{
    auto barred = test::addVendor(db, "ALDER", "Alder Skips");
    change(db, barred, [](Vendor& vendor) { vendor.nrb = true; });
    // The order type brings its own vendor, so the box is filled without anyone entering or
    // leaving it. The vetting therefore has to happen at 'Reserve Order'.
    add(db, BVTOTYP, {.code = "W", .descrip = "Waste", .supplier = "ALDER"});
    Driver user([&] { runAddOrder(pc.context, "W"); });
    EXPECT_EQ(user.value("Supplier"), "ALDER");
    user.click("Reserve Order");
    user.expectForm("VendorDetails");
    EXPECT_FALSE(user.isEnabled("Accept Vendor"));
    // Leaving the vendor form without accepting counts as a refusal: the box is emptied, and the
    // next attempt stops at the missing supplier.
    user.press(Qt::Key_Escape);
    user.expectForm("Add Waste");
    EXPECT_EQ(user.value("Supplier"), "");
    EXPECT_EQ(user.focused(), "Supplier");
    user.click("Reserve Order");
    user.expectMessage("You must complete the 'Supplier'");
    user.click("Quit");
    user.expectFinished();
    EXPECT_TRUE(db[BVTORDR].isEmpty());
}

} // namespace
} // namespace borvantis::orders
