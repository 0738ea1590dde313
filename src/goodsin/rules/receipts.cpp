/*
 * Keeps receipt and return notes, and keeps their lines in step with the received quantities of
 * the order's items. A note is added first and can then be given lines by addOutstandingLines,
 * which marks the items as received itself; changeLine and deleteLine alter lines later and pass
 * the change in quantity to moveReceived. Each writing method opens its own transaction and
 * commits just before it returns a result, so that a line and its item are written together, and a
 * throw leaves before the commit.
 */
#include "goodsin/rules/receipts.h"

#include "common/lookups.h"
#include "common/text_functions.h"
#include "platform/store/transaction.h"
#include "tables/database.h"
#include "tables/vendors.h"

namespace borvantis::goodsin {
namespace {

/// How far below the highest note a free number is looked for.
constexpr int gapsLookedAt = 600;

/// A note's number, when it is one.
std::optional<qint64> numberOf(const Text<10>& code)
{
    return codeNumber(code.str());
}

Text<3> lineNo(int number)
{
    // 7 becomes "007", so that the text order of the lines is also their number order, up to the
    // 999 allowed.
    return Text<3>(QString::number(number).rightJustified(3, '0'));
}

std::optional<Stored<OrderItem>> itemOf(const TableFolder& db, const ReceiptLine& line)
{
    return db[BVTODET].by(tags::BVTODET1).find(line.oType, line.orderNo, line.orderItem);
}

/// What the line adds to its item's received quantity.
Decimal netOf(const ReceiptLine& line)
{
    // Ten received and three returned make 7. More returned than received gives a negative figure,
    // which lowers the item's quantity.
    return Decimal(line.qty) - Decimal(line.returned);
}

/// Moves the item's received quantity by `change`, writing it inside the caller's transaction. A line whose item
/// has been deleted moves nothing.
void moveReceived(Transaction& transaction, const TableFolder& db, const ReceiptLine& line, const Decimal& change)
{
    auto item = itemOf(db, line);
    if (!item || change.isZero())
        return;
    const Number<10, 2> received = Decimal(item->received) + change;
    // Tested before the item is written, so a sum too wide for the column ends the whole change,
    // line included, before the caller commits.
    if (!received.fitsColumn())
        throw Failure("The quantity received of item " + line.orderItem.str() + " would be too large to store");
    item->received = received;
    transaction.update(*item);
}

Refusal lineGone(const Stored<ReceiptLine>& line)
{
    return Refusal("Item No. " + line.itemNo.str() +
                   " has been changed or deleted - probably by someone else, while you were working. Please look "
                   "at the lines again.");
}

} // namespace

bool isReturnNote(const TableFolder& db, const Text<3>& oType)
{
    return isRental(db, oType);
}

// Walks down from the highest number, keeping the next number wanted in candidate. With notes 105,
// 104 and 102, candidate goes from 104 to 103, then 102 shows that 103 is free, and 103 is
// proposed. With 3, 2 and 1 it reaches 0, so the answer is 4. The early stop relies on the notes
// coming in falling order of number, which is why addReceipt stores codes right-justified.
Text<10> proposeReceiptNo(const TableFolder& db)
{
    std::optional<qint64> highest;
    qint64 candidate = 0;
    int taken = 0;
    for (const Receipt& note : db[BVTRECP].by(tags::BVTRECP1).reversed()) {
        const auto number = numberOf(note.code);
        if (!number)
            continue;
        if (!highest) {
            highest = number;
            candidate = *number - 1;
        } else if (*number < candidate) {
            break; // the candidate is free
        } else if (*number == candidate) {
            ++taken;
            --candidate;
        } // a higher number is the same note number on another order
        if (taken == gapsLookedAt || candidate <= 0)
            break;
    }
    if (!highest)
        return Text<10>::rightJustified("1");
    // When 600 candidates in a row are in use, or none is left above 0, the proposal is one past
    // the highest.
    const qint64 proposal = taken == gapsLookedAt || candidate <= 0 ? *highest + 1 : candidate;
    const QString text = QString::number(proposal);
    if (text.size() > Text<10>::width)
        throw Failure("There is no receipt number left");
    return Text<10>::rightJustified(text);
}

std::optional<Stored<Order>> orderOf(const TableFolder& db, const Receipt& note)
{
    return db[BVTORDR].by(tags::BVTORDR4).find(note.oType, note.orderNo);
}

Checks numberChecks(const TableFolder& db, const Receipt& note)
{
    // The tests keep references to db and note and read them when the checks are run, so both must
    // outlive the list.
    return {
        require(note, &Receipt::code, "You must complete the 'Receipt No.'"),
        // A number with letters would read as 0 to the proposal, which could then offer a number in use.
        refuseIf([&note] { return !numberOf(note.code) || *numberOf(note.code) == 0; },
                 "The 'Receipt No.' must be a number, of digits only")
            .at(&Receipt::code),
        require(note, &Receipt::supplier, "You must complete the 'Supplier'"),
        refuseIf([&db, &note] { return !db[BVTVEND].by(tags::BVTVEND1).contains(note.supplier); },
                 "The 'Supplier' has been deleted")
            .at(&Receipt::supplier),
    };
}

Checks dateChecks(const Receipt& note)
{
    return {
        require(note, &Receipt::date, "You must complete the 'Date'"),
        require(note, &Receipt::raisedBy, "You must complete the 'Raised By'"),
    };
}

std::variant<Stored<Receipt>, orders::NumberTaken> addReceipt(Database& db, Receipt note, const Stored<Order>& order)
{
    // Justified before the search for a number in use, which compares codes in their stored form:
    // "105" as typed would not match the padded code.
    note.code = Text<10>::rightJustified(note.code.str());
    note.status = "I";
    note.flag = false;

    Transaction transaction(db, BVTRECP, BVTORDR, BVTVEND);
    // A note left behind by an order deleted meanwhile would pass to the next order given that number.
    const auto fresh = transaction.reread(order);
    if (!fresh || fresh->oType != order.oType || fresh->code != order.code)
        throw Refusal("The 'Order No.' has been deleted - probably by someone else, while you were working.");
    note.orderNo = fresh->code;
    note.oType = fresh->oType;
    enforce(numberChecks(db, note) + dateChecks(note));
    // The index key starts with the code, so this finds the number on an order of any type, not
    // just on this one.
    if (db[BVTRECP].by(tags::BVTRECP1).startingWith(note.code).first())
        return orders::numberTaken("Receipt", note.code, proposeReceiptNo(db));
    const auto stored = transaction.append(BVTRECP, note);
    transaction.commit();
    return stored;
}

std::optional<Stored<Receipt>> saveReceipt(Database& db, const Edit<Receipt>& edit)
{
    enforce(dateChecks(edit.edited));
    // Only what the edit form offers is written: the number, order and vendor of a note never change.
    Edit<Receipt> limited{edit.loaded, edit.loaded};
    limited.edited.date = edit.edited.date;
    limited.edited.raisedBy = edit.edited.raisedBy;
    limited.edited.comments = edit.edited.comments;
    Transaction transaction(db, BVTRECP);
    const auto saved = transaction.apply(limited);
    transaction.commit();
    return saved;
}

bool deleteReceipt(Database& db, const Stored<Receipt>& note)
{
    Transaction transaction(db, BVTRECP, BVTRDET);
    const auto fresh = transaction.reread(note);
    if (!fresh)
        return false;
    // BVTRDET belongs to the transaction so that looking for lines and removing the note are one
    // step, and no line is left without its note.
    if (!linesOf(db, fresh->code).isEmpty())
        throw Failure("Sorry - unable to delete because Receipt/Return details exist");
    transaction.remove(*fresh);
    transaction.commit();
    return true;
}

Rows<ReceiptLine> linesOf(const TableFolder& db, const Text<10>& recpNo)
{
    return db[BVTRDET].by(tags::BVTRDET1).under(recpNo);
}

int addOutstandingLines(Database& db, const Receipt& note)
{
    Transaction transaction(db, BVTRECP, BVTRDET, BVTODET);
    if (!db[BVTRECP].by(tags::BVTRECP1).find(note.code, note.oType, note.orderNo))
        throw Failure("The Receipt/Return Note " + note.code.trimmed() +
                      " has been deleted - probably by someone else, while you were working.");
    // Numbered on from the last line stored, which another workstation may have added since the list was read.
    const auto last = linesOf(db, note.code).last();
    int number = last ? last->itemNo.trimmed().toInt() : 0;
    int added = 0;
    // An item of 10 with 4 received gets a line of 6 and then counts 10 as received; one received
    // in full or beyond gets none.
    for (auto item : db[BVTODET].by(tags::BVTODET1).under(note.oType, note.orderNo).toVector()) {
        if (item.received >= item.qty)
            continue;
        if (++number > mostLines)
            throw Failure("A note holds at most 999 lines. Please raise another note for the rest.");
        transaction.append(BVTRDET, ReceiptLine{.recpNo = note.code,
                                                .itemNo = lineNo(number),
                                                .orderNo = item.orderNo,
                                                .orderItem = item.itemNo,
                                                .qty = Decimal(item.qty) - Decimal(item.received),
                                                .oType = item.oType});
        item.received = item.qty;
        transaction.update(item);
        ++added;
    }
    transaction.commit();
    return added;
}

Checks lineChecks(const ReceiptLine& line, bool returnNote)
{
    // The inner function keeps a reference to the line's own field, so the line must outlive the
    // list of checks.
    const auto below = [](const Number<10, 2>& quantity) { return [&quantity] { return quantity < Decimal(0); }; };
    if (returnNote)
        return {
            refuseIf(below(line.qty), "You can't return less than zero items.").at(&ReceiptLine::qty),
            refuseIf(below(line.returned), "You can't re-hire less than zero items.").at(&ReceiptLine::returned),
        };
    return {
        refuseIf(below(line.qty), "You can't receive less than zero items.").at(&ReceiptLine::qty),
        refuseIf(below(line.returned), "You can't return less than zero items.").at(&ReceiptLine::returned),
        refuseIf([&line] { return line.returned > line.qty; }, "You can't return more items than you received.")
            .at(&ReceiptLine::returned),
    };
}

bool asksForNumber(const ReceiptLine& line, bool returnNote)
{
    const Number<10, 2>& counted = returnNote ? line.qty : line.returned;
    return counted > Decimal(0) && line.retNo.isBlank();
}

Stored<ReceiptLine> changeLine(Database& db, const Stored<ReceiptLine>& shown, const ReceiptLine& edited)
{
    Transaction transaction(db, BVTRDET, BVTODET);
    auto fresh = transaction.reread(shown);
    if (!fresh || fresh->recpNo != shown.recpNo || fresh->oType != shown.oType || fresh->orderNo != shown.orderNo ||
        fresh->orderItem != shown.orderItem)
        throw lineGone(shown);
    enforce(lineChecks(edited, isReturnNote(db, fresh->oType)));
    // Worked out before the new quantities overwrite fresh, and against what is stored now. If the
    // line holds 10 received and 0 returned and the edit says 8 and 1, the change is 7 less 10, so
    // the item's quantity drops by 3.
    const Decimal change = netOf(edited) - netOf(*fresh);
    fresh->qty = edited.qty;
    fresh->returned = edited.returned;
    fresh->retNo = edited.retNo;
    fresh->comments = edited.comments;
    moveReceived(transaction, db, *fresh, change);
    transaction.update(*fresh);
    transaction.commit();
    return *fresh;
}

bool deleteLine(Database& db, const Stored<ReceiptLine>& line)
{
    Transaction transaction(db, BVTRDET, BVTODET);
    const auto fresh = transaction.reread(line);
    if (!fresh)
        return false;
    // itemNo is left out of the comparison, because deleting an earlier line renumbers this one
    // without making it a different line.
    if (fresh->recpNo != line.recpNo || fresh->orderItem != line.orderItem)
        throw lineGone(line);
    moveReceived(transaction, db, *fresh, -netOf(*fresh));
    transaction.remove(*fresh);
    // Line numbers are places: the lines after the one deleted move up.
    int number = 0;
    // Read after the removal, so the deleted line takes up no place. With "002" gone, "003"
    // becomes "002"; going up in line order, each line moves to a place already vacated, and lines
    // that keep their place are not written.
    for (auto rest : linesOf(db, fresh->recpNo).toVector()) {
        const Text<3> place = lineNo(++number);
        if (rest.itemNo != place) {
            rest.itemNo = place;
            transaction.update(rest);
        }
    }
    transaction.commit();
    return true;
}

void resetAssumedDelivered(Database& db, const Stored<Order>& order)
{
    Transaction transaction(db, BVTORDR);
    auto fresh = transaction.reread(order);
    // Judged on the order as reread, so one that another workstation has moved on from "A" keeps
    // its new status.
    if (!fresh || fresh->status != "A")
        return;
    fresh->status = "I";
    transaction.update(*fresh);
    transaction.commit();
}

} // namespace borvantis::goodsin
