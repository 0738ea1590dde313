/*
 * Lays out tender lines as two landscape tables: one grouped by job and then enquiry with a row
 * for each tenderer, the other grouped by supplier with the enquiry's facts in the row. Nothing
 * here sorts or drops rows, so the page follows the order in which they arrive; the filters are
 * read only to word the line under the title. The small helpers turn fields into cells or phrases,
 * and both tables use them so that a status, a bid or an overdue return reads the same in each.
 */
#include "reports/layouts/tender_summaries.h"

#include "common/decoders.h"
#include "common/lookups.h"
#include "common/text_functions.h"
#include "reports/layouts/selection.h"

namespace borvantis::reports {
namespace {

using print::Holds;

/// The tenderer's own state, as the tender register records it; a letter it does not know prints as stored.
QString tendererStatus(const Text<1>& status)
{
    // Static, so the table is built on the first call and shared by later ones. A blank status is
    // not a key either, and comes out as empty text.
    static const std::map<QString, QString> texts{{"P", "Pending"}, {"O", "Outstanding"}, {"L", "Let"},
                                                  {"R", "Reject"},  {"S", "Submitted"},   {"D", "Declined"},
                                                  {"A", "Accepted"}};
    const auto text = texts.find(status.trimmed());
    return text != texts.end() ? text->second : status.trimmed();
}

// Has the same fallback as tendererStatus, but needs its own table because the letters overlap:
// "O" is "Ok" for a condition and "Outstanding" for a status, and "D" differs too.
QString returnCondition(const Text<1>& condition)
{
    static const std::map<QString, QString> texts{{"O", "Ok"}, {"I", "Incomprehensible"}, {"D", "Did not Return"}};
    const auto text = texts.find(condition.trimmed());
    return text != texts.end() ? text->second : condition.trimmed();
}

/// A tender still awaited after the day it was required is the point of the report.
bool overdue(const TenderLine& line, Date today)
{
    // The middle test is needed because an empty date is earlier than every other: without it a
    // tenderer with no required date would count as overdue. The comparison is strict, so a tender
    // required on 10 March is overdue from 11 March, not on the day itself.
    return line.tenderer.retnDt.isEmpty() && !line.tenderer.reqdDt.isEmpty() && line.tenderer.reqdDt < today;
}

// When the tender is not overdue the stored date goes in as it is, so the cell stays empty for one
// still awaited within its time or without a required date.
print::Cell returned(const TenderLine& line, Date today)
{
    if (overdue(line, today))
        return print::Cell("Overdue").warning();
    return line.tenderer.retnDt;
}

// A zero price is taken as no bid, and leaves the cell empty so that it does not read as an offer
// to work for nothing.
print::Cell bidOf(const Tenderer& tenderer)
{
    return tenderer.bidPrice.isZero() ? print::Cell() : print::Cell(Decimal(tenderer.bidPrice));
}

// A score of 85 prints as "85%"; zero is taken as not scored and leaves the cell empty.
print::Cell scoreOf(const Tenderer& tenderer)
{
    return tenderer.score.isZero() ? print::Cell() : print::Cell(Decimal(tenderer.score).toText(0) + "%");
}

// Only "ENQ" is told apart: any other type, a blank one included, is headed as a job.
QString jobOf(const TenderEnquiry& enquiry)
{
    return (enquiry.type == "ENQ" ? "Enquiry " : "Job/Project ") + enquiry.projectNo.trimmed();
}

/// Under a tender number, which itself names the type.
QString shortJobOf(const TenderEnquiry& enquiry)
{
    return (enquiry.type == "ENQ" ? "Enquiry " : "Job ") + enquiry.projectNo.trimmed();
}

// A job number is named only beside a chosen type: "ENQ" with number 1234 gives "Type Enquiry ·
// Enquiry 1234", while a blank type gives "All types" alone.
QString typePart(const Filters& filters)
{
    if (filters.tType.isBlank())
        return "All types";
    const bool enquiries = filters.tType == "ENQ";
    QString part = enquiries ? "Type Enquiry" : "Type Job/Project";
    if (!filters.projectNo.isBlank())
        part += QString(enquiries ? " · Enquiry " : " · Job ") + filters.projectNo.trimmed();
    return part;
}

QString enquiryCount(std::size_t count)
{
    return count == 1 ? "1 enquiry" : QString("%1 enquiries").arg(count);
}

/// The raiser and the two ticks narrow the list as much as the type does, so a short or empty list says why.
QStringList narrowingParts(const Filters& filters)
{
    QStringList parts;
    if (!filters.raisedBy.isBlank())
        parts << "Raised by " + filters.raisedBy.trimmed();
    if (filters.ticks[unevaluatedOnly])
        parts << "Enquiries not yet evaluated, let or cancelled";
    if (filters.ticks[unreturnedOnly])
        parts << "Tenders not returned";
    return parts;
}

// Called straight after the tenderer's row is added, so that the paragraph belongs to that row.
// Comments that trim to nothing add no paragraph.
void commentsUnder(print::Table& table, const Tenderer& tenderer)
{
    const QString comments = memoTrim(tenderer.comments.str());
    if (!comments.isEmpty())
        table.under(print::paragraph(comments, print::style::small));
}

print::Document summary(const print::Letterhead& from, const QString& title, const QString& reference,
                        const print::Table& table)
{
    return print::report(
        {.from = from, .title = title, .reference = reference, .orientation = print::Orientation::landscape}, {table});
}

} // namespace

print::Document tenderEnquirySummary(const print::Letterhead& from, const TableFolder& db, const Filters& filters,
                                     const std::vector<TenderLine>& rows)
{
    print::Table table({{"Tenderer"},
                        {"Contact", 42},
                        {"Sent", 20},
                        {"Returned", 20},
                        {"Status", 22},
                        {"Condition", 26},
                        {"Bid Price", 26, Holds::figures},
                        {"Score", 14, Holds::figures},
                        {"Chosen", 16}},
                       {.whenEmpty = "No tenderers for this selection"});
    // Type and number together form the key, so enquiry 1234 and job 1234 get separate groups even
    // when one directly follows the other.
    const auto jobKey = [](const TenderLine& line) { return std::pair(line.enquiry.type, line.enquiry.projectNo); };
    for (const auto job : print::runsOf(rows, jobKey)) {
        table.beginGroup(jobOf(job.front().enquiry));
        for (const auto enquiry : print::runsOf(job, [](const TenderLine& line) { return line.enquiry.code; })) {
            // The lines of this run share one enquiry code, so the first can supply the facts for
            // the heading.
            const TenderLine& first = enquiry.front();
            const TenderEnquiry& head = first.enquiry;
            table.beginGroup(first.tenderNo + " " + head.descrip.trimmed() + "\nRaised " +
                             head.raisedDt.toText(from.dateOrder) + " by " + head.raisedBy.trimmed() +
                             " · Tenders required " + head.reqDate.toText(from.dateOrder) + " · " +
                             decodeTenqStatus(head.status));
            for (const TenderLine& line : enquiry) {
                const Tenderer& tenderer = line.tenderer;
                // Lateness is judged by the letterhead's printedOn date and not by a clock read
                // here, so every row is measured against the same day.
                table.row({getSupplierDesc(db, tenderer.supplier) + "\n" + tenderer.supplier.trimmed(),
                           print::lines({tenderer.contact.trimmed(), tenderer.contactNo.trimmed()}), tenderer.sentDt,
                           returned(line, from.printedOn), tendererStatus(tenderer.status),
                           returnCondition(tenderer.retnCond), bidOf(tenderer), scoreOf(tenderer),
                           tenderer.flag ? "Chosen" : ""});
                commentsUnder(table, tenderer);
            }
            // Closes the enquiry's group only; the job's group stays open until its last enquiry
            // is done. Each beginGroup needs its own endGroup, inner before outer.
            table.endGroup();
        }
        table.endGroup();
    }
    return summary(from, "Tender Enquiry Summary",
                   selectionLine(QStringList{typePart(filters)} + narrowingParts(filters)), table);
}

print::Document tenderEnquiryVendorSummary(const print::Letterhead& from, const TableFolder& db, const Filters& filters,
                                           const std::vector<TenderLine>& rows)
{
    print::Table table({{"Tender No. / Job", 40},
                        {"Enquiry"},
                        {"Raised", 22},
                        {"Required", 20},
                        {"Enq. Status", 22},
                        {"Sent / Returned", 20},
                        {"Status / Condition", 26},
                        {"Bid Price", 24, Holds::figures},
                        {"Score", 12, Holds::figures},
                        {"Chosen", 14}},
                       {.whenEmpty = "No tenderers for this selection"});
    for (const auto supplier : print::runsOf(rows, [](const TenderLine& line) { return line.tenderer.supplier; })) {
        const Text<10>& code = supplier.front().tenderer.supplier;
        // The count is of tender lines: three lines for a supplier give "(3 enquiries)", a single
        // one "(1 enquiry)".
        table.beginGroup(
            QString("%1 %2 (%3)").arg(code.trimmed(), getSupplierDesc(db, code), enquiryCount(supplier.size())));
        for (const TenderLine& line : supplier) {
            const Tenderer& tenderer = line.tenderer;
            const TenderEnquiry& enquiry = line.enquiry;
            // Two values share this cell, so the return is reduced to its text, either the date or
            // "Overdue". The warning has to be set again on the joined cell, which is why overdue
            // is asked once more in the row below.
            const print::Cell sentAndBack = print::lines(
                {tenderer.sentDt.toText(from.dateOrder), returned(line, from.printedOn).text(from.dateOrder)});
            table.row({line.tenderNo + "\n" + shortJobOf(enquiry), enquiry.descrip,
                       print::lines({enquiry.raisedDt.toText(from.dateOrder), enquiry.raisedBy.trimmed()}),
                       enquiry.reqDate, decodeTenqStatus(enquiry.status),
                       overdue(line, from.printedOn) ? sentAndBack.warning() : sentAndBack,
                       print::lines({tendererStatus(tenderer.status), returnCondition(tenderer.retnCond)}),
                       bidOf(tenderer), scoreOf(tenderer), tenderer.flag ? "Chosen" : ""});
            commentsUnder(table, tenderer);
        }
        table.endGroup();
    }
    // Empty when neither date is set; "at any time" then stands in, as the part would otherwise
    // end at the word "Raised".
    const QString window = windowOf(filters, from.dateOrder);
    return summary(from, "Tender Enquiry Vendor Summary",
                   selectionLine(QStringList{supplierPart(db, filters), typePart(filters),
                                             "Raised " + (window.isEmpty() ? "at any time" : window) +
                                                 ", undated enquiries included"} +
                                 narrowingParts(filters)),
                   table);
}

} // namespace borvantis::reports
