#pragma once

// Receipt notes and return notes: what a vendor delivered against an order, or for a hire order what was taken
// off hire and hired again. One sequence of numbers serves both kinds and every order type.
//
// Each line books one item of the note's order, and every change to a line moves the item's received quantity by
// exactly what the line changed, so that an item's RECEIVED is always the sum of its lines' QTY less RETURNED.
// Every write is decided on the rows as they are at that moment: another workstation may have deleted a line,
// the note or the order meanwhile.

#include "orders/rules/orders.h"
#include "platform/store/rows.h"
#include "platform/store/stored.h"
#include "platform/values/checks.h"
#include "tables/orders.h"
#include "tables/receipts.h"

#include <variant>

namespace borvantis {
class Database;
class TableFolder;
} // namespace borvantis

namespace borvantis::goodsin {

/// A note holds at most this many lines, numbered "001" to "999".
constexpr int mostLines = 999;

/// A return note when the order's type is a hire type, else a receipt note.
bool isReturnNote(const TableFolder& db, const Text<3>& oType);

/// The number for a new note: the highest free number among the 600 below the highest note, else one above it.
/// A deleted note's number is free again. Found in one walk back from the highest note.
Text<10> proposeReceiptNo(const TableFolder& db);

/// The note's order; nothing when it has been deleted.
std::optional<Stored<Order>> orderOf(const TableFolder& db, const Receipt& note);

/// What a new note must have before its order is asked for: its number, of digits only, and a vendor that exists.
/// The list refers to the note.
Checks numberChecks(const TableFolder& db, const Receipt& note);
/// What a note must have once its order is known, when added and when edited.
Checks dateChecks(const Receipt& note);

/// Appends the note for the order with status "I", after both lists of checks, unless its number is taken: then the
/// clash is given with the next proposal. Throws Refusal when the order or the vendor has gone meanwhile.
std::variant<Stored<Receipt>, orders::NumberTaken> addReceipt(Database& db, Receipt note, const Stored<Order>& order);
/// Writes the date, the raiser and the comments. Nothing if the note has been deleted.
std::optional<Stored<Receipt>> saveReceipt(Database& db, const Edit<Receipt>& edit);
/// Deletes a note that has no lines. False if it had gone already; throws Failure while it has lines.
bool deleteReceipt(Database& db, const Stored<Receipt>& note);

/// The note's lines in line order.
Rows<ReceiptLine> linesOf(const TableFolder& db, const Text<10>& recpNo);

/// Gives the note a line for every item of its order still outstanding, numbered on from its last line, for the
/// quantity outstanding, and counts those items as received. Returns how many lines were added. Throws Failure,
/// writing nothing, when the note has gone or would pass its thousandth line.
int addOutstandingLines(Database& db, const Receipt& note);

/// The refusals of a line before it is saved, in the order of the form: quantities below zero and, on a receipt
/// note, more returned than received. On a return note more may be hired again than this note took off hire.
Checks lineChecks(const ReceiptLine& line, bool returnNote);
/// Whether to ask for the return number (the off-hire number) before the line is saved: goods went back, or plant
/// came off hire, and no number was given.
bool asksForNumber(const ReceiptLine& line, bool returnNote);

/// Rewrites the line's quantities, number and comments, moving the item's RECEIVED by the difference from the
/// quantities stored, not from those shown. Throws Failure if the line has gone or no longer books the item shown.
Stored<ReceiptLine> changeLine(Database& db, const Stored<ReceiptLine>& shown, const ReceiptLine& edited);
/// Deletes the line, takes its quantities off the item's RECEIVED and numbers the note's other lines from "001"
/// again. False if it had gone already.
bool deleteLine(Database& db, const Stored<ReceiptLine>& line);

/// Puts an order that a user marked "Auto. Delivered" back to "Initiated", for goods that are still coming.
/// Changes nothing unless the order is still "A".
void resetAssumedDelivered(Database& db, const Stored<Order>& order);

} // namespace borvantis::goodsin
