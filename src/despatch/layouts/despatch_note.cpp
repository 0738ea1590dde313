/*
 * Gathers what a despatch note prints and lays it out as a letter. The lookup by number finds the
 * note and builds a DespatchPapers, whose constructor does the remaining database reads; the
 * layout functions then work from those papers alone. One set of papers can therefore serve
 * several copies, which differ only in the label chosen by the copy number.
 */
#include "despatch/layouts/despatch_note.h"

#include "common/companions.h"
#include "common/decoders.h"
#include "common/layouts/letterhead.h"
#include "common/lookups.h"
#include "despatch/rules/despatch.h"
#include "orders/rules/delivery.h"
#include "platform/print/table.h"
#include "tables/database.h"

namespace borvantis::despatch {
namespace {

using namespace print;

std::vector<DespatchItem> printedItems(const Database& db, const DespatchNote& note)
{
    std::vector<DespatchItem> items;
    // Copies the rows out in item order, so the papers keep the lines as they stood when they were
    // read.
    for (const DespatchItem& item : itemsOf(db, note.code))
        items.push_back(item);
    return items;
}

/// Ten rows numbered "001" to "010", for the yard to write in what goes.
std::vector<DespatchItem> blankItems(const DespatchNote& note)
{
    std::vector<DespatchItem> items;
    for (int number = 1; number <= 10; ++number)
        items.push_back({.despNo = note.code, .itemNo = Text<3>(QString::number(number).rightJustified(3, '0'))});
    return items;
}

QString joined(const QStringList& parts, const QString& between)
{
    QStringList given = parts;
    // An empty part must go before the join, or its separator would be left dangling: "4567" and
    // an empty description give "4567", not "4567 - ". A part made of blanks would stay, so the
    // callers trim first.
    given.removeAll(QString());
    return given.join(between);
}

Block parties(const DespatchPapers& papers)
{
    const DespatchNote& note = papers.note;
    return beside({
        party("From", papers.firm.name.trimmed(), papers.fromAddress),
        section("Deliver to", {paragraph(note.delAddr.trimmed()), facts({{"Site Contact", note.contact.trimmed()},
                                                                         {"Tel./Mobile No.", note.contactNo.trimmed()}},
                                                                        Blanks::leftOut, 28)}),
    });
}

Block particulars(const DespatchPapers& papers)
{
    const DespatchNote& note = papers.note;
    return beside({
        section("Job", {facts({{"Job/Project No.", papers.job},
                               {"Project", note.descrip.trimmed()},
                               {"Cost Code", papers.costCode}},
                              Blanks::leftOut, 28)}),
        section("Despatch", {facts({{"Despatch No.", Cell(shownReference(note)).bold()},
                                    {"Date", note.date},
                                    {"Raised By", joined({papers.raisedBy, note.raisedTel.trimmed()}, ", ")}},
                                   Blanks::leftOut, 28)}),
    });
}

Table itemTable(const DespatchPapers& papers)
{
    Table table({{"Item", 12}, {"Qty", 20, Holds::figures}, {"Description"}});
    for (const DespatchItem& item : papers.items) {
        // A line to be filled in by hand gets its number and nothing else; going on would print a
        // quantity that nobody has entered.
        if (papers.blankLines) {
            table.row({item.itemNo});
            continue;
        }
        table.row({item.itemNo, Decimal(item.qty).toGrouped(2), item.descrip.trimmed()});
        table.under(paragraph(item.comments.trimmed(), style::small), 2);
    }
    return table;
}

} // namespace

DespatchPapers::DespatchPapers(const Database& db, const DespatchNote& note, Date today)
    : note(note),
      items(printedItems(db, note)),
      raisedBy(getFullUserNameByNameRef(db, note.raisedBy, false).trimmed()),
      job(note.projectNo.trimmed()),
      fromAddress(orders::headOfficeAddress(db).trimmed()),
      firm(letterheadOf(db, today))
{
    // The rows and the flag change together: itemTable() goes by the flag, not by the contents, to
    // tell a line to write on from a real one.
    if (items.empty()) {
        items = blankItems(note);
        blankLines = true;
    }
    if (raisedBy.isEmpty())
        raisedBy = note.raisedBy.trimmed();
    // The job is looked up only when the note names one, and a number that is not found is printed
    // alone.
    if (const auto registered = job.isEmpty() ? std::nullopt : findJob(db, note.projectNo))
        job = joined({job, registered->descrip.trimmed()}, " - ");
    // costCode stays empty for a note without one; a code whose description is blank is printed
    // without the dash.
    if (!note.costCode.isBlank())
        costCode = joined({note.costCode.trimmed(), getCostCodeDesc(db, note.costCode).trimmed()}, " - ");
}

Document despatchDocument(const DespatchPapers& papers, int copyNo)
{
    const DespatchNote& note = papers.note;
    return letter({.from = papers.firm,
                   .title = "Despatch Note",
                   .reference = shownReference(note),
                   .copyLabel = decodeDespatchCopyNo(copyNo)},
                  {
                      parties(papers),
                      particulars(papers),
                      section("Delivery instructions", {paragraph(note.delInstr.trimmed())}),
                      itemTable(papers),
                      section("Comments", {paragraph(note.comments.trimmed())}),
                      signatures({{"Raised by", papers.raisedBy, note.date}, {"Received in good condition"}}),
                  });
}

Document despatchDocument(const Database& db, const Text<10>& code, int copyNo, Date today)
{
    // Notes are stored with leading blanks in their number, so the code is padded to ten
    // characters before the search: "12" is looked for as eight blanks and "12".
    const auto note = db[BVTDESP].by(tags::BVTDESP1).find(Text<10>::rightJustified(code.str()));
    if (!note)
        throw Failure("The despatch note " + code.trimmed() + " has been deleted");
    return despatchDocument(DespatchPapers(db, *note, today), copyNo);
}

} // namespace borvantis::despatch
