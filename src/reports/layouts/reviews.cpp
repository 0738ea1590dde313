/*
 * Prints contract and order review summaries through one shared path. Each public function
 * supplies its columns, its name look-up and a callback that turns one row into cells; reviewTable
 * groups the rows by whether they were reviewed and calls back for each, and reviewDocument adds
 * the title and selection. The table is streamed, so what the callbacks need must be copied or
 * shared into them, and the database must stay alive. Rows of the two groups must arrive apart, or
 * their headings would repeat.
 */
#include "reports/layouts/reviews.h"

#include "common/lookups.h"
#include "common/text_functions.h"
#include "orders/rules/orders.h"
#include "reports/layouts/party_names.h"
#include "reports/layouts/selection.h"

#include <memory>

namespace borvantis::reports {
namespace {

using print::Holds;

print::Cell yesNo(bool value)
{
    return value ? "Yes" : "No";
}

/// Whether it matches the job specification means nothing until somebody has looked, and a mismatch is the point of
/// the report.
print::Cell toSpecification(bool reviewed, bool matches)
{
    // Three outcomes: blank when not reviewed, whatever the stored match says; a plain "Yes" for a
    // match; and a "No" marked as a warning for a mismatch.
    if (!reviewed)
        return {};
    return matches ? yesNo(true) : yesNo(false).warning();
}

/// The groups stand for whether a review was made, so that is no column of its own.
template <class Row>
QString groupOf(std::span<const Row> run)
{
    // The first row speaks for the run, since all its rows share the flag. Twelve rows without a
    // review give "Not reviewed (12)".
    return QString("%1 (%2)").arg(run.front().contRevw ? "Reviewed" : "Not reviewed").arg(run.size());
}

// Call it straight after the row that the notes belong to. Empty notes add nothing, so rows
// without them stay one block high.
void notesUnder(print::Table& table, const QString& notes)
{
    if (!notes.isEmpty())
        table.under(print::paragraph("Review notes: " + notes, print::style::small), 0);
}

/// The rows are listed again each time the table is set, so that a whole firm's are never held as cells: the document
/// shares them, and looks each party's name up once.
template <class Row, class AddRow>
print::Table reviewTable(const std::vector<print::TableColumn>& columns, QString whenEmpty, const TableFolder& db,
                         PartyNames::LookUp lookUp, std::vector<Row> rows, AddRow addRow)
{
    // The rows are moved in and then constant, so each setting of the table sees the same ones.
    const auto held = std::make_shared<const std::vector<Row>>(std::move(rows));
    // Shared and not constant, because look-ups add to it: names found in the first setting serve
    // the later ones. It keeps a reference to `db`, not a copy.
    const auto names = std::make_shared<PartyNames>(db, lookUp);
    // The callback takes copies of both pointers and of `addRow`, so it still works after this
    // function has returned. For the same reason `addRow` must not capture the caller's locals by
    // reference.
    return print::Table::streamed(columns, {.whenEmpty = std::move(whenEmpty)},
                                  [held, names, addRow](print::Table& table) {
                                      for (const auto run : print::runsOf(*held, &Row::contRevw)) {
                                          table.beginGroup(groupOf(run));
                                          for (const Row& row : run)
                                              addRow(table, *names, row);
                                          // Closed without a label, unlike the groups of reports
                                          // that add up: the value column here holds figures, not
                                          // sums.
                                          table.endGroup();
                                      }
                                  });
}

// Just the job and the party are named under the title. The caller words the party, as contracts
// have suppliers and orders have vendors.
print::Document reviewDocument(const print::Letterhead& from, const QString& what, QString partyPart,
                               const Filters& filters, const print::Table& table)
{
    return print::report({.from = from,
                          .title = "Contract Review Summary - " + what,
                          .reference = selectionLine({jobPart(filters), std::move(partyPart)}),
                          .orientation = print::Orientation::landscape},
                         {table});
}

} // namespace

print::Document contractReview(const print::Letterhead& from, const TableFolder& db, const Filters& filters,
                               std::vector<Stored<Contract>> rows)
{
    // Copied so that the row callback carries the date order itself and not a reference to the
    // letterhead.
    const DateOrder order = from.dateOrder;
    print::Table table = reviewTable(
        {{"No. / Date", 38},
         {"Job", 15},
         {"Party / Works"},
         {"Value", 24, Holds::figures},
         {"To Spec.", 16},
         {"Reviewed By", 20},
         {"Review Date", 20},
         {"2.5% MCD", 16}},
        "No contracts for this selection", db, getSupplierDesc, std::move(rows),
        [order](print::Table& table, PartyNames& suppliers, const Stored<Contract>& contract) {
            // Eight cells for the eight columns above, matched by position. The first and third
            // cells each hold two lines, split by the line break.
            table.row({contract.contractNo.trimmed() + "\n" + contract.date.toText(order), contract.projectNo,
                       suppliers.of(contract.supplier) + " (" + contract.supplier.trimmed() + ")\n" +
                           contract.descrip.trimmed(),
                       Decimal(contract.letValue), toSpecification(contract.contRevw, contract.revwMtch),
                       contract.revwBy, contract.revwDate, yesNo(contract.mcd)});
            // The memo is trimmed before it is passed on, because notesUnder tests for nothing
            // more than an empty text.
            notesUnder(table, memoTrim(contract.revwComm.str()));
        });
    return reviewDocument(from, "Contracts", supplierPart(db, filters), filters, table);
}

print::Document orderReview(const print::Letterhead& from, const TableFolder& db, const Filters& filters,
                            std::vector<OrderForReview> rows)
{
    // As for contracts, the callback needs its own copy, since it runs after this function has
    // returned.
    const DateOrder order = from.dateOrder;
    print::Table table = reviewTable(
        {{"No. / Date", 38},
         {"Type", 10},
         {"Job", 15},
         {"Party / Works"},
         {"Status", 22},
         {"Value", 24, Holds::figures},
         {"To Spec.", 16},
         {"Reviewed By", 20},
         {"Review Date", 20}},
        "No orders for this selection", db, getVendorDesc, std::move(rows),
        [order](print::Table& table, PartyNames& vendors, const OrderForReview& row) {
            // Nine cells for nine columns. Every space in the order number is taken out, inner
            // ones too, so "AB 12" would show as "AB12".
            table.row({row.orderNo.str().remove(' ') + "\n" + row.date.toText(order), row.oType, row.projectNo,
                       vendors.of(row.supplier) + " (" + row.supplier.trimmed() + ")\n" + row.descrip.trimmed(),
                       orders::statusText(row.status), row.netTotal, toSpecification(row.contRevw, row.revwMtch),
                       row.revwBy, row.revwDate});
            notesUnder(table, row.notes);
        });
    return reviewDocument(from, "Orders", vendorPart(db, filters), filters, table);
}

} // namespace borvantis::reports
