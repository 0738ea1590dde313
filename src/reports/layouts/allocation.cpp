/*
 * Fills two sheets about the contracts let to suppliers: one with a row for each contract beside a
 * chart of days, and one with a row for each total of cost code and supplier. Both start from the
 * same centred book and tell their steps through `say`. In the first, a single row counter ties
 * the cells to the chart, as each bar is recorded with the row its contract was written in. The
 * chart is drawn after the rows, when its last row is known.
 */
#include "reports/layouts/allocation.h"

#include "common/dates.h"
#include "platform/office/day_chart.h"
#include "platform/print/table.h"
#include "reports/rules/allocation.h"

namespace borvantis::reports {
namespace {

using office::boxed;
using office::money;
using office::TitledSheet;

/// Seven columns of labels, then the days.
constexpr int firstDay = 8;
constexpr int headingRow = 6;

/// A chart reads best with every cell centred on its day.
TitledSheet allocationBook(const QString& title, Date today)
{
    return TitledSheet(title, "As at: " + dToL(today), {.whole = {.align = office::Align::centre}});
}

// An empty `say` is passed over here, so the sheets can tell each step without asking whether
// anyone listens.
void tell(const office::SheetProgress& say, const QString& text)
{
    if (say)
        say(text);
}

void headings(TitledSheet& sheet, const QStringList& headings)
{
    // Sheet columns count from 1 and the list from 0, so column 1 takes headings[0].
    for (int column = 1; column <= headings.size(); ++column)
        sheet.text(headingRow, column, headings[column - 1], boxed);
}

} // namespace

TitledSheet allocationSheet(const Filters& filters, Date today, const std::vector<Stored<Contract>>& contracts,
                            const office::SheetProgress& say)
{
    TitledSheet sheet = allocationBook("Supplier Allocation", today);
    tell(say, "Drawing Column Headers");
    tell(say, "Labeling Columns");
    headings(sheet, {"Supplier", "Order No.", "Value", "Location", "Start Date", "End Date", "Contact"});
    office::DayChart chart{.column = firstDay, .from = filters.from, .to = filters.to, .today = today};
    // The runs are taken from this sorted copy, so that a supplier's contracts stand together
    // under one name and one total.
    const std::vector<Stored<Contract>> ordered = bySupplierAndStart(contracts);
    int row = TitledSheet::firstRow;
    for (const auto run : print::runsOf(ordered, [](const Contract& contract) { return contract.supplier; })) {
        tell(say, office::processingLine(run.front().supplier.padded(), row, std::ssize(contracts)));
        Decimal total;
        const int groupRow = row;
        for (const Contract& contract : run) {
            // The supplier is named on the first row of its group alone.
            if (row == groupRow)
                sheet.text(row, 1, contract.supplier.trimmed(), boxed);
            sheet.text(row, 2, contract.code.trimmed(), boxed);
            sheet.number(row, 3, Decimal(contract.finValue), boxed + money);
            sheet.text(row, 4, contract.descrip.trimmed(), boxed);
            sheet.text(row, 5, dToL(contract.startDt), boxed);
            sheet.text(row, 6, dToL(contract.endDt), boxed);
            sheet.text(row, 7, contract.contact.trimmed(), boxed);
            chart.bars.push_back({row, contract.startDt, contract.endDt});
            total += Decimal(contract.finValue);
            ++row;
        }
        // The loop has already stepped past the last contract, so the total gets a row of its own.
        // Three contracts in rows 10 to 12 put it in row 13, and the next supplier starts in row
        // 15.
        sheet.number(row, 3, total, boxed + money);
        row += 2; // the total, and an empty row before the next supplier
    }
    chart.lastRow = row - 1;
    tell(say, "Tidying up...");
    office::drawDayChart(sheet, chart);
    // Only the seven label columns are fitted here; the columns from firstDay on belong to the
    // chart.
    sheet.fitColumns(1, firstDay - 1);
    return sheet;
}

TitledSheet allocationSummary(Date today, const std::vector<Stored<Contract>>& contracts,
                              const office::SheetProgress& say)
{
    TitledSheet sheet = allocationBook("Supplier Allocation Summary", today);
    tell(say, "Labeling Columns");
    headings(sheet, {"CostCode", "Supplier", "Value"});
    int row = TitledSheet::firstRow;
    // The adding up is done in allocationTotals(); this loop only writes one row for each result.
    for (const AllocationTotal& total : allocationTotals(contracts)) {
        tell(say, office::processingLine(total.supplier.padded(), row, std::ssize(contracts)));
        sheet.text(row, 1, total.costCode.trimmed(), boxed);
        sheet.text(row, 2, total.supplier.trimmed(), boxed);
        sheet.number(row, 3, total.value, boxed + money);
        ++row;
    }
    tell(say, "Tidying up...");
    sheet.fitColumns(1, 3);
    return sheet;
}

} // namespace borvantis::reports
