/*
 * Drives the forms that record goods received and hired plant returned, and checks the tables
 * after each step. Saving a new note gives it a line for every item still outstanding, at the full
 * outstanding quantity, and the user then corrects those lines. An item's received quantity must
 * follow its lines over all notes, and the balance on hire and the order's colour follow from
 * that. Other tests cover a number or an order that changes under an open form, the fields an edit
 * may touch, and the question asked about assumed deliveries. As the forms share the fixture's
 * database, each result is read from the tables and not only from the screen.
 */
#include "common/colours.h"
#include "goodsin/forms/receipt_form.h"
#include "goodsin/forms/receipt_registers.h"
#include "goodsin/rules/receipts.h"
#include "orders/rules/items.h"
#include "orders/rules/orders.h"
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
using test::number;
using testing::HasSubstr;

struct ReceiptForms : ::testing::Test {
    ReceiptForms()
    {
        test::addUsualOrderTypes(db);
        pc.context.settings.acrobat = "Office PDF";
    }

    // Only the row number of the item passed in is used. The quantity is read afresh, so an item
    // fetched before the forms ran can be passed again and again.
    Decimal received(const Stored<OrderItem>& item) const { return db[BVTODET].at(item.rowNumber)->received; }

    /// Every item's received quantity is what its lines add up to.
    void expectReceivedAsTheLines(const Order& order) const
    {
        // Adds up received less returned over the lines of each item, whichever note they are on.
        // Six on one note and five less one sent back on the next make 6 + 5 - 1 = 10. An item
        // without lines must stand at zero.
        for (const OrderItem& item : db[BVTODET].by(tags::BVTODET1).under(order.oType, order.code)) {
            Decimal lines;
            for (const ReceiptLine& line : db[BVTRDET].by(tags::BVTRDET2).under(order.oType, order.code, item.itemNo))
                lines += Decimal(line.qty) - Decimal(line.returned);
            EXPECT_EQ(Decimal(item.received), lines) << item.itemNo.str().toStdString();
        }
    }

    /// Corrects the current line of the details form.
    static void correct(Driver& user, const QString& qtyLabel, const QString& qty, const QString& returnedLabel = {},
                        const QString& returned = {})
    {
        // Leaves the line open and unsaved. The caller clicks Save itself, so that it can fill in
        // more fields first or meet a message. Without a returned label that quantity is left
        // alone.
        user.click("Edit Details");
        user.fill(qtyLabel, qty);
        if (!returnedLabel.isEmpty())
            user.fill(returnedLabel, returned);
    }

    test::Workstation pc;
    // Bound to the workstation's database, so pc must stay declared above it.
    Database& db = pc.db();
};

TEST_F(ReceiptForms, AMaterialOrderReceivedInTwoDeliveriesOverDeliveredAndPartReturnedThenPrinted)
{
    const auto order = test::addOrder(db, "M", 1);
    const auto cable = test::addItem(db, order, "001", 10, 35);
    const auto trays = test::addItem(db, order, "002", 4, 12);
    Driver user([&] { runReceipts(pc.context); });
    test::expectFitsSmallScreen(user);
    EXPECT_TRUE(user.has("Add Receipt"));

    // The first delivery: six drums and all the trays.
    user.click("Add Receipt");
    user.expectForm("Select Order Type");
    GridSteps(user).select("M");
    user.click("Ok");
    user.expectForm("Add Receipt / Return");
    EXPECT_EQ(user.value("Receipt / Return No."), "1");
    // The supplier is needed before anything else: without one neither the save nor the order
    // picker goes ahead. After its message the picker leads on to the vendors, and the order is
    // chosen in a second attempt.
    user.click("Save Receipt / Return Note & Enter Items");
    user.expectMessage("You must complete the 'Supplier'");
    user.clickBeside("Order No.");
    user.expectMessage("You must specify a supplier before trying to select an Order No.");
    user.expectForm("Vendors");
    GridSteps(user).select("BUILDBASE");
    user.click("Select Vendor");
    user.expectForm("Add Receipt / Return");
    user.clickBeside("Order No.");
    user.expectForm("Select Materials/Plant Order");
    user.click("Select Order");
    // The stored order number has blanks inside it. The printed note shows the same number without
    // them, as M/1/1001/ELE, so the two texts cannot be compared directly.
    EXPECT_EQ(user.value("Order No."), "M/         1/1001/ELE") << "the order's number as it is stored";
    user.click("Save Receipt / Return Note & Enter Items");
    user.expectForm("Receipt Note Details");
    test::expectFitsSmallScreen(user);
    GridSteps lines(user);
    EXPECT_EQ(lines.rows().size(), 2U) << "everything outstanding, item by item";
    // The ten count as received as soon as the note is saved, before any line is corrected.
    // Correcting the line to six brings the item down to six.
    EXPECT_EQ(received(cable), Decimal(10));
    EXPECT_FALSE(user.has("Check Spelling")) << "offered only while a line is corrected";
    correct(user, "Qty Received", "6");
    EXPECT_TRUE(user.has("Check Spelling"));
    user.click("Save");
    EXPECT_FALSE(user.has("Check Spelling"));
    EXPECT_EQ(received(cable), Decimal(6));
    expectReceivedAsTheLines(order);
    user.click("Quit");
    user.expectForm("Material / Plant Receipts & Rental Returns");

    // The second: five drums where four were due, and one sent back.
    user.click("Add Receipt");
    GridSteps(user).select("M");
    user.click("Ok");
    EXPECT_EQ(user.value("Receipt / Return No."), "2");
    user.fill("Supplier", "BUILDBASE");
    user.clickBeside("Order No.");
    user.click("Select Order");
    user.click("Save Receipt / Return Note & Enter Items");
    user.expectForm("Receipt Note Details");
    // The trays came in full, so they get no line. The cable is offered at what is left: 10 - 6 =
    // 4.
    EXPECT_EQ(GridSteps(user).rows().size(), 1U);
    EXPECT_EQ(GridSteps(user).cell("Quantity"), "4.00");
    // Returning six out of five received is refused and the line stays open, so only the returned
    // quantity has to be typed again.
    correct(user, "Qty Received", "5", "Qty Returned", "6");
    user.click("Save");
    user.expectMessage("You can't return more items than you received.");
    user.fill("Qty Returned", "1");
    user.click("Save");
    // A return without a number raises this question. Yes does not save but moves to the number
    // field, and Save has to be clicked again.
    user.expectMessage("Do you have a Return No.", "Yes");
    EXPECT_EQ(user.focused(), "Return No.");
    EXPECT_EQ(received(cable), Decimal(10)) << "nothing written while the number is asked for";
    user.fill("Return No.", "R-77");
    EXPECT_EQ(user.focused(), "Comments") << "Tab goes on to the comments before the buttons";
    // Goes to whichever control has the focus, with no label given. It relies on the check above
    // that the cursor is already in the comments.
    user.typeText(" One drum damaged"); // a first blank is the comment's, not a press of Save
    user.click("Save");
    // The over-delivery and the return cancel out: 6 + 5 - 1 = 10, the quantity ordered.
    EXPECT_EQ(received(cable), Decimal(10));
    EXPECT_EQ(received(trays), Decimal(4));
    expectReceivedAsTheLines(order);
    user.click("Quit");

    // Its note, to the PDF printer and then in two labelled copies.
    user.click("Print");
    user.expectForm("Receipt Print Options");
    user.click("PDF");
    // Must hold before back() is used, so it ends the test on failure instead of carrying on.
    ASSERT_EQ(pc.printers.jobs.size(), 1U);
    const std::string pdf = pc.printers.jobs.back().text();
    for (const char* expected : {"Goods Received Note", "Buildbase Ltd", "M/1/1001/ELE", "RECEIVED BY", "CHECKED BY",
                                 "5.00", "R-77", "One drum damaged"})
        EXPECT_THAT(pdf, HasSubstr(expected));
    EXPECT_THAT(pdf, testing::Not(HasSubstr("Copy")));
    user.click("Print");
    user.expectForm("No of Copies of Contract/Order Required");
    EXPECT_EQ(user.value("No. of Copies"), "4");
    // Copies are labelled from a fixed order, so two of them are the supplier's and the site's,
    // and the accounts copy is left out. Both come in one print job, which makes two jobs with the
    // PDF.
    user.fill("No. of Copies", "2");
    user.click("Print");
    ASSERT_EQ(pc.printers.jobs.size(), 2U);
    const std::string copies = pc.printers.jobs.back().text();
    EXPECT_THAT(copies, HasSubstr("Supplier Copy"));
    EXPECT_THAT(copies, HasSubstr("Site / File Copy"));
    EXPECT_THAT(copies, testing::Not(HasSubstr("Accounts Copy")));
    user.click("Quit");

    // A note with lines cannot go until they have.
    user.click("Delete");
    user.expectMessage("Are You Sure", "Yes");
    user.expectMessage("Sorry - unable to delete because Receipt/Return details exist");
    EXPECT_EQ(db[BVTRECP].count(), 2U);
    user.click("Quit");
    user.expectFinished();
}

TEST_F(ReceiptForms, AHireOrderOffHiredInPartReHiredAndOffHiredAgain)
{
    const auto order = test::addOrder(db, "P", 1); // required on 10 June: overdue by now
    const auto dumper = test::addItem(db, order, "001", 3, 45);
    // Reads the order again on each call, because the row held in order would not show what the
    // forms have changed since.
    const auto colour = [&] { return orderColor(db, *db[BVTORDR].at(order.rowNumber), pc.context.today()); };
    // Takes the first entry of the history, which is enough as the order has a single item.
    // finalBal is the quantity still on hire.
    const auto onHireInHistory = [&] { return orders::receiptHistory(db, "P", order.code).front().finalBal; };
    EXPECT_EQ(colour(), RowColor::red);
    Driver user([&] { runOrderReceipts(pc.context, order); });
    user.expectForm("Rental Returns");
    test::expectFitsSmallScreen(user);

    // Raises a note from the order's own list, where nothing has to be typed. Each note starts by
    // taking everything still on hire off, so every use below corrects the line afterwards.
    const auto raise = [&] {
        user.click("Add Return");
        user.expectForm("Add Receipt / Return");
        EXPECT_EQ(user.focused(), "Save Receipt / Return Note & Enter Items") << "vendor and order are fixed";
        user.click("Save Receipt / Return Note & Enter Items");
        user.expectForm("Return Note Details");
    };

    // Two of the three come off hire.
    raise();
    correct(user, "Qty 'Off-Hired'", "2");
    user.click("Save");
    // Answering No saves the line without a number. Of the three, two are now off hire and one is
    // left, so the order is still red.
    user.expectMessage("Do you have an 'Off Hire' No.", "No");
    EXPECT_EQ(received(dumper), Decimal(2));
    expectReceivedAsTheLines(order);
    EXPECT_EQ(onHireInHistory(), Decimal(1));
    EXPECT_EQ(colour(), RowColor::red);
    user.click("Quit");

    // They are hired again: the new note's line is corrected to take none off and put two back on.
    raise();
    EXPECT_EQ(GridSteps(user).cell("Off Hire"), "1.00");
    // None off and two back on gives 2 + 0 - 2 = 0 off hire, and three on hire again. A hire line
    // may put back more than it takes off, whereas the material line above was refused for that.
    correct(user, "Qty 'Off-Hired'", "0", "Qty 'Re-Hired'", "2");
    user.click("Save");
    EXPECT_EQ(received(dumper), Decimal(0));
    expectReceivedAsTheLines(order);
    EXPECT_EQ(onHireInHistory(), Decimal(3));
    EXPECT_EQ(colour(), RowColor::red);
    user.click("Quit");

    // And all three come off hire.
    raise();
    EXPECT_EQ(GridSteps(user).cell("Off Hire"), "3.00");
    correct(user, "Qty 'Off-Hired'", "3");
    // With the number already filled in, Save asks no question.
    user.fill("'Off Hire' Number", "OH-9");
    user.click("Save");
    EXPECT_EQ(received(dumper), Decimal(3));
    expectReceivedAsTheLines(order);
    EXPECT_EQ(onHireInHistory(), Decimal(0));
    // Green only now, with all three off hire. The two earlier notes left the order red.
    EXPECT_EQ(colour(), RowColor::green);
    user.click("Quit");

    EXPECT_EQ(GridSteps(user).rows().size(), 3U);
    // The button's caption carries the number of the current note, on a second line.
    EXPECT_TRUE(user.has("Print/Preview\nReturn No.: 3"));

    // Deleting the last line of the third note, and then the note, puts the three back on hire.
    user.click("Return Details");
    user.click("Delete Item");
    user.expectMessage("Delete Item No. :001", "Yes");
    EXPECT_TRUE(GridSteps(user).rows().empty());
    user.click("Quit");
    user.click("Delete");
    EXPECT_EQ(user.expectMessage("Are You Sure", "Yes"), "Delete Receipt/Return Note");
    EXPECT_EQ(user.messageIcon(), "Warning") << "a notice carries the exclamation mark, as every notice here";
    EXPECT_EQ(user.expectMessage("Receipt/Return Note Deleted"), "Done");
    EXPECT_EQ(GridSteps(user).rows().size(), 2U);
    EXPECT_EQ(GridSteps(user).cell("Return No."), "2") << "the row before the one deleted";
    EXPECT_EQ(received(dumper), Decimal(0));
    EXPECT_EQ(colour(), RowColor::red);
    user.click("Quit");
    user.expectFinished();
}

TEST_F(ReceiptForms, ANumberTakenOrAnOrderDeletedMeanwhileIsToldAndNothingIsWritten)
{
    test::Workstation other(pc, {.nameRef = "BEN", .signatory = true});
    const auto order = test::addOrder(db, "M", 1);
    const auto gone = test::addOrder(db, "M", 2);
    const Receipt theirs{.code = "1", .raisedBy = "BEN", .date = Date(2026, 6, 15), .supplier = "BUILDBASE"};
    {
        std::optional<Stored<Receipt>> added;
        Driver user([&] { added = runAddReceipt(pc.context, "M", order); });
        EXPECT_EQ(user.value("Receipt / Return No."), "1");
        // The other user takes number 1 while the form still shows it. std::get throws if
        // addReceipt gave anything but a stored note, so it also checks that this step worked.
        std::get<Stored<Receipt>>(addReceipt(other.db(), theirs, order));
        user.click("Save Receipt / Return Note & Enter Items");
        user.expectMessage("The Current Receipt No. [         1] now exists - probably entered by someone else, while "
                           "you were working.\n\nClick on 'Ok' and Borvantis will find the next available number.");
        // The form stays open with the next free number filled in, so the user only has to save
        // again.
        EXPECT_EQ(user.value("Receipt / Return No."), "2");
        user.fill("Receipt / Return No.", "2x");
        EXPECT_EQ(user.value("Receipt / Return No."), "2") << "digits only";
        user.click("Save Receipt / Return Note & Enter Items");
        user.expectFinished();
        EXPECT_EQ(added->code, number(2));
    }
    // The form is opened first and the order deleted behind it. This time there is nothing to put
    // right, so the message leaves only Quit.
    Driver user([&] { runAddReceipt(pc.context, "M", gone); });
    EXPECT_TRUE(orders::deleteOrder(other.db(), gone, other.context.user));
    user.click("Save Receipt / Return Note & Enter Items");
    user.expectMessage("The 'Order No.' has been deleted - probably by someone else, while you were working.");
    user.click("Quit");
    user.expectFinished();
    // The other user's note and the one saved as number 2. The note for the deleted order was not
    // written.
    EXPECT_EQ(db[BVTRECP].count(), 2U);
}

TEST_F(ReceiptForms, AnEditChangesOnlyTheDateTheRaiserAndTheCommentsAndSpeaksOfItsKindOfNote)
{
    struct Case {
        const char* type;
        const char* caption;
        const char* numberLabel;
        const char* save;
    };
    // The same steps run for both kinds of note: the order's type alone decides the caption, the
    // label of the number and the text of the save button.
    for (const Case& kind : {Case{"M", "Edit Receipt Note", "Receipt No.", "Save Changes To Receipt Note"},
                             Case{"P", "Edit Return Note", "Return No.", "Save Changes To Return Note"}}) {
        SCOPED_TRACE(kind.type);
        const auto order = test::addOrder(db, kind.type, 7);
        // The number is proposed anew on each pass, because the note of the pass before is still
        // in the table.
        Receipt typed{
            .code = proposeReceiptNo(db), .raisedBy = "ANN", .date = Date(2026, 6, 1), .supplier = "BUILDBASE"};
        const auto note = std::get<Stored<Receipt>>(addReceipt(db, typed, order));

        std::optional<Stored<Receipt>> saved;
        Driver user([&] { saved = runEditReceipt(pc.context, note); });
        user.expectForm(kind.caption);
        EXPECT_EQ(user.focused(), "Comments");
        EXPECT_EQ(user.value(kind.numberLabel), note.code.trimmed());
        EXPECT_EQ(user.value("Order No."), order.orderNo.str());
        // These tie the note to its supplier and order, so they are shown but cannot be changed.
        for (const char* fixed : {kind.numberLabel, "Supplier", "Order No."})
            EXPECT_FALSE(user.isEnabled(fixed)) << fixed;
        // Each required field is emptied in turn. The save must name that field and put the cursor
        // in it, and the form stays open for the correction.
        user.fill("Date", "");
        user.click(kind.save);
        EXPECT_EQ(user.expectMessage("You must complete the 'Date'"), "Problem");
        EXPECT_EQ(user.focused(), "Date");
        user.fill("Date", "03/06/2026");
        user.fill("Raised By", "");
        user.click(kind.save);
        EXPECT_EQ(user.expectMessage("You must complete the 'Raised By'"), "Problem");
        EXPECT_EQ(user.focused(), "Raised By");
        user.fill("Raised By", "ben"); // typed, in capitals
        user.type("Comments", "Two pallets short");
        user.click(kind.save);
        user.expectFinished();

        const Receipt stored = *db[BVTRECP].at(note.rowNumber);
        EXPECT_EQ(stored.date, Date(2026, 6, 3));
        EXPECT_EQ(stored.comments, "Two pallets short");
        EXPECT_EQ(stored.raisedBy, "BEN");
        EXPECT_EQ(stored.code, note.code);
        EXPECT_EQ(stored.supplier, note.supplier);
        // The note's orderNo holds the order's code, while the form shows the order's full number
        // under Order No.
        EXPECT_EQ(stored.orderNo, order.code);
        EXPECT_EQ(saved->code, note.code);
    }
}

TEST_F(ReceiptForms, OnlyTheRegisterOfEveryNoteOffersToUndoAnAssumedDelivery)
{
    // change hands back the row with status A, and that row is used from here on.
    const auto order = test::change(db, test::addOrder(db, "M", 1), [](Order& row) { row.status = "A"; });
    test::addItem(db, order, "001", 2, 1);
    // Carries no number, so that each of the two notes below can be given its own.
    const Receipt blank{.raisedBy = "ANN", .date = Date(2026, 6, 15), .supplier = "BUILDBASE"};
    Receipt first = blank;
    first.code = "1";
    std::get<Stored<Receipt>>(addReceipt(db, first, order));

    {
        Driver fromOrder([&] { runOrderReceipts(pc.context, order); });
        // Opened from the order, the details appear without a question and the status remains A.
        // Only the register reached through runReceipts asks.
        fromOrder.click("Review Details");
        fromOrder.expectForm("Receipt Note Details"); // no question on the way
        fromOrder.click("Quit");
        fromOrder.click("Quit");
        fromOrder.expectFinished();
    }
    EXPECT_EQ(db[BVTORDR].at(order.rowNumber)->status, "A");

    Receipt second = blank;
    second.code = "2";
    std::get<Stored<Receipt>>(addReceipt(db, second, order));
    // The first note took the whole quantity of two. Removing its one line frees that quantity,
    // while the order still has status A.
    deleteLine(db, linesOf(db, number(1)).first().value()); // the item is outstanding again
    Driver user([&] { runReceipts(pc.context); });
    user.click("Receipt Details");
    user.expectMessage("Order Status has been set automatically by system to 'Assumed Delivered'\n\nDo you want to "
                       "reset this to 'Initiated'?",
                       "Yes");
    user.expectForm("Receipt Note Details");
    EXPECT_EQ(db[BVTORDR].at(order.rowNumber)->status, "I");
    user.click("Quit");
    user.click("Quit");
    user.expectFinished();
}

} // namespace
} // namespace borvantis::goodsin
