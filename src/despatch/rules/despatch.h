#pragma once

// Despatch notes: goods that the firm sends from its yard to one of its sites, or that a site collects. A note is
// numbered in one sequence for the whole firm and names its job in its full reference; its item lines are free
// text with a quantity. Every write is decided on the rows as they are at that moment: another workstation may
// have taken the number, or deleted the note or a line, meanwhile.

#include "common/user.h"
#include "orders/rules/orders.h"
#include "platform/store/rows.h"
#include "platform/store/stored.h"
#include "platform/values/checks.h"
#include "tables/despatch.h"

namespace borvantis {
class Database;
class TableFolder;
} // namespace borvantis

namespace borvantis::despatch {

/// A note holds at most this many lines, numbered "001" to "999".
constexpr int mostItems = 999;

/// "D/" + the number with its leading blanks + "/" + the job without blanks: "D/        12/4567". What passes the
/// column's 20 characters is cut off, so a long job loses its tail.
Text<20> fullReference(const Text<10>& code, const Text<10>& projectNo);
/// The reference as the register shows it, without a blank: "D/12/4567".
QString shownReference(const DespatchNote& note);

/// One above the highest number, or 1 for the first note. A number that is not all digits is passed over. There
/// is no search for a free number lower down. Throws Failure when the next number would not fit.
Text<10> proposeDespatchNo(const TableFolder& db);

/// A new note dated today, raised by `raisedBy`, initiated, with the number proposed.
DespatchNote newDespatchNote(const TableFolder& db, const Text<8>& raisedBy, Date today);

/// Puts the number and the job in their stored form and composes the full reference from them.
void justify(DespatchNote& note);

/// What must hold before the note is written, in the order of the form, ending with the question about a
/// cancelled note. `adding` checks the number too. The list refers to `note`, which must outlive it.
Checks despatchChecks(const Database& db, const DespatchNote& note, bool adding);

/// Appends the note, after despatchChecks(), unless its number is taken: then the clash is given with the next
/// proposal. A site address is then given to a job that has none.
std::variant<Stored<DespatchNote>, orders::NumberTaken> addDespatch(Database& db, DespatchNote note);
/// Writes the fields that the edit changed, after despatchChecks(); the full reference follows the job. Nothing
/// if the note has been deleted. A site address is then given to a job that has none.
std::optional<Stored<DespatchNote>> saveDespatch(Database& db, Edit<DespatchNote> edit);

/// Gives the job the note's delivery address while the job has none, unless it is the head office's address or
/// the collection marker. Without a job register nothing is written.
void writeBackDeliveryAddress(const Database& db, const DespatchNote& note);

/// A signatory, a superuser or a buyer with signing authority.
bool mayDeleteDespatch(const User& user);
/// Deletes the note's lines and then the note, unless the user may not, as his row is now (thrown as Failure).
/// False if the note had gone already.
bool deleteDespatch(Database& db, const Stored<DespatchNote>& note, const User& user);

/// The note's lines in item order.
Rows<DespatchItem> itemsOf(const TableFolder& db, const Text<10>& code);

/// The number after `itemNo`, reading its leading digits ("7" and "007A" both give "008"); nothing after "999",
/// where three digits end.
std::optional<Text<3>> itemNoAfter(const Text<3>& itemNo);
/// The number proposed for a new line: one after the note's last, or "001". Nothing when the last is "999".
std::optional<Text<3>> proposeItemNo(const TableFolder& db, const Text<10>& code);
/// What the user typed, as an item number: "7" is "007". Blank stays blank, to be refused.
Text<3> typedItemNo(const QString& typed);

/// What a line must have, in the order of the form: a number (on adding), a quantity above 0 and a description.
Checks itemChecks(const DespatchItem& item, bool adding);

/// Stores the line under the first free number from the one given, stepping over at most a hundred numbers taken
/// meanwhile. Throws Failure, writing nothing, when the note has gone, when no number is free by then, or when the
/// numbers would pass "999".
Stored<DespatchItem> addItem(Database& db, DespatchItem item);
/// Writes the quantity, the description and the comments of the line with the note's number and the item
/// number. Nothing if there is no such line.
std::optional<Stored<DespatchItem>> saveItem(Database& db, const Edit<DespatchItem>& edit);
/// False if the line had gone already.
bool deleteItem(Database& db, const Stored<DespatchItem>& item);

} // namespace borvantis::despatch
