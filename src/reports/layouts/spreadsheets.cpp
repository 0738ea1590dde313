/*
 * Turns rows that are already selected into spreadsheet sheets: carded parties are written cell by
 * cell onto a titled, boxed sheet, while the status counts become a plain sheet of headings and
 * rows. Which rows appear, and in what order, is settled by the caller; the tables are read here
 * only to look up each party's name.
 */
#include "reports/layouts/spreadsheets.h"

#include "common/dates.h"
#include "common/lookups.h"

namespace borvantis::reports {

office::TitledSheet currentCardsSheet(const TableFolder& db, Card card, const std::vector<Stored<Narrative>>& rows,
                                      Date today, const std::function<void(const QString&)>& processing)
{
    using office::boxed;
    office::TitledSheet sheet(card == Card::red ? "Current 'Red Cards'" : "Current 'Yellow Cards'",
                              "As at: " + dToL(today));
    int row = office::TitledSheet::firstRow;
    for (const Narrative& narrative : rows) {
        // Anything but "S" is treated as a vendor, and this one test steers the progress text, the
        // name lookup and the label, so the three agree.
        const bool supplier = narrative.nType == "S";
        if (processing)
            processing(QString("Processing ") + (supplier ? "Supplier " : "Vendor ") + ": " +
                       narrative.supplier.trimmed() + "...");
        const QString name = supplier ? getSupplierDesc(db, narrative.supplier) : getVendorDesc(db, narrative.supplier);
        sheet.text(row, 1, (supplier ? "Supplier " : "Vendor ") + narrative.supplier.trimmed() + " - " + name, boxed);
        sheet.text(row, 2, narrative.raisedBy.trimmed(), boxed);
        sheet.text(row, 3, dToL(narrative.raisedDt) + " at " + narrative.raisedTm.str(), boxed);
        sheet.text(row, 4, narrative.nStatus.trimmed(), boxed);
        sheet.text(row, 5, narrative.comments.str().trimmed(), boxed);
        // Two empty rows keep each party apart.
        row += 3;
    }
    sheet.fitColumns(1, 7);
    return sheet;
}

office::Sheet qaStatusSheet(const std::vector<QaCount>& rows)
{
    // The counts are whole numbers, hence no decimal places.
    office::Sheet sheet{.headings = {"DESC", "STATCOUNT"}, .places = 0};
    for (const QaCount& count : rows)
        sheet.rows.push_back({count.desc, Decimal(count.count)});
    return sheet;
}

} // namespace borvantis::reports
