/*
 * Writes job rows into titled spreadsheets, one for variations and one for order items. Both
 * functions walk the rows in runs that share a job number, keep a running row counter, and put a
 * heading row above each run. The column numbers in the headings, the line cells and the final
 * fitting have to agree. Progress goes to an optional callback, once for each run and once before
 * the columns are fitted.
 */
#include "reports/layouts/job_exports.h"

#include "common/dates.h"
#include "common/lookups.h"
#include "platform/print/table.h"

#include <map>

namespace borvantis::reports {
namespace {

using office::boxed;
using office::TitledSheet;

/// "Project :1234", and the headings of the job's columns beside it.
void jobHeading(TitledSheet& sheet, int row, const Text<10>& projectNo, const QStringList& headings)
{
    sheet.text(row, 1, "Project :" + projectNo.trimmed(), boxed);
    // Headings start at column 2, because the job itself takes column 1: nine headings fill
    // columns 2 to 10.
    for (int column = 2; column <= headings.size() + 1; ++column)
        sheet.text(row, column, headings[column - 2], boxed);
}

void tell(const office::SheetProgress& say, const QString& text)
{
    // The callback is empty by default in both exports, so it is tested before it is called.
    if (say)
        say(text);
}

/// The job as stored, right-justified, so that the numbers stand one under another as they go by.
void processing(const office::SheetProgress& say, const Text<10>& projectNo)
{
    tell(say, "Processing Project: " + projectNo.padded() + "...");
}

} // namespace

TitledSheet variationsSheet(Date today, const std::vector<JobVariation>& variations, const office::SheetProgress& say)
{
    TitledSheet sheet("Variations By Job/Project NO", "As at: " + dToL(today));
    int row = TitledSheet::firstRow;
    for (const auto run : print::runsOf(variations, &JobVariation::projectNo)) {
        processing(say, run.front().projectNo);
        // The heading takes the current row and the counter moves on, so the first variation lands
        // just below it.
        jobHeading(sheet, row++, run.front().projectNo,
                   {"Supplier", "Contract No.", "Initiated", "Type", "Ident No", "Rept. Cost", "Status", "Originator",
                    "Approved By"});
        for (const JobVariation& line : run) {
            const Variation& variation = line.variation;
            sheet.text(row, 2, line.supplier.trimmed(), boxed);
            sheet.text(row, 3, line.contractNo.trimmed(), boxed);
            sheet.text(row, 4, dToL(variation.initiated), boxed);
            sheet.text(row, 5, variation.vType.trimmed(), boxed);
            sheet.text(row, 6, variation.identNo.trimmed(), boxed); // a text, so its leading zeros stay
            // Written as a number with the money look, unlike the other cells, which are text.
            sheet.number(row, 7, Decimal(variation.reptCost), boxed + office::money);
            sheet.text(row, 8, variation.vStatus.trimmed(), boxed);
            sheet.text(row, 9, variation.originator.trimmed(), boxed);
            sheet.text(row, 10, variation.approvedBy.trimmed(), boxed);
            ++row;
        }
        // The counter already stands one past the last line, so this leaves two empty rows. A
        // heading in row 10 with three variations fills rows 10 to 13, and the next heading falls
        // in row 16.
        row += 2;
    }
    tell(say, "Tidying up...");
    // Ten is the job's column plus the nine headings; a column added above must be counted here
    // too. It runs after the last cell is written.
    sheet.fitColumns(1, 10);
    return sheet;
}

TitledSheet omItemsSheet(const TableFolder& db, Date today, const std::vector<JobOrderItem>& items,
                         const office::SheetProgress& say)
{
    TitledSheet sheet("Order Items By Location for O&M Manuals", "As at: " + dToL(today));
    std::map<Text<10>, QString> vendors; // each looked up once: a job buys from a few vendors many times
    // Gives the text for the vendor column and remembers it by code. A miss costs two look-ups,
    // one for the name and one for the telephone number; later lines with the same code cost none.
    const auto vendorOf = [&](const Text<10>& code) {
        auto found = vendors.find(code);
        if (found == vendors.end())
            found = vendors
                        .emplace(code, code.trimmed() + " : " + getVendorDesc(db, code).trimmed() + " - " +
                                           getVendorTelNo(db, code).trimmed())
                        .first;
        return found->second;
    };
    int row = TitledSheet::firstRow;
    for (const auto run : print::runsOf(items, &JobOrderItem::projectNo)) {
        processing(say, run.front().projectNo);
        jobHeading(sheet, row++, run.front().projectNo, {"Location", "Material Description", "Supplier & Tel. No."});
        for (const JobOrderItem& line : run) {
            const OrderItem& item = line.item;
            sheet.text(row, 2, item.location.trimmed(), boxed);
            sheet.text(row, 3, item.descrip.str().trimmed(), boxed + office::Look{.wrap = true});
            sheet.text(row, 4, vendorOf(line.supplier), boxed);
            // Still to be announced: the order's number tells the buyer whom to chase.
            if (item.location.startsWith("TBA"))
                sheet.text(row, 5, line.orderCode.trimmed());
            ++row;
        }
        row += 2;
    }
    tell(say, "Tidying up...");
    // The fifth column has no heading: it holds just the order numbers of items whose location
    // starts with "TBA".
    sheet.fitColumns(1, 5);
    return sheet;
}

} // namespace borvantis::reports
