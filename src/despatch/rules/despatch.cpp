/*
 * Numbers, checks, stores and deletes despatch notes and their item lines. A write puts its values
 * in stored form, opens a transaction on the tables it depends on, decides on the rows as read
 * inside it, and commits last; leaving earlier stores nothing. Adding a line and deleting a note
 * both take the note table and the line table, so neither can slip in between the other's test and
 * its write. A job's delivery address is offered only after the note itself is committed.
 */
#include "despatch/rules/despatch.h"

#include "common/companions.h"
#include "common/text_functions.h"
#include "orders/rules/delivery.h"
#include "platform/store/transaction.h"
#include "tables/database.h"
#include "tables/users.h"
#include "users/rules/users.h"

namespace borvantis::despatch {
namespace {

/// A note's number, when it is one.
std::optional<qint64> numberOf(const Text<10>& code)
{
    return codeNumber(code.str());
}

/// The leading digits of an item number, 0 when there are none.
int leadingNumber(const QString& itemNo)
{
    const QString trimmed = itemNo.trimmed();
    qsizetype digits = 0;
    // Stops at the first character that is not a digit: "07A" is read as 7, while "A07" has no
    // leading digits and is read as 0.
    while (digits < trimmed.size() && trimmed[digits].isDigit())
        ++digits;
    return trimmed.left(digits).toInt();
}

const QString cancelledQuestion = QStringLiteral(
    "You seem to be raising a cancelled despatch\r\n\r\nAre you COMPLETELY Sure this is what you want to do?");

} // namespace

Text<20> fullReference(const Text<10>& code, const Text<10>& projectNo)
{
    // "D/", ten characters of number and the second slash take 13 of the 20 places, which leaves 7
    // for the job: "12345678" is stored as "1234567".
    return Text<20>(("D/" + code.str() + "/" + QString(projectNo.str()).remove(' ')).left(Text<20>::width));
}

QString shownReference(const DespatchNote& note)
{
    return QString(note.despNo.str()).remove(' ');
}

Text<10> proposeDespatchNo(const TableFolder& db)
{
    qint64 highest = 0;
    // Right-justified numbers sort as text in the order of their value, so the first readable one
    // from the end is the highest. With "X1" sorting after "12", "X1" is passed over and 13 is
    // proposed. An empty table leaves 0, which gives 1.
    for (const DespatchNote& note : db[BVTDESP].by(tags::BVTDESP1).reversed()) {
        if (const auto number = numberOf(note.code)) {
            highest = *number;
            break;
        }
    }
    const QString next = QString::number(highest + 1);
    // After 9999999999 the next number has eleven digits, one more than the column holds.
    if (next.size() > Text<10>::width)
        throw Failure("There is no despatch number left");
    return Text<10>::rightJustified(next);
}

DespatchNote newDespatchNote(const TableFolder& db, const Text<8>& raisedBy, Date today)
{
    DespatchNote note{.code = proposeDespatchNo(db), .raisedBy = raisedBy, .date = today, .status = "I"};
    justify(note);
    return note;
}

void justify(DespatchNote& note)
{
    note.code = Text<10>::rightJustified(note.code.str());
    note.projectNo = Text<10>::rightJustified(note.projectNo.str());
    // Composed last, because it is built from the two values justified above.
    note.despNo = fullReference(note.code, note.projectNo);
}

Checks despatchChecks(const Database& db, const DespatchNote& note, bool adding)
{
    Checks checks{
        orders::confirmedJob(db, note.projectNo).at(&DespatchNote::projectNo),
    };
    if (adding)
        checks = checks + Checks{
                              require(note, &DespatchNote::code, "You must complete the 'Despatch No.'"),
                              // Letters would read as 0 to the proposal, which could then offer a number in use.
                              refuseIf([&note] { return !numberOf(note.code) || *numberOf(note.code) == 0; },
                                       "The 'Despatch No.' must be a number, of digits only")
                                  .at(&DespatchNote::code),
                          };
    return checks + Checks{
                        require(note, &DespatchNote::date, "You must complete the 'Date'"),
                        require(note, &DespatchNote::descrip, "You must complete the 'Description'"),
                        require(note, &DespatchNote::delAddr, "You must complete the 'Delivery Address'"),
                        require(note, &DespatchNote::contact, "You must complete the 'Contact'"),
                        require(note, &DespatchNote::contactNo, "You must complete the 'Contact Tel No.'"),
                        confirmIf([&note] { return note.status == "C"; }, cancelledQuestion)
                            .at(&DespatchNote::status)
                            .titled("Raising a Cancelled Despatch?"),
                    };
}

std::variant<Stored<DespatchNote>, orders::NumberTaken> addDespatch(Database& db, DespatchNote note)
{
    justify(note);
    // A new note starts with both marks cleared, whatever the caller passed in.
    note.prnDesp = false;
    note.flag = false;

    // The transaction ends on return, so a number proposed after a clash is not reserved; the next
    // attempt tests it again.
    Transaction transaction(db, BVTDESP);
    enforce(despatchChecks(db, note, true));
    // The number is tested and the note appended under one lock, so two workstations never store one number.
    if (db[BVTDESP].by(tags::BVTDESP1).contains(note.code))
        return orders::numberTaken("Despatch", note.code, proposeDespatchNo(db));
    const auto stored = transaction.append(BVTDESP, note);
    transaction.commit();
    // The note is already committed here, so a failure over the address does not undo it.
    writeBackDeliveryAddress(db, stored);
    return stored;
}

std::optional<Stored<DespatchNote>> saveDespatch(Database& db, Edit<DespatchNote> edit)
{
    DespatchNote& note = edit.edited;
    note.code = edit.loaded.code; // the number of a stored note never changes
    // Must come after the number is restored and before the merge, so that a changed job brings
    // its new reference into what is written.
    justify(note);

    Transaction transaction(db, BVTDESP);
    enforce(despatchChecks(db, note, false));
    const auto saved = transaction.merged(edit);
    // The row must still be the note of that number, and not another put in its place when the table was packed.
    if (!saved || saved->code != edit.loaded.code)
        return std::nullopt;
    transaction.update(*saved);
    transaction.commit();
    writeBackDeliveryAddress(db, *saved);
    return saved;
}

void writeBackDeliveryAddress(const Database& db, const DespatchNote& note)
{
    const QString address = note.delAddr.str();
    // A note without a job has nowhere to send the address, and neither the head office nor the
    // collection marker tells where the job's site is.
    if (note.projectNo.isBlank() || address.trimmed().isEmpty() ||
        readsTheSame(address, orders::headOfficeAddress(db)) || readsTheSame(address, orders::collectionBlock()))
        return;
    offerDeliveryAddress(db, note.projectNo, address);
}

bool mayDeleteDespatch(const User& user)
{
    return user.signatory || user.superUser || user.buySign;
}

bool deleteDespatch(Database& db, const Stored<DespatchNote>& note, const User& user)
{
    const QString refusal = QStringLiteral("Only a signatory, a buyer or a superuser can delete a despatch note.");
    if (!mayDeleteDespatch(user))
        throw Failure(refusal);
    Transaction transaction(db, BVTDESP, BVTDDET, BVTUSER);
    // The first test used the user as the caller holds him; this one repeats it within the
    // transaction, which also covers the user table, so a right withdrawn since then counts.
    users::actingUser(transaction, db, user, mayDeleteDespatch, refusal);
    const auto fresh = transaction.reread(note);
    if (!fresh || fresh->code != note.code)
        return false;
    // The lines must go with the note because its number can come back: when 12 was the highest
    // and is deleted, 12 is proposed again, and lines left behind would appear on the new note.
    transaction.removeAll(itemsOf(db, fresh->code));
    transaction.remove(*fresh);
    transaction.commit();
    return true;
}

Rows<DespatchItem> itemsOf(const TableFolder& db, const Text<10>& code)
{
    return db[BVTDDET].by(tags::BVTDDET1).under(code);
}

std::optional<Text<3>> itemNoAfter(const Text<3>& itemNo)
{
    const int next = leadingNumber(itemNo.str()) + 1;
    if (next > mostItems)
        return std::nullopt;
    // The leading zeros keep text order equal to number order; unpadded, "10" would sort before
    // "9".
    return Text<3>(QString::number(next).rightJustified(3, '0'));
}

std::optional<Text<3>> proposeItemNo(const TableFolder& db, const Text<10>& code)
{
    const auto last = itemsOf(db, code).last();
    // Goes by the last line and not by the count: after "001", "002" and "005" comes "006", and
    // the gap is not filled.
    return last ? itemNoAfter(last->itemNo) : std::optional(Text<3>("001"));
}

Text<3> typedItemNo(const QString& typed)
{
    const QString trimmed = typed.trimmed();
    // Blank must not be padded: it would become "000" and get past the check for a missing number.
    return trimmed.isEmpty() ? Text<3>() : Text<3>(trimmed.rightJustified(3, '0'));
}

Checks itemChecks(const DespatchItem& item, bool adding)
{
    Checks checks;
    if (adding)
        checks.push_back(require(item, &DespatchItem::itemNo, "You must complete the Item Number"));
    return checks + Checks{
                        refuseIf([&item] { return Decimal(item.qty) <= Decimal(0); }, "You must complete the Quantity")
                            .at(&DespatchItem::qty),
                        require(item, &DespatchItem::descrip, "You must complete the Description"),
                    };
}

namespace {

Failure noNumberLeft(const Text<3>& from)
{
    return Failure("Item numbers from " + from.str() +
                   " on are all in use. Please type a lower Item No. that the note has not used.");
}

} // namespace

Stored<DespatchItem> addItem(Database& db, DespatchItem item)
{
    // Comes before the checks and the search, since a typed "7" has to be compared with stored
    // numbers as "007".
    item.itemNo = typedItemNo(item.itemNo.str());
    item.flag = false;
    enforce(itemChecks(item, true));

    Transaction transaction(db, BVTDESP, BVTDDET);
    // A line left behind by a note deleted meanwhile would pass to the next note given that number.
    if (!db[BVTDESP].by(tags::BVTDESP1).contains(item.despNo))
        throw Refusal("The despatch note " + item.despNo.trimmed() +
                      " has been deleted - probably by someone else, while you were working.");
    const auto lines = db[BVTDDET].by(tags::BVTDDET1);
    const Text<3> typed = item.itemNo;
    for (int steps = 0; lines.contains(item.despNo, item.itemNo); ++steps) {
        const auto next = itemNoAfter(item.itemNo);
        // Each pass has just found a number taken. Starting from "001", a hundred steps lead to
        // "101"; if that is taken too, the search ends. The message names the number first asked
        // for, not the last one tried.
        if (steps == 100 || !next)
            throw noNumberLeft(typed);
        item.itemNo = *next;
    }
    const auto stored = transaction.append(BVTDDET, item);
    transaction.commit();
    return stored;
}

std::optional<Stored<DespatchItem>> saveItem(Database& db, const Edit<DespatchItem>& edit)
{
    enforce(itemChecks(edit.edited, false));
    Transaction transaction(db, BVTDDET);
    const auto fresh = transaction.reread(edit.loaded);
    // The row must still be this note's line of this number: never another line put where it was.
    if (!fresh || fresh->despNo != edit.loaded.despNo || fresh->itemNo != edit.loaded.itemNo)
        return std::nullopt;
    // Starts from the row as it is now, so the fields not set below keep what is stored. The three
    // that are set are written even where the edit left them unchanged, unlike saveDespatch(),
    // which merges.
    Stored<DespatchItem> changed = *fresh;
    changed.qty = edit.edited.qty;
    changed.descrip = edit.edited.descrip;
    changed.comments = edit.edited.comments;
    transaction.update(changed);
    transaction.commit();
    return changed;
}

bool deleteItem(Database& db, const Stored<DespatchItem>& item)
{
    Transaction transaction(db, BVTDDET);
    const auto fresh = transaction.reread(item);
    if (!fresh || fresh->despNo != item.despNo || fresh->itemNo != item.itemNo)
        return false;
    transaction.remove(*fresh);
    transaction.commit();
    return true;
}

} // namespace borvantis::despatch
