/*
 * Writes supplier narratives into a titled spreadsheet, in runs that share a supplier code and in
 * the order given. One row counter serves the whole sheet, and an optional callback hears of each
 * supplier and of the final fitting.
 */
#include "reports/layouts/narratives.h"

#include "common/dates.h"
#include "common/lookups.h"
#include "platform/print/table.h"

namespace borvantis::reports {

using office::boxed;
using office::TitledSheet;

TitledSheet narrativesSheet(const TableFolder& db, Date today, const std::vector<Narrative>& narratives,
                            const office::SheetProgress& say)
{
    TitledSheet sheet("Supplier Narratives", "As at: " + dToL(today));
    int row = TitledSheet::firstRow;
    for (const auto run : print::runsOf(narratives, &Narrative::supplier)) {
        const Text<10>& supplier = run.front().supplier;
        if (say)
            say(office::processingLine(supplier.padded(), row, std::ssize(narratives)));
        // The counter does not move here, so the supplier stands on the same row as its first
        // narrative; the rows of its later ones leave column 1 empty.
        sheet.text(row, 1, supplier.trimmed() + " - " + getSupplierDesc(db, supplier).trimmed(), boxed);
        for (const Narrative& narrative : run) {
            sheet.text(row, 2, narrative.raisedBy.trimmed(), boxed);
            // Date and time are joined into one text cell.
            sheet.text(row, 3, dToL(narrative.raisedDt) + " at " + narrative.raisedTm.str(), boxed);
            sheet.text(row, 4, narrative.nStatus.trimmed(), boxed);
            // A narrative of several lines shows whole: its row grows to hold them.
            sheet.text(row, 5, narrative.comments.str().trimmed(), boxed + office::Look{.wrap = true});
            ++row;
        }
        // Leaves two empty rows before the next supplier.
        row += 2;
    }
    if (say)
        say("Tidying up...");
    sheet.fitColumns(1, 7);
    return sheet;
}

} // namespace borvantis::reports
