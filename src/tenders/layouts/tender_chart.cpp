/*
 * Builds the tender chart as an office sheet, with one row per tender and a calendar of bars to
 * its right. tenderChart takes its window of days from today, writes the headings, then walks the
 * tenders supplier by supplier, filling rows and collecting one bar per row. The bars are drawn in
 * one go after the last group, when the chart's last row is known. Neighbouring tenders form a
 * group, so the caller must pass them already ordered by supplier.
 */
#include "tenders/layouts/tender_chart.h"

#include "common/dates.h"
#include "platform/office/day_chart.h"

namespace borvantis::tenders {
namespace {

using office::boxed;
using office::money;

void labels(office::TitledSheet& sheet)
{
    const QStringList headings{"Supplier", "Tender No.", "Bid Value", "Location", "Start Date",
                               "End Date", "Contact",    "Cost Code", "Workscope"};
    for (int column = 1; column <= chartLabelColumns; ++column)
        sheet.text(6, column, headings[column - 1], boxed);
}

/// One tender's row. Every particular is a text as typed, so a description beginning with "=" is never a formula.
void particulars(office::TitledSheet& sheet, int row, const ChartTender& tender, bool firstOfItsGroup)
{
    const Tenderer& tenderer = tender.tenderer;
    // The supplier stands on the first row of his group and the cell below stays boxed but empty.
    sheet.text(row, 1, firstOfItsGroup ? tenderer.supplier.trimmed() : QString(), boxed);
    sheet.text(row, 2, tender.tenderNo.trimmed(), boxed);
    sheet.number(row, 3, Decimal(tenderer.bidPrice), boxed + money);
    sheet.text(row, 4, tender.descrip.trimmed(), boxed);
    sheet.text(row, 5, dToL(tenderer.sentDt), boxed);
    sheet.text(row, 6, dToL(tenderer.reqdDt), boxed);
    sheet.text(row, 7, tenderer.contact.trimmed(), boxed);
    sheet.text(row, 8, tender.costCode.trimmed(), boxed);
    sheet.text(row, 9, tender.workscope.str().trimmed(), boxed);
}

} // namespace

office::TitledSheet tenderChart(const std::vector<ChartTender>& tenders, Date today)
{
    const ChartWindow window = ChartWindow::around(today);
    office::TitledSheet sheet("Sub-Contractor Tenders", "As at: " + dToL(today),
                              {.whole = {.align = office::Align::centre}});
    labels(sheet);
    office::DayChart chart{.column = chartFirstDay, .from = window.first, .to = window.end, .today = today};
    int row = office::TitledSheet::firstRow;
    for (auto group = tenders.begin(); group != tenders.end();) {
        // The group runs to the first tender of another supplier; a supplier who comes back later
        // in the list would get a second group and a second total.
        const auto groupEnd = std::find_if(group, tenders.end(), [&](const ChartTender& tender) {
            return tender.tenderer.supplier != group->tenderer.supplier;
        });
        Decimal total;
        for (auto tender = group; tender != groupEnd; ++tender, ++row) {
            particulars(sheet, row, *tender, tender == group);
            chart.bars.push_back({row, tender->tenderer.sentDt, tender->tenderer.reqdDt});
            total = total + Decimal(tender->tenderer.bidPrice);
        }
        // The inner loop leaves the row just past the group: tenders on rows 10 and 11 put the
        // total on 12, the chart's last row at 13 and the next group at 14.
        sheet.number(row, 3, total, boxed + money);
        chart.lastRow = row + 1;
        // A blank row between one subcontractor's total and the next one's tenders.
        row += 2;
        group = groupEnd;
    }
    drawDayChart(sheet, chart);
    // Columns 1 to 11 are fitted, the two empty ones included; the day columns from 12 on are left
    // out.
    sheet.fitColumns(1, chartFirstDay - 1);
    return sheet;
}

} // namespace borvantis::tenders
