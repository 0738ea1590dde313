/*
 * Works the order register, the list of orders, through a Driver and a GridSteps on the same form,
 * and checks its colours, captions, filters, searches, deletion and speed. The tests put orders
 * into the database first and then open the register, so what it shows comes from stored rows. The
 * last test fills a large order book and puts a time limit on its slowest step.
 */
#include "orders/forms/order_register.h"
#include "orders/rules/numbering.h"
#include "platform/store/transaction.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "support/forms/small_screen.h"
#include "support/orders/order_book.h"
#include "tables/database.h"

#include <gmock/gmock.h>

#include <chrono>

namespace borvantis::orders {
namespace {

using test::add;
using test::Driver;
using test::GridSteps;
using test::number;

// The user at this workstation is a signatory, a right that deleting an order needs. The order
// types are added before a test runs, since the type filter and the orders rely on them.
struct OrderRegisterForm : ::testing::Test {
    OrderRegisterForm() { test::addUsualOrderTypes(pc.db()); }

    test::Workstation pc{{.nameRef = "ANN", .signatory = true}};
    Database& db = pc.db();
};

TEST_F(OrderRegisterForm, ColoursRowsByStatusAndHireBalance)
{
    // Adds a plain order and then sets the two fields that the colours turn on. It returns the
    // changed row, so that items and receipts can be hung on it.
    const auto colourOf = [&](const char* type, int code, const char* status, Date required) {
        auto order = test::addOrder(db, type, code);
        return test::change(db, order, [&](Order& row) {
            row.status = status;
            row.dateReqd = required;
        });
    };
    const Date past(2026, 6, 1);
    colourOf("M", 1, "R", past);
    colourOf("M", 2, "C", past);
    colourOf("M", 3, "H", past);
    colourOf("M", 4, "I", past);
    // Order 5 has two out and none returned; order 6 has two out and two returned, a balance of
    // nil. Both are past their date, so the balance alone tells their colours apart.
    const auto onHire = colourOf("P", 5, "I", past);
    test::addItem(db, onHire, "001", 2, 45);
    const auto offHired = colourOf("P", 6, "I", past);
    test::addItem(db, offHired, "001", 2, 45);
    test::addReceipt(db, offHired, "1", past, "001", 2);
    colourOf("P", 7, "I", Date(2026, 6, 15)); // still due today

    Driver user([&] { runOrders(pc.context); });
    test::expectFitsSmallScreen(user); // every column, the net total included, without scrolling sideways
    GridSteps grid(user);
    // Reserved, cancelled and held rows differ by status alone. Among issued orders a past date
    // colours the hire orders 5 and 6 but leaves the material order 4 white, and hire order 7 is
    // white as its day has not passed.
    const std::vector<std::pair<QString, QColor>> expected{{"M/1/1001/ELE", QColor(0, 0, 255)},
                                                           {"M/2/1001/ELE", QColor(192, 192, 192)},
                                                           {"M/3/1001/ELE", QColor(255, 255, 128)},
                                                           {"M/4/1001/ELE", Qt::white},
                                                           {"P/5/1001", QColor(255, 128, 128)},
                                                           {"P/6/1001", QColor(128, 255, 128)},
                                                           {"P/7/1001", Qt::white}};
    for (const auto& [orderNo, colour] : expected) {
        grid.select(orderNo, "Order No.");
        EXPECT_EQ(grid.colour("Type"), colour) << orderNo.toStdString();
    }
    grid.select("P/5/1001", "Order No.");
    EXPECT_EQ(grid.cell("Rental"), "Rental");
    // The button's caption follows the row stood on: 'Returns' for a hire order, with a star once
    // something has been returned, and 'Receipts' for materials.
    EXPECT_TRUE(user.has("Returns"));
    grid.select("P/6/1001", "Order No.");
    EXPECT_TRUE(user.has("Returns *"));
    grid.select("M/4/1001/ELE", "Order No.");
    EXPECT_TRUE(user.has("Receipts"));

    // Each button hands the keys back to the list.
    user.click("Legend");
    user.expectForm("Orders Colour Scheme");
    user.click("Close");
    EXPECT_EQ(user.focused(), "Orders");
    user.click("First");
    EXPECT_EQ(user.focused(), "Orders");
    EXPECT_EQ(grid.cell("Order No."), "M/1/1001/ELE");
    user.click("Quit");
    user.expectFinished();
}

TEST_F(OrderRegisterForm, FiltersByTypeFindsWithinTheTypeStoodOnAndDeletesBehindThePassword)
{
    for (int code : {1, 2})
        test::addOrder(db, "M", code);
    const auto plant = test::addOrder(db, "P", 2);
    test::addItem(db, plant, "001", 1, 10);
    add(db, BVTOTYP, {.code = "W", .descrip = "Waste"});
    // The goods-in work is handed the order that the register stands on.
    QStringList reached;
    // The lambdas run later, when a button is clicked, so name is copied into each: the loop's
    // pairs are gone by then. reached outlives the clicks and is held by reference.
    for (const auto& [place, name] : {std::pair{&to::receipts, "receipts"}, {&to::invoices, "invoices"}})
        pc.context.destinations.set(*place, [&reached, name](Context&, const Stored<Order>& order) {
            reached << name + QString(" of ") + order.oType.trimmed() + order.code.trimmed();
        });

    Driver user([&] { runOrders(pc.context); });
    GridSteps grid(user);
    EXPECT_EQ(grid.cell("Order No."), "P/2/1001");
    user.click("Legend");
    user.expectForm("Orders Colour Scheme");
    EXPECT_TRUE(user.sees("RENTAL OR SKIP ORDER WITH ITEMS STILL ON-HIRE"));
    user.click("Close");
    // A type without orders must give an empty list and not the rows of a neighbouring type.
    user.choose("Order Type.", "Waste");
    EXPECT_TRUE(grid.rows().isEmpty());
    user.choose("Order Type.", "Materials");
    EXPECT_EQ(grid.column("Order No."), QStringList({"M/1/1001/ELE", "M/2/1001/ELE"}));
    EXPECT_EQ(grid.sortHeading(), "Type");
    // Each sort finds the type where its key holds it: first, after the vendor, job, raiser, date or quote, or at
    // the head of the reference.
    for (const char* sort : {"Order No.", "Vendor", "Job/Project No", "Raised By", "Date", "Quote No.", "Type"}) {
        grid.clickHeading(sort);
        EXPECT_EQ(grid.column("Type"), QStringList({"M", "M"})) << sort;
    }
    user.choose("Order Type.", "[All]");
    EXPECT_EQ(grid.rows().size(), 3);

    // Both M and P have an order 2, so the search has to stay within the type of the row stood on.
    // From M/1 it reaches M/2, and from P/2 a search for 1 finds nothing, although M/1 exists.
    grid.select("M/1/1001/ELE", "Order No.");
    user.fill("Order No.", "2");
    EXPECT_EQ(user.value("Order No."), "         2");
    EXPECT_EQ(grid.cell("Order No."), "M/2/1001/ELE");
    grid.select("P/2/1001", "Order No.");
    user.fill("Order No.", "1");
    EXPECT_EQ(grid.cell("Order No."), "P/2/1001"); // no plant order 1: the row stays
    user.click("Returns");                         // the caption of a hire order's button
    user.click("Invoices");
    EXPECT_EQ(reached, QStringList({"receipts of P2", "invoices of P2"}));

    // The register still stands on P/2. Its item was the only one in the database, so an empty
    // item table shows that the items go with their order.
    user.click("Delete");
    user.type("Password", test::Workstation::password);
    user.click("Ok");
    user.expectMessage("Are You Sure", "Yes");
    user.expectMessage("Contract / Purchase Order Deleted");
    EXPECT_FALSE(db[BVTORDR].by(tags::BVTORDR4).find(Text<3>("P"), number(2)));
    EXPECT_TRUE(db[BVTODET].isEmpty());
    user.click("Quit");
    user.expectFinished();
}

/// The register reads only the rows that it shows, so a large order book opens, sorts and filters at once.
TEST_F(OrderRegisterForm, StaysInstantWithTwoHundredThousandOrders)
{
    {
        // One transaction takes both tables, as a commit for each row would make the filling far
        // too slow. The block ends it before the register opens.
        Transaction transaction(db, BVTORDR, BVTODET);
        for (int code = 1; code <= 200'000; ++code) {
            // The test for 1000 comes first, so order 3000 is waste although it divides by 3. That
            // leaves 200 waste orders thinly spread among 200,000, the hardest case for a filter
            // that must not read its way through the rest.
            const char* type = code % 1000 == 0 ? "W" : code % 3 == 0 ? "P" : "M";
            Order order{.code = number(code),
                        .projectNo = number(1000 + code % 500),
                        .raisedBy = code % 2 ? "ANN" : "BEN",
                        .date = Date(2020, 1, 1).plusDays(code % 2000),
                        // Past due, so that each hire order shown is coloured by what is still on hire.
                        .dateReqd = Date(2020, 1, 8).plusDays(code % 2000),
                        .oType = type,
                        .supplier = code % 7 ? "BUILDBASE" : "HSS",
                        .status = "I"};
            order.quoteNo = "Q" + QString::number(code % 9973);
            // The rows are appended directly and not through addOrder, so the reference that the
            // list shows and sorts by has to be built here.
            order.orderNo = fullReference(order.oType, order.code, order.projectNo, "ELE");
            transaction.append(BVTORDR, order);
            // Even-numbered hire orders get an item that is never returned, odd ones get none, so
            // the register has both kinds of balance to work out.
            if (order.oType == Text<3>("P") && code % 2 == 0)
                transaction.append(BVTODET, OrderItem{.orderNo = order.code, .itemNo = "001", .qty = 1, .oType = "P"});
        }
        transaction.commit();
    }
    add(db, BVTOTYP, {.code = "W", .descrip = "Waste"});
    using Clock = std::chrono::steady_clock;
    std::chrono::milliseconds slowest{0};
    QString slowestStep;
    // Keeps just the longest step and its name, so that a failure says where the time went. Times
    // are cut to whole milliseconds, and a step under one never replaces the starting zero.
    const auto timed = [&](const QString& step, const std::function<void()>& action) {
        const auto start = Clock::now();
        action();
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        if (took > slowest) {
            slowest = took;
            slowestStep = step;
        }
    };
    // Held by pointer because the Driver is made inside the timed step and has to live on after
    // it.
    std::unique_ptr<Driver> user;
    timed("opening", [&] { user = std::make_unique<Driver>([&] { runOrders(pc.context); }); });
    GridSteps grid(*user);
    // 'Waste' comes last on purpose for the check after the loops, which expects the list to show
    // waste orders. Each sort is timed together with a jump to both ends, so rows at the far end
    // are read as well.
    for (const char* filter : {"[All]", "Materials", "Plant Hire", "Waste"}) {
        timed(QString("filter ") + filter, [&] { user->choose("Order Type.", filter); });
        for (const char* sort : {"Order No.", "Type", "Vendor", "Job/Project No", "Raised By", "Date", "Quote No."})
            timed(QString(filter) + " by " + sort, [&] {
                grid.clickHeading(sort);
                user->click("Last");
                user->click("First");
            });
    }
    EXPECT_EQ(grid.column("Type").front(), "W");
    std::cout << "Slowest step over 200,000 orders: " << slowestStep.toStdString() << ", " << slowest.count()
              << " ms\n";
    // The limit holds for the slowest single step and not for the sum of them.
    EXPECT_LT(slowest, std::chrono::milliseconds(1500)) << slowestStep.toStdString();
    user->click("Quit");
    user->expectFinished();
}

} // namespace
} // namespace borvantis::orders
