// The goods-in and despatch actions of the forms bench: the register of every receipt and return note and the one
// of a single order, a note's lines corrected and saved, the despatch notes' items, and each of their documents
// previewed, as the storeman, the buyer and the yard work with them.

#include "player.h"

#include "despatch/forms/despatch_forms.h"
#include "goodsin/forms/receipt_registers.h"
#include "platform/forms/form.h"
#include "tables/database.h"
#include "tables/orders.h"
#include "tables/receipts.h"

namespace borvantis::bench {
namespace {

/// Times a press and whatever the user is asked after it, answered "No", as a user with no number to hand answers
/// the question for a return or an off-hire number. The figure leaves the user's reading of it out.
void pressAndDecline(Player& p, Driver& user, const QString& action, const QString& button, Wait wait)
{
    Figure total = p.measured([&] { user.click(button); });
    for (int asked = 0; !user.message().isEmpty(); ++asked) {
        if (asked == 3)
            throw std::runtime_error(qPrintable(action + ": the question does not go away\n" + user.describe()));
        const Figure answer = p.measured([&] { user.expectMessage("", user.has("No") ? "No" : "OK"); });
        total.seconds += answer.seconds;
        total.delayed += answer.delayed;
        total.calls += answer.calls;
        for (const auto& [where, calls] : answer.where)
            total.where[where] += calls;
    }
    total.wait = wait;
    p.record(action, total);
}

/// Previews the current row's document through its print dialog, and comes back to the register.
void preview(Player& p, Driver& user, const QString& action, const QString& print)
{
    const QWidget* back = user.window();
    user.click(print);
    p.time(
        action, [&] { user.click("Preview"); }, Wait::work);
    user.expectForm("Preview");
    user.press(Qt::Key_Escape);
    user.click("Quit");
    if (user.window() != back)
        throw std::runtime_error(qPrintable(action + ": the print dialog did not return\n" + user.describe()));
}

/// The note of the kind, among those on screen: its lines opened and one saved unchanged, and its document
/// previewed.
void workOnNote(Player& p, Driver& user, bool returnNote)
{
    const QString kind = returnNote ? "return note" : "receipt note";
    if (!p.selectRow(user, "Receipts: select a " + kind, {}, "Rental",
                     [returnNote](const QString& cell) { return cell.isEmpty() != returnNote; }))
        throw std::runtime_error(qPrintable("No " + kind + " on the last page of the receipts"));
    const QWidget* back = user.window();
    p.time("Receipts: open a " + kind + "'s lines",
           [&] { user.click(returnNote ? "Return Details" : "Receipt Details"); });
    user.expectForm(returnNote ? "Return Note Details" : "Receipt Note Details");
    user.click("Edit Details");
    pressAndDecline(p, user, "Receipts: save a " + kind + "'s line", "Save", Wait::work);
    user.click("Quit");
    if (user.window() != back)
        throw std::runtime_error("The lines did not return to the receipts");
    preview(p, user, returnNote ? "Print RETURNS to preview" : "Print RECEIPT to preview", "Print");
}

/// Every note, sorted and searched as the storeman looks for one, a new number proposed, and a note of each kind
/// worked on.
void receiptRegister(Player& p)
{
    auto user = p.open("Receipts: open", [&p] { goodsin::runReceipts(p.context()); });
    p.sortAndJump(*user, "Receipts");
    // A new note's number is the highest free one below the last, which the proposal finds in one walk back.
    user->click("Add Receipt");
    GridSteps(*user).select("MAT");
    p.time(
        "Receipts: propose a number", [&] { user->click("Ok"); }, Wait::work);
    user->expectForm("AddReceipt");
    user->click("Quit");
    GridSteps(*user).clickHeading("Recpt. No.");
    user->press(Qt::Key_End);
    workOnNote(p, *user, false);
    workOnNote(p, *user, true);
    user->abandon();
}

/// The notes of the order of the newest note, as the order register opens them for that order.
void orderReceipts(Player& p)
{
    const Database& db = p.context().db();
    const auto newest = db[BVTRECP].by(tags::BVTRECP1).last();
    if (!newest)
        throw std::runtime_error("The firm has no receipt notes");
    const auto order = db[BVTORDR].by(tags::BVTORDR4).find(newest->oType, newest->orderNo);
    if (!order)
        throw std::runtime_error("The newest receipt note has no order");
    auto user = p.open("Receipts of an order: open", [&p, order] { goodsin::runOrderReceipts(p.context(), *order); });
    p.sortAndJump(*user, "Receipts of an order");
    const QString add = user->has("Add Return") ? "Add Return" : "Add Receipt";
    p.time(
        "Receipts of an order: propose a number", [&] { user->click(add); }, Wait::work);
    user->expectForm("AddReceipt");
    user->abandon();
}

/// The newest despatch note: its items opened and one saved unchanged, and the note previewed.
void despatchNote(Player& p)
{
    auto user = p.open("Despatch notes: open", [&p] { despatch::runDespatchNotes(p.context()); });
    const QWidget* back = user->window();
    p.time("Despatch notes: open a note's items", [&] { user->click("Review Details"); });
    user->expectForm("DespatchDetails");
    user->click("Edit Item");
    user->expectForm("EditDespatchItem");
    pressAndDecline(p, *user, "Despatch notes: save an item", "Save Changes to Item", Wait::work);
    user->expectForm("DespatchDetails");
    user->click("Close");
    if (user->window() != back)
        throw std::runtime_error("The items did not return to the despatch notes");
    preview(p, *user, "Print DESPATCHNOTE to preview", "Print");
    user->abandon();
}

} // namespace

void goodsIn(Player& p)
{
    receiptRegister(p);
    orderReceipts(p);
    despatchNote(p);
}

} // namespace borvantis::bench
