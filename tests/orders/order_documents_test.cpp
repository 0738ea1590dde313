/*
 * Builds printed orders and a returns history from database rows and searches their text for what
 * a reader should see. Each test stores an order with its items or receipts, has the document laid
 * out, flattens it with textOf and looks for words and amounts. Most go through orderDocument,
 * which finds the order by type and number, so every change must be stored before it is called.
 */
#include "orders/layouts/order_documents.h"
#include "orders/layouts/receipt_history.h"
#include "support/common/workstation.h"
#include "support/orders/order_book.h"

#include <gmock/gmock.h>

namespace borvantis::orders {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// GoogleTest makes a new fixture for each test, so order numbers need to be distinct only within
// one test.
struct OrderDocuments : ::testing::Test {
    OrderDocuments() { test::addUsualOrderTypes(pc.db()); }

    test::Workstation pc;
    // Declared after pc because members are initialised in that order and this reference comes
    // from pc.
    Database& db = pc.db();
};

TEST_F(OrderDocuments, AMaterialOrderShowsItsItemsAndTheirTotalWithTheCopyLabel)
{
    auto order = test::addOrder(db, "M", 12);
    test::change(db, order, [](Order& row) {
        row.quoteNo = "Q-7781";
        row.terms = "INVOICE";
        row.delAddr = "Gate 3\r\nQuay Road";
        row.delInstr = "Please deliver to Site 8am";
        row.contact = "BOB SITE";
    });
    test::addItem(db, order, "001", 1, 500, true);
    // 12 at 35 makes 420.00, which with the fixed 500.00 gives the expected £920.00. Item 003 has
    // no price, so it adds nothing and prints as "To be priced".
    test::addItem(db, order, "002", 12, 35);
    auto priced = test::addItem(db, order, "003", 2, 0);
    test::change(db, priced, [](OrderItem& item) { item.tbp = true; });

    const std::string text = test::textOf(orderDocument(db, "M", order.code, 1, pc.context.today()), "MATERIALORDER");
    for (const char* expected : {"Supplier Copy", "M/12/1001/ELE", "Buildbase Ltd", "Q-7781", "Invoice to H.O.",
                                 "Gate 3", "BOB SITE", "500.00 fixed", "420.00", "To be priced", "£920.00"})
        EXPECT_THAT(text, HasSubstr(expected));
    // The fourth argument picks the copy label: 1 is the supplier's, 3 the accounts', and 0 prints
    // none.
    EXPECT_THAT(test::textOf(orderDocument(db, "M", order.code, 0, pc.context.today())), Not(HasSubstr("Copy")));
    EXPECT_THAT(test::textOf(orderDocument(db, "M", order.code, 3, pc.context.today())), HasSubstr("Accounts Copy"));
    EXPECT_THROW(orderDocument(db, "M", test::number(99), 0, pc.context.today()), Failure);
}

TEST_F(OrderDocuments, TheTitleNamesTheOrderOnceWhateverTheTypeIsCalled)
{
    // This description already ends in "Order", so adding the word again would print "Site Order
    // Order".
    test::add(db, BVTOTYP, {.code = "S", .descrip = "Site Order"});
    const auto textOfOrder = [&](const QString& type) {
        // Both calls use number 12; the type tells the two orders apart.
        return test::textOf(orderDocument(db, type, test::addOrder(db, type, 12).code, 1, pc.context.today()));
    };
    EXPECT_THAT(textOfOrder("M"), HasSubstr("Materials Order"));
    const std::string site = textOfOrder("S");
    EXPECT_THAT(site, HasSubstr("Site Order"));
    EXPECT_THAT(site, Not(HasSubstr("Order Order")));
}

TEST_F(OrderDocuments, AHireOrderShowsItsHireDatesAndTotalsOnlyItsFixedPrices)
{
    const auto order = test::addOrder(db, "P", 3);
    test::addItem(db, order, "001", 1, 150, true);
    // 2 at 45 is 90.00, but the price is not fixed, so that sum must appear nowhere and the total
    // stays at the first item's £150.00.
    auto hired = test::addItem(db, order, "002", 2, 45);
    test::change(db, hired, [](OrderItem& item) { item.reqdUntil = Date(2026, 7, 24); });

    const std::string text = test::textOf(orderDocument(db, "P", order.code, 2, pc.context.today()), "RENTALORDER");
    for (const char* expected : {"Site / File Copy", "P/3/1001", "On Hire From", "24/07/2026", "T.B.C.", "£150.00"})
        EXPECT_THAT(text, HasSubstr(expected));
    EXPECT_THAT(text, Not(HasSubstr("90.00")));
}

TEST_F(OrderDocuments, AnOrderStillToBePricedSaysSoWithoutPointingAtLinesThatAreNotMarked)
{
    int code = 20;
    for (const bool orderToBePriced : {false, true}) {
        auto order = test::addOrder(db, "M", ++code);
        // Only the order is flagged, never its item, so the notice must follow the flag while the
        // wording about marked lines stays away in both rounds.
        test::change(db, order, [&](Order& row) { row.tbp = orderToBePriced; });
        test::addItem(db, order, "001", 2, 35);
        const std::string text = test::textOf(orderDocument(db, "M", order.code, 1, pc.context.today()));
        EXPECT_THAT(text, Not(HasSubstr("Lines marked"))) << orderToBePriced;
        EXPECT_EQ(text.find("The prices on this order are still to be agreed") != std::string::npos, orderToBePriced);
    }
}

TEST_F(OrderDocuments, TheTotalSaysWhichLinesItHoldsAndWhichPricesAreStillToBeConfirmed)
{
    auto order = test::addOrder(db, "M", 30);
    test::addItem(db, order, "001", 2, 100);
    for (const auto& [number, price] : {std::pair("002", 50), std::pair("003", 0)}) {
        auto item = test::addItem(db, order, number, 1, price);
        test::change(db, item, [](OrderItem& row) { row.tbp = true; });
    }
    // Reads the order afresh now that its items are stored, and checks the total as a number
    // before the same papers are printed.
    const OrderPapers papers(db, db.reread(order).value(), pc.context.today());
    ASSERT_EQ(papers.netTotal, Decimal(250)); // the order's value counts every typed price
    const std::string text = test::textOf(materialOrder(papers, 1), "PRICESTOCONFIRM");
    for (const char* expected : {"50.00 50.00\nPrice to be confirmed\n", "10/06/2026 To be priced\n",
                                 "Agreed prices £200.00", "To be confirmed £50.00 on line 002",
                                 "Not included line 003, to be priced", "£250.00", "have no agreed price yet"})
        EXPECT_THAT(text, HasSubstr(expected));
}

TEST_F(OrderDocuments, AnOrderWithoutItemsIsABlankFormOfTenLinesToBePriced)
{
    const auto reserved = test::addOrder(db, "M", 4);
    const std::string text = test::textOf(orderDocument(db, "M", reserved.code, 0, pc.context.today()), "BLANKORDER");
    EXPECT_THAT(text, HasSubstr("010"));
    // Splitting yields one piece more than there are matches, so 12 pieces mean 11 matches. The
    // std::string matters: a bare literal would bring its closing null into the pattern, and
    // nothing would match.
    EXPECT_EQ(std::ranges::distance(text | std::views::split(std::string("To be priced"))), 12); // ten and the notice
}

} // namespace
} // namespace borvantis::orders

namespace borvantis::orders {
namespace {

TEST_F(OrderDocuments, TheReturnsHistoryShowsEachItemsBalanceLineByLine)
{
    const auto order = test::addOrder(db, "P", 5);
    test::addItem(db, order, "001", 10, 45);
    test::addReceipt(db, order, "8", Date(2026, 3, 1), "001", 4);
    // The last argument goes back onto the balance: 10 - 4 leaves 6, then 6 - 6 + 1 leaves 1.
    test::addReceipt(db, order, "9", Date(2026, 3, 8), "001", 6, 1);
    const std::string text = test::textOf(
        receiptHistoryDocument(db, order, receiptHistory(db, "P", order.code), pc.context.today()), "RETURNSHISTORY");
    for (const char* expected :
         {"Returns History", "Item 001", "Off-Hired", "Still On Hire", "01/03/2026", "08/03/2026"})
        EXPECT_THAT(text, HasSubstr(expected));
    // The spaces are matched loosely so that column widths do not matter. The closing 1.00 equals
    // the balance left after both receipts.
    EXPECT_THAT(text, testing::ContainsRegex("10\\.00 +4\\.00 +0\\.00 +6\\.00 +1\\.00"));
    EXPECT_THAT(text, testing::ContainsRegex("6\\.00 +6\\.00 +1\\.00 +1\\.00"));
}

} // namespace
} // namespace borvantis::orders
