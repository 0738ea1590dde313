/*
 * Checks exchanges, which are numbered rows held against an order item, from their numbering
 * through entry and printing to deletion. Some tests call the rules directly, others work the
 * forms through a Driver and then read the tables to see what was really written. The fixture
 * gives each test one order with one item, and printed output is examined as text. A second
 * workstation on the same tables stands for a colleague who changes rows while they are shown
 * here.
 */
#include "goodsin/forms/exchanges.h"
#include "goodsin/layouts/exchange_documents.h"
#include "goodsin/rules/exchanges.h"
#include "platform/forms/control.h"
#include "platform/store/transaction.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "support/forms/small_screen.h"
#include "support/orders/order_book.h"
#include "support/print/printed.h"
#include "tables/database.h"

#include <QLabel>

#include <gmock/gmock.h>

namespace borvantis::goodsin {
namespace {

using test::Driver;
using test::GridSteps;
using testing::HasSubstr;
using testing::Not;

struct Exchanges : ::testing::Test {
    Exchanges()
    {
        test::addUsualOrderTypes(db);
        pc.context.settings.acrobat = "Office PDF";
    }

    /// Exchanges stored straight, numbered as given.
    void exchanges(const OrderItem& of, std::initializer_list<int> numbers)
    {
        // Appends the rows directly instead of through raiseExchange, which chooses the number
        // itself. That is how a test can start from 999 or from a set of its choosing.
        Transaction transaction(db, BVTODEX);
        for (const int number : numbers)
            transaction.append(BVTODEX, {.orderNo = of.orderNo,
                                         .oType = of.oType,
                                         .itemNo = of.itemNo,
                                         .exchNo = Text<3>::zeroPadded(QString::number(number)),
                                         .descrip = "Skip " + QString::number(number),
                                         .required = Date(2026, 6, 20),
                                         .qty = 1});
        transaction.commit();
    }

    Exchange typed(const Order& order, const OrderItem& item) const
    {
        // Only prepares an exchange with a proposed number; nothing is stored or reserved until
        // raiseExchange, so two calls can propose the same number.
        return newExchange(db, order, item, std::nullopt, "ANN", pc.context.today());
    }

    QStringList numbers(const OrderItem& of) const
    {
        QStringList found;
        for (const Exchange& exchange : exchangesOf(db, of))
            found << exchange.exchNo.str();
        return found;
    }

    // The members are built in this order, each using those above it: the order needs db, and the
    // item needs the order. The order types are added last, in the constructor body.
    test::Workstation pc;
    Database& db = pc.db();
    Stored<Order> order = test::addOrder(db, "M", 1);
    Stored<OrderItem> cable = test::addItem(db, order, "001", 10, 5);
};

TEST_F(Exchanges, OnlyTheHighestNumberIsGivenAgainAndTheThousandthIsRefused)
{
    struct Case {
        int deleted;
        QString next;
    };
    // Deleting 3 of 1, 2, 3 leaves 2 as the highest, so 003 is given again. Deleting 2 leaves a
    // gap, but 3 is still the highest and the next is 004.
    for (const auto& [deleted, next] : {Case{3, "003"}, Case{2, "004"}}) {
        // Empties the item's exchanges left by the previous case, so that each starts from exactly
        // 1, 2 and 3.
        Transaction clear(db, BVTODEX);
        clear.removeAll(exchangesOf(db, cable));
        clear.commit();
        exchanges(cable, {1, 2, 3});
        deleteExchange(db, exchangesOf(db, cable).toVector().at(deleted - 1));
        EXPECT_EQ(typed(order, cable).exchNo, next);
        EXPECT_EQ(raiseExchange(db, typed(order, cable)).exchNo, next);
    }

    const auto full = test::addItem(db, order, "002", 1, 1);
    exchanges(full, {999});
    // Past 999 the proposal is left blank, and raising it must fail without storing anything. The
    // numbers are three characters wide, so 1000 would not fit.
    const Exchange beyond = typed(order, full);
    EXPECT_TRUE(beyond.exchNo.isBlank()) << "no number is proposed past 999";
    EXPECT_THROW(raiseExchange(db, beyond), Failure);
    EXPECT_EQ(numbers(full), QStringList{"999"});
}

TEST_F(Exchanges, TwoWorkstationsTakeTwoNumbersAndAnEditOrTickOfOneThatHasGoneWritesNothing)
{
    test::Workstation other(pc, {.nameRef = "BEN"});
    exchanges(cable, {1, 2, 3});
    const Exchange mine = typed(order, cable);
    const Exchange theirs = newExchange(other.db(), order, cable, std::nullopt, "BEN", pc.context.today());
    // Both desks must hold the same proposal, 004, or the next two lines would prove nothing about
    // a clash.
    ASSERT_EQ(mine.exchNo, theirs.exchNo);
    EXPECT_EQ(raiseExchange(other.db(), theirs).exchNo, "004");
    // The number is settled when the exchange is raised: the later one moves on to 005 without an
    // error, so callers must use the returned exchange and not the number they proposed.
    EXPECT_EQ(raiseExchange(db, mine).exchNo, "005");

    // This is 005, the last one raised. The copy is kept while the other workstation deletes the
    // row, and edit, tick and deletion must then each report that nothing was done.
    const auto shown = exchangesOf(db, cable).last().value();
    EXPECT_TRUE(deleteExchange(other.db(), shown));
    Exchange edited = shown;
    edited.qty = 3;
    EXPECT_FALSE(saveExchange(db, {shown, edited}));
    EXPECT_FALSE(markInvoiced(db, shown, true));
    EXPECT_FALSE(deleteExchange(db, shown));
    EXPECT_EQ(numbers(cable), (QStringList{"001", "002", "003", "004"}));

    // An exchange whose item went meanwhile is refused rather than left hanging on the item's number.
    const auto gone = test::addItem(db, order, "002", 1, 1);
    // Prepared while the item still exists, so the failure below comes from a check made when it
    // is raised.
    const Exchange late = typed(order, gone);
    Transaction removing(other.db(), BVTODET);
    removing.remove(gone);
    removing.commit();
    EXPECT_THROW(raiseExchange(db, late), Failure);
    EXPECT_TRUE(exchangesOf(db, gone).isEmpty());
}

TEST_F(Exchanges, AnExchangeRaisedPricedPrintedAndMarkedInvoiced)
{
    test::change(db, order, [](Order& row) {
        row.contact = "Joe Bloggs";
        row.contactNo = "07700 900222";
        row.delInstr = "Gate 3, before 10am";
    });
    // The order is read again by its row number because the fixture's copy dates from before the
    // contact and delivery instructions were set.
    Driver user([&] { runExchanges(pc.context, *db[BVTORDR].at(order.rowNumber), cable); });
    user.expectForm("Exchanges");
    test::expectFitsSmallScreen(user);
    EXPECT_TRUE(GridSteps(user).rows().empty());

    // Nothing happens for a row while there is none.
    for (const char* action : {"Edit Exchange", "Delete Exchange", "Print Exchange Order"})
        user.click(action);
    user.expectForm("Exchanges");

    user.click("Add Exchange");
    user.expectForm("Add Exchange");
    test::expectFitsSmallScreen(user);
    EXPECT_EQ(user.focused(), "Description");
    EXPECT_EQ(user.value("Exchange No."), "001");
    EXPECT_EQ(user.value("Qty."), "1.00");
    // The item is ten at 5.00, but a new exchange starts with a quantity of one, hence 5.00 and
    // not 50.00.
    EXPECT_EQ(user.value("Total Cost"), "5.00") << "the total of the one called off, not of the whole item";
    EXPECT_EQ(user.value("Site Contact"), "Joe Bloggs");
    EXPECT_EQ(user.value("Delivery Instructions"), "Gate 3, before 10am");
    // What the vendor is called on to supply and charge is labelled in bold; the particulars around it are not.
    const auto labelIsBold = [&user](const QString& field) {
        // A control without a separate label is judged by the font of its own widget.
        const Control& control = user.control(field);
        return (control.labelWidget() ? static_cast<QWidget*>(control.labelWidget()) : control.focusWidget())
            ->font()
            .bold();
    };
    for (const char* marked : {"Order No.", "Order Type", "Item No.", "Exchange No.", "Qty.", "Description", "Price",
                               "Fixed Price", "To Be Priced", "Total Cost", "Invoiced"})
        EXPECT_TRUE(labelIsBold(marked)) << marked;
    for (const char* plain : {"Date Required", "Site Contact", "RaisedBy", "Comments", "Delivery Instructions"})
        EXPECT_FALSE(labelIsBold(plain)) << plain;
    user.tick("To Be Priced");
    EXPECT_EQ(user.value("Total Cost"), "5.00") << "to be priced leaves the total alone";
    user.fill("Price", "12345678");
    user.click("Save Exchange Item & Return");
    user.expectMessage("The 'Price' is too large: it can be at most 9,999,999.99");
    EXPECT_EQ(user.value("Price"), "12345678.00") << "the entries stay";
    EXPECT_EQ(user.focused(), "Price");
    // This price is within its limit on its own, but two of them make 19,999,998.00. The total
    // therefore needs its own check.
    user.fill("Price", "9999999");
    user.fill("Qty.", "2");
    user.click("Save Exchange Item & Return");
    user.expectMessage("The 'Total Cost' of 19,999,998.00 is too large: it can be at most 9,999,999.99");
    // Neither refused save may have left a row behind.
    EXPECT_TRUE(db[BVTODEX].count() == 0U);
    user.fill("Price", "7.50");
    user.fill("Qty.", "4");
    EXPECT_EQ(user.value("Total Cost"), "30.00");
    user.click("Save Exchange Item & Return");
    user.expectForm("Exchanges");
    const auto stored = exchangesOf(db, cable).first().value();
    EXPECT_EQ(Decimal(stored.totalCost), Decimal(30));
    // The tick made before the refused saves is still there, and it did not stop the price and
    // total from being stored.
    EXPECT_TRUE(stored.tbp);

    // Priced once the vendor has quoted, and ordered.
    user.click("Edit Exchange");
    user.expectForm("Edit Exchange");
    user.tick("To Be Priced", false);
    // Removing the tick does not recalculate or clear the total; it changes once the price does,
    // to 4 x 8.00 = 32.00.
    EXPECT_EQ(user.value("Total Cost"), "30.00");
    user.fill("Price", "8");
    user.fill("RaisedBy", "ben"); // typed, in capitals
    user.click("Save Changes & Return");
    user.expectForm("Exchanges");
    EXPECT_EQ(GridSteps(user).cell("Total Cost"), "32.00");
    EXPECT_EQ(exchangesOf(db, cable).first()->raisedBy, "BEN");

    user.click("Print Exchange Order");
    user.expectForm("Exchange Print Options");
    user.click("PDF");
    // An assertion that stops the test, because back() on an empty list of jobs would be
    // undefined.
    ASSERT_EQ(pc.printers.jobs.size(), 1U);
    const std::string pdf = pc.printers.jobs.back().text();
    for (const char* expected : {"Exchange Order", "Buildbase Ltd", "M/1/1001/ELE", "Item 001", "Exchange 001",
                                 "Joe Bloggs", "Gate 3, before 10am", "8.00", "32.00"})
        EXPECT_THAT(pdf, HasSubstr(expected));
    // The tick was removed in the edit, so the printed order must show figures without this
    // wording.
    EXPECT_THAT(pdf, Not(HasSubstr("To Be Priced")));
    user.click("Print");
    user.expectForm("No of Copies of Contract/Order Required");
    EXPECT_EQ(user.value("No. of Copies"), "2") << "a type without an accounts copy";
    user.click("Print");
    // The copies are a new print job, so the latest one has to be fetched again.
    const std::string copies = pc.printers.jobs.back().text();
    EXPECT_THAT(copies, HasSubstr("Supplier Copy"));
    EXPECT_THAT(copies, HasSubstr("Site / File Copy"));
    user.click("Quit");

    // The vendor has invoiced it.
    GridSteps(user).click("Inv'd");
    EXPECT_TRUE(exchangesOf(db, cable).first()->flag);
    EXPECT_EQ(GridSteps(user).colour("No."), QColor(192, 192, 192));
    user.click("Print Exchange Summary");
    user.expectForm("Exchange Summary Print Options");
    user.click("PDF");
    const std::string summary = pc.printers.jobs.back().text();
    for (const char* expected : {"Exchange Summary", "M/1/1001/ELE", "32.00", "Yes"})
        EXPECT_THAT(summary, HasSubstr(expected));
    user.click("Quit");

    // Deleted without a question, invoiced or not.
    user.click("Delete Exchange");
    EXPECT_TRUE(exchangesOf(db, cable).isEmpty());
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

TEST_F(Exchanges, TheDocumentsAreDrawnFromTheTablesAloneAndTheSummaryCoversTheWholeOrder)
{
    const auto trays = test::addItem(db, order, "002", 4, 12);
    Exchange priced = typed(order, cable);
    priced.qty = 2;
    // The total is not worked out when the exchange is raised, so a test that changes the quantity
    // sets it itself: 2 x 5.00 = 10.00.
    priced.totalCost = exchangeTotal(priced);
    raiseExchange(db, priced);
    Exchange open = typed(order, trays);
    // The total is left at 12.00 for one tray. The order must hide that figure, while the summary
    // still counts it.
    open.tbp = true;
    open.comments = "Galvanised, not painted";
    const auto toPrice = raiseExchange(db, open);
    const auto elsewhere = test::addOrder(db, "M", 2);
    // An exchange of a different order, with a price that is easy to spot if the summary reached
    // beyond its own order.
    raiseExchange(db, typed(elsewhere, test::addItem(db, elsewhere, "001", 1, 999)));
    const std::size_t rows = db[BVTODEX].count();

    // Three copies bring in the accounts copy, which the two copies in the form test did not ask
    // for.
    const std::string order2 = test::textOf(exchangeOrder(db, toPrice, 3, pc.context.today()), "ExchangeOrder");
    for (const char* expected : {"Exchange Order", "Item 002 Exchange 001", "To Be Priced", "Galvanised, not painted",
                                 "Accounts Copy", "no agreed price yet"})
        EXPECT_THAT(order2, HasSubstr(expected));
    EXPECT_THAT(order2, Not(HasSubstr("12.00"))) << "no figure for a price still to be agreed";

    const std::string summary = test::textOf(exchangeSummary(db, "M", order.code, 0, pc.context.today()));
    EXPECT_THAT(summary, HasSubstr("£22.00")) << "10.00 and 12.00, and nothing of the other order";
    // One of the two exchanges is still to be priced, so the total of 22.00 is not final and the
    // summary must say so.
    EXPECT_THAT(summary, HasSubstr("provisional"));
    EXPECT_THAT(summary, Not(HasSubstr("999.00")));
    // There is no order 9, and a summary for it must fail rather than come out empty.
    EXPECT_THROW(exchangeSummary(db, "M", test::number(9), 0, pc.context.today()), Failure);
    EXPECT_EQ(db[BVTODEX].count(), rows) << "printing writes nothing";
}

TEST_F(Exchanges, AnEditOfAnExchangeThatAnotherWorkstationDeletedSaysSoAndWritesNothing)
{
    test::Workstation other(pc, {.nameRef = "BEN"});
    exchanges(cable, {1});
    const auto shown = exchangesOf(db, cable).first().value();
    Driver user([&] { runEditExchange(pc.context, shown); });
    // The row goes after the form was given it and before the save, so only a check made while
    // saving can notice.
    deleteExchange(other.db(), shown);
    user.fill("Qty.", "3");
    user.click("Save Changes & Return");
    user.expectMessage("Exchange No. 001 has been deleted - probably by someone else, while you were working. "
                       "Nothing has been saved.");
    // The refused save leaves the form open, and the user has to quit it himself.
    user.expectForm("Edit Exchange");
    user.click("Quit");
    user.expectFinished();
    EXPECT_EQ(db[BVTODEX].count(), 0U) << "nothing written in its place";
}

} // namespace
} // namespace borvantis::goodsin
