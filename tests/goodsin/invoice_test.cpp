/*
 * Tests how invoices against an order are stored, listed, changed and deleted, first by calling
 * the rules directly and then by driving the forms. The forms run on a workstation whose database
 * is also the fixture's db, so what a form saves is read straight back from the tables. A second
 * workstation built from the first sees the same rows and stands in for another user working at
 * the same time. The order must exist before a form is opened on it, and a material order needs
 * its net total stored too, because balances are worked from that.
 */
#include "goodsin/forms/invoices.h"
#include "goodsin/rules/invoices.h"
#include "orders/rules/items.h"
#include "platform/store/transaction.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "support/forms/small_screen.h"
#include "support/orders/order_book.h"
#include "tables/database.h"

#include <gmock/gmock.h>

namespace borvantis::goodsin {
namespace {

using test::Driver;
using test::GridSteps;

struct Invoices : ::testing::Test {
    Invoices() { test::addUsualOrderTypes(db); }

    /// A material order worth so much, as its items say.
    Stored<Order> materialOrder(int code, Decimal worth)
    {
        // The row handed back is the one from storeNetTotal, not the one addOrder gave, which
        // dates from before the item was added. Forms opened on it therefore start from the right
        // worth, such as 900.00 for a worth of 900.
        const auto order = test::addOrder(db, "M", code);
        test::addItem(db, order, "001", 1, worth);
        return orders::storeNetTotal(db, order).value();
    }

    OrderInvoice invoice(const Order& order, const QString& number, Date start, const QString& item = "001") const
    {
        OrderInvoice typed = newInvoice(order, std::nullopt, start);
        typed.invoiceNo = number;
        // Only shapes that carry an item take the item argument. For the others it is ignored and
        // the item stays as newInvoice set it.
        if (hasItem(invoiceShapeOf(order.oType)))
            typed.orderItem = item;
        return typed;
    }

    Stored<OrderInvoice> stored(const Order& order, const QString& number) const
    {
        // Gives the first match only. A number may occur several times on one order, under other
        // items or start dates, so use this where any of them will do. It throws when there is
        // none, which ends the test at once.
        for (const auto& row : invoicesOf(db, order))
            if (row.invoiceNo == number)
                return row;
        throw std::logic_error("no such invoice");
    }

    test::Workstation pc;
    // Bound to the workstation's database, so pc must stay declared above it: members are
    // initialised in the order of declaration.
    Database& db = pc.db();
};

TEST_F(Invoices, AmountsAreHeldAsTwelveCharactersAndTypesGoByTheirFirstLetter)
{
    // Amounts are padded on the left to twelve characters. -99999999.99 fills all twelve, and one
    // more digit makes thirteen, which is refused.
    EXPECT_EQ(amountText(250.5_d, "Balance"), "      250.50");
    EXPECT_EQ(amountText(-99'999'999.99_d, "Balance"), "-99999999.99");
    EXPECT_THROW(amountText(-999'999'999.99_d, "Balance"), Refusal) << "never cut to fit";
    // Reading takes padded and unpadded text alike, and text that is no amount counts as zero.
    // That matters because the field holding the balance of a material invoice holds a typed
    // exchange number on a skip invoice.
    for (const auto& [text, amount] : {std::pair{"      250.50", 250.5_d}, {"-12.00", -12_d}, {"T/123", 0_d}})
        EXPECT_EQ(amountIn(text), amount) << text;

    for (const auto& [type, shape] : {std::pair{"S", InvoiceShape::byDate},
                                      {"SKP", InvoiceShape::byDate},
                                      {"MAT", InvoiceShape::material},
                                      {"P", InvoiceShape::byPeriod},
                                      {"HIR", InvoiceShape::byPeriodFull}})
        EXPECT_EQ(invoiceShapeOf(type), shape) << type;
}

TEST_F(Invoices, AnItemsInvoiceNumberIsTakenOncePerStartDateAtWhicheverWorkstation)
{
    test::Workstation other(pc, {.nameRef = "BEN"});
    test::add(db, BVTOTYP, {.code = "HIR", .descrip = "Skips"});
    const auto order = test::addOrder(db, "HIR", 1);
    const Date june1(2026, 6, 1);
    const Date june8(2026, 6, 8);

    // Both workstations type the same invoice: the second is told, however close behind.
    addInvoice(db, order, invoice(order, "A1", june1));
    // Caught by hand, not with EXPECT_THROW, so that the wording of the refusal can be compared as
    // well.
    try {
        addInvoice(other.db(), order, invoice(order, "A1", june1));
        ADD_FAILURE() << "one invoice stored twice";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.text(),
                  "There is already an invoice for that item on that Start Date with that invoice number!");
    }
    // These three differ from the first invoice in one part each: the start date, the item, the
    // number. None clashes, so four rows are stored in all.
    addInvoice(db, order, invoice(order, "A1", june8));
    addInvoice(db, order, invoice(order, "A1", june1, "002"));
    addInvoice(db, order, invoice(order, "A2", june1));
    EXPECT_EQ(invoicesOf(db, order).toVector().size(), 4U);

    // A change onto another invoice's date and number is refused; one that keeps them is not tested.
    const auto second = stored(order, "A2");
    // saveInvoice takes the row as it was read together with the row as edited. Renamed to A1, the
    // invoice would meet the A1 of item 001 on 1 June. Moved to 9 June it meets none, as A1 is
    // held only for 1 and 8 June.
    OrderInvoice edited = second;
    edited.invoiceNo = "A1";
    EXPECT_THROW(saveInvoice(db, {second, edited}), Refusal);
    edited.startDate = Date(2026, 6, 9);
    EXPECT_EQ(saveInvoice(db, {second, edited})->startDate, Date(2026, 6, 9));

    // Gone meanwhile: nothing is written.
    const auto first = stored(order, "A1");
    // Three invoices of this order are numbered A1, yet the count deleted is 1.
    EXPECT_EQ(deleteInvoice(other.db(), first), 1U) << "only that item's, of that date";
    OrderInvoice late = first;
    late.comments = "Paid";
    // A row deleted by someone else gives an empty result, not a Refusal, and a second delete
    // reports 0. Callers have to test for both.
    EXPECT_FALSE(saveInvoice(db, {first, late}));
    EXPECT_EQ(deleteInvoice(db, first), 0U);
}

TEST_F(Invoices, AMaterialOrderInvoicedTwiceWithTheBalanceWorkedByHand)
{
    const auto order = materialOrder(1, 900);
    Driver user([&] { runOrderInvoices(pc.context, order); });
    user.expectForm("Invoices");
    test::expectFitsSmallScreen(user);
    // With an empty list both buttons must do nothing. A form or message opened here would be in
    // the way of the next steps.
    for (const char* action : {"Edit Invoice", "Delete"}) // nothing to act on
        user.click(action);

    user.click("Add Invoice");
    user.expectForm("Add Order Invoice");
    test::expectFitsSmallScreen(user);
    EXPECT_FALSE(user.has("Order Item No."));
    EXPECT_FALSE(user.has("Ticket No."));
    EXPECT_EQ(user.value("Order Value"), "900.00");
    EXPECT_EQ(user.value("Invoiced To Date"), "0.00");
    user.fill("Invoice Date", "01/03/2027");
    user.type("This Invoice Value", "600");
    EXPECT_EQ(user.value("Balance"), "300.00") << "as it is typed";
    user.click("Save Invoice");
    // A missing number stops the save and puts the cursor in the field concerned. The number is
    // then typed in small letters and stored in capitals.
    user.expectMessage("You must complete the 'Invoice No'");
    EXPECT_EQ(user.focused(), "Invoice No.");
    user.fill("Invoice No.", "bb-77");
    user.click("Save Invoice");
    user.expectForm("Invoices");
    // A material invoice keeps its balance as text in exchangeNo: 900 less 600, padded to twelve
    // characters.
    EXPECT_EQ(stored(order, "BB-77").exchangeNo, "      300.00");

    // An earlier invoice entered second: the list works the balance by date, the stored one is as it was saved.
    user.click("Add Invoice");
    EXPECT_EQ(user.value("Invoiced To Date"), "600.00");
    user.fill("Invoice Date", "01/02/2027");
    user.fill("Invoice No.", "BB-70");
    user.fill("This Invoice Value", "400");
    // The form counts every other invoice of the order, whatever its date: 900 - 600 - 400 = -100,
    // although this one is dated a month before the other.
    EXPECT_EQ(user.value("Balance"), "-100.00");
    user.click("Save Invoice");
    GridSteps grid(user);
    EXPECT_EQ(grid.column("Invoice No"), (QStringList{"BB-70", "BB-77"}));
    // The list runs down by date instead: 900 - 400 = 500, then 500 - 600 = -100. The text stored
    // with BB-70 remains -100.00, so the two may differ and neither can stand in for the other.
    EXPECT_EQ(grid.column("Balance"), (QStringList{"500.00", "-100.00"}));
    grid.select("BB-77");
    // Red marks the row whose listed balance is below zero. The same row is white again once its
    // balance is 50.00.
    EXPECT_EQ(grid.colour("Invoice No"), QColor(255, 0, 0));
    EXPECT_EQ(stored(order, "BB-70").exchangeNo, "     -100.00");

    // The same number on the same date again is refused.
    user.click("Add Invoice");
    user.fill("Invoice Date", "01/02/2027");
    user.fill("Invoice No.", "BB-70");
    user.click("Save Invoice");
    user.expectMessage("There is already an invoice for that item on that Start Date with that invoice number");
    EXPECT_EQ(user.focused(), "Invoice No.");
    user.click("Quit");

    // The later one corrected: what was invoiced to date leaves it out.
    grid.select("BB-77");
    user.click("Edit Invoice");
    user.expectForm("Edit Order Invoice");
    // Of the 1000 invoiced in all, the 600 being edited is left out, giving 400. The new balance
    // is then 900 - 400 - 450 = 50.
    EXPECT_EQ(user.value("Invoiced To Date"), "400.00");
    EXPECT_EQ(user.value("This Invoice Value"), "600.00");
    user.fill("This Invoice Value", "450");
    EXPECT_EQ(user.value("Balance"), "50.00");
    user.click("Save Invoice");
    EXPECT_EQ(grid.column("Balance"), (QStringList{"500.00", "50.00"}));
    EXPECT_EQ(grid.colour("Invoice No"), QColor(Qt::white));

    user.click("Delete");
    // The icon is read before expectMessage, which answers the message and gives back its title.
    EXPECT_EQ(user.messageIcon(), "Warning");
    EXPECT_EQ(user.expectMessage("Are You Sure", "Yes"), "Delete Order Invoice");
    EXPECT_EQ(user.messageIcon(), "Warning") << "a notice carries the exclamation mark, as every notice here";
    EXPECT_EQ(user.expectMessage("Order Invoice Deleted"), "Done");
    EXPECT_EQ(grid.column("Invoice No"), QStringList{"BB-70"});
    user.click("Quit");
    user.expectFinished();
}

TEST_F(Invoices, ABalanceTooWideToHoldIsRefusedWithTheEntriesKept)
{
    // With an order worth nothing, an invoice value of twelve characters gives a balance of
    // thirteen, the minus sign being the one too many. The form still shows it, and only the save
    // refuses.
    const auto order = materialOrder(1, 0);
    Driver user([&] { runAddInvoice(pc.context, order, std::nullopt); });
    user.fill("Invoice No.", "X1");
    user.fill("This Invoice Value", "999999999.99");
    EXPECT_EQ(user.value("Balance"), "-999999999.99");
    user.click("Save Invoice");
    user.expectMessage(
        "The 'Balance' of -999,999,999.99 is too large to record: it can be at most 12 characters, such as "
        "-99999999.99");
    EXPECT_EQ(user.value("This Invoice Value"), "999999999.99");
    user.click("Quit");
    user.expectFinished();
    EXPECT_TRUE(invoicesOf(db, order).isEmpty());
}

TEST_F(Invoices, ASkipInvoiceIsByDateWithItsTicketAndKeepsWhatItHides)
{
    // SKP is sorted by its first letter, like S, and so gets the form with one date and a ticket.
    test::add(db, BVTOTYP, {.code = "SKP", .descrip = "Skips"});
    const auto order = test::addOrder(db, "SKP", 1);
    Driver user([&] { runAddInvoice(pc.context, order, std::nullopt); });
    for (const char* hidden : {"Order Item No.", "End Date", "Final", "This Invoice Value"})
        EXPECT_FALSE(user.has(hidden)) << hidden;
    EXPECT_TRUE(user.has("Invoice Date"));
    user.fill("Invoice No.", "s-9");
    user.fill("Ticket No.", "t-44");
    user.fill("Exchange No.", "x-2");
    user.click("Save Invoice");
    user.expectFinished();
    // Fields the form does not show are still written, with the values a new invoice starts from:
    // item 001, today as end date and not final.
    const auto saved = stored(order, "S-9");
    EXPECT_EQ(saved.orderItem, "001");
    EXPECT_EQ(saved.endDate, pc.context.today()) << "the day it was entered";
    EXPECT_FALSE(saved.final);
    EXPECT_EQ(saved.ticketNo, "T-44");
    // Here exchangeNo holds what was typed, in capitals, and not a balance.
    EXPECT_EQ(saved.exchangeNo, "X-2");
}

TEST_F(Invoices, AHireInvoiceTakesAnItemAndAPeriodAndItsEditSaysWhenItHasGone)
{
    test::Workstation other(pc, {.nameRef = "BEN"});
    const auto order = test::addOrder(db, "P", 1);
    test::addItem(db, order, "001", 1, 45);
    test::addItem(db, order, "007", 2, 30);
    Driver user([&] { runOrderInvoices(pc.context, order); });
    user.click("Add Invoice");
    EXPECT_FALSE(user.has("Ticket No.")) << "a hire invoice has no tickets";
    EXPECT_EQ(user.value("Order Item No."), "001");
    // A typed item number is filled up to three digits. The picker then returns its current row,
    // the first item, and does not go by the 007 already in the field.
    user.fill("Order Item No.", "7");
    EXPECT_EQ(user.value("Order Item No."), "007");
    user.clickBeside("Order Item No.");
    user.expectForm("Select Order Item");
    user.click("Select");
    EXPECT_EQ(user.value("Order Item No."), "001");
    // An emptied item number becomes 000 and is accepted, although the order has only items 001
    // and 007.
    user.fill("Order Item No.", "");
    EXPECT_EQ(user.value("Order Item No."), "000") << "stored as typed";
    user.fill("Invoice No.", "h-1");
    user.fill("End Date", "");
    user.click("Save Invoice");
    user.expectMessage("You must complete the 'End Date'");
    user.fill("End Date", "30/06/2026");
    user.click("Save Invoice");
    user.expectForm("Invoices");
    EXPECT_EQ(GridSteps(user).cell("Order Item"), "000");

    user.click("Edit Invoice");
    user.expectForm("Edit Order Invoice");
    // Deleted through the other workstation while the edit form is open, so the save finds no row
    // to change. The form stays open after the message, which is why two Quits follow: one for it
    // and one for the list.
    deleteInvoice(other.db(), stored(order, "H-1"));
    user.fill("Invoice No.", "H-2");
    user.click("Save Changes");
    user.expectMessage("This Invoice has been deleted by another user");
    user.expectForm("Edit Order Invoice");
    user.click("Quit");
    user.click("Quit");
    user.expectFinished();
    EXPECT_TRUE(invoicesOf(db, order).isEmpty());
}

} // namespace
} // namespace borvantis::goodsin
