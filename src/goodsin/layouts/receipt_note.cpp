/*
 * Lays out the goods received note and the plant return note as one letter that differs only in
 * its wording, chosen by the note's order type. The constructor of the papers reads the note's
 * order, vendor, raiser, job and lines, and falls back to a reference or a blank where something
 * is not found, so the note can still be printed. The layout then works from the papers alone. The
 * entry that takes a note number finds the note first and throws when it has gone.
 */
#include "goodsin/layouts/receipt_note.h"

#include "common/companions.h"
#include "common/decoders.h"
#include "common/layouts/letterhead.h"
#include "common/lookups.h"
#include "goodsin/rules/receipts.h"
#include "orders/rules/numbering.h"
#include "platform/print/table.h"
#include "tables/database.h"
#include "tables/vendors.h"

namespace borvantis::goodsin {
namespace {

using namespace print;

/// The words that differ between the two kinds of note.
struct Wording {
    // Filled by position in wordingOf, so the order matters. The last three head the final columns
    // of the line table.
    QString title, moved, back, number;
};

Wording wordingOf(bool returnNote)
{
    if (returnNote)
        return {"Plant Return Note", "Off-Hired", "Re-Hired", "Off-Hire No."};
    return {"Goods Received Note", "Received", "Returned", "Return No."};
}

// Looks up the description and ordered quantity of each line by order type, order and item. The
// blank lines come in only when the note has no line at all: a note with one line prints one row.
// Number 1 is padded to "001" and 10 to "010".
std::vector<ReceiptPapers::Line> printedLines(const Database& db, const Receipt& note)
{
    std::vector<ReceiptPapers::Line> lines;
    for (const ReceiptLine& line : goodsin::linesOf(db, note.code))
        lines.push_back({line, getOItemDesc(db, line.oType, line.orderNo, line.orderItem).trimmed(),
                         getOItemQty(db, line.oType, line.orderNo, line.orderItem)});
    if (lines.empty()) // a form to fill in by hand
        for (int number = 1; number <= 10; ++number)
            lines.push_back(
                {.line = {.recpNo = note.code, .itemNo = Text<3>(QString::number(number).rightJustified(3, '0'))},
                 .blank = true});
    return lines;
}

Block parties(const ReceiptPapers& papers)
{
    const Order& order = papers.order;
    return beside({
        party("Supplier", papers.vendorName, papers.vendorAddress),
        section("Note", {facts({{"Note No.", Cell(papers.note.code.trimmed()).bold()},
                                {"Date", papers.note.date},
                                {"Order No.", Cell(orders::shownOrderNo(order.orderNo)).bold()},
                                {"Order Type", papers.orderType},
                                {"Raised By", papers.raisedBy}})}),
    });
}

QString siteContact(const Order& order)
{
    QStringList parts{order.contact.trimmed(), order.contactNo.trimmed()};
    // Drops the empty parts before joining, so a contact name without a number prints with no
    // trailing comma.
    parts.removeAll(QString());
    return parts.join(", ");
}

Block site(const ReceiptPapers& papers)
{
    const Order& order = papers.order;
    return beside({section("Job and site", {facts({{"Job", papers.job},
                                                   {"Project", order.descrip.trimmed()},
                                                   {"Site Contact", siteContact(order)}})}),
                   section("Delivery address", {paragraph(order.delAddr.trimmed())})});
}

Table lineTable(const ReceiptPapers& papers, const Wording& words)
{
    Table table({{"Line", 11},
                 {"Item", 11},
                 {"Description"},
                 {"Ordered", 20, Holds::figures},
                 {words.moved, 20, Holds::figures},
                 {words.back, 20, Holds::figures},
                 {words.number, 30}});
    for (const auto& line : papers.lines) {
        if (line.blank) {
            // Only the number is filled in; the other cells are left to write in.
            table.row({line.line.itemNo});
            continue;
        }
        table.row({line.line.itemNo, line.line.orderItem, line.description, line.ordered, Decimal(line.line.qty),
                   Decimal(line.line.returned), line.line.retNo});
        // The 2 is the position of Description counted from zero and must follow any change to the
        // columns before it.
        table.under(paragraph(line.line.comments.trimmed(), style::small), 2);
    }
    return table;
}

} // namespace

// `job` and `lines` are initialised after `order`, and `job` reads it, so `order` must stay
// declared above `job`. If the order has gone, a blank one stands in: the job number is then
// empty, the job lookup is skipped and the note still prints.
ReceiptPapers::ReceiptPapers(const Database& db, const Receipt& note, Date today)
    : note(note),
      returnNote(isReturnNote(db, note.oType)),
      order(orderOf(db, note).value_or(Stored<Order>{})),
      orderType(getDescByOType(db, note.oType).trimmed()),
      vendorName(getVendorDesc(db, note.supplier).trimmed()),
      raisedBy(getFullUserNameByNameRef(db, note.raisedBy, false).trimmed()),
      job(order.projectNo.trimmed()),
      lines(printedLines(db, note)),
      firm(letterheadOf(db, today))
{
    // A vendor that is not found leaves the address blank, and a missing description falls back to
    // the vendor reference on the note.
    if (const auto vendor = db[BVTVEND].by(tags::BVTVEND1).find(note.supplier))
        vendorAddress = vendor->invAddress.trimmed();
    if (vendorName.isEmpty())
        vendorName = note.supplier.trimmed();
    if (raisedBy.isEmpty())
        raisedBy = note.raisedBy.trimmed();
    if (const auto registered = job.isEmpty() ? std::nullopt : findJob(db, order.projectNo))
        job = job + " - " + registered->descrip.trimmed();
}

Document receiptDocument(const ReceiptPapers& papers, int copyNo)
{
    const Wording words = wordingOf(papers.returnNote);
    return letter({.from = papers.firm,
                   .title = words.title,
                   .reference = papers.note.code.trimmed(),
                   .copyLabel = decodeMatlCopyNo(copyNo)},
                  {
                      parties(papers),
                      site(papers),
                      lineTable(papers, words),
                      section("Comments", {paragraph(papers.note.comments.trimmed())}),
                      signatures({{"Received by"}, {"Checked by"}}),
                  });
}

Document receiptDocument(const Database& db, const Text<10>& recpNo, int copyNo, Date today)
{
    // Note numbers are matched right-justified to ten characters, so "1234" is sought as six
    // blanks followed by "1234". At full width the prefix search can match only that whole number.
    const auto note = db[BVTRECP].by(tags::BVTRECP1).startingWith(Text<10>::rightJustified(recpNo.str())).first();
    if (!note)
        throw Failure("The Receipt/Return Note " + recpNo.trimmed() + " has been deleted");
    return receiptDocument(ReceiptPapers(db, *note, today), copyNo);
}

} // namespace borvantis::goodsin
