#pragma once

// A day-by-day calendar across a titled sheet, and a bar on it for each thing that runs over some of its days: how
// the tenders due and the work let are seen at a glance, with today and the weekends marked.
//
// Rows 3 to 6 above the days carry the year, the month, the day of the month and the weekday's first two letters;
// each year and each month is outlined. A bar is turquoise on the days before today and blue from today on. On the
// day and weekday rows and on every bar's row, today has a red left edge and is light yellow where no bar covers it,
// and a Saturday or Sunday that no bar covers is rose. The days of the chart, from row 8 down, are laid with hairlines.

#include "platform/office/titled_sheet.h"

#include <vector>

namespace borvantis::office {

struct DayBar {
    int row;
    Date start; ///< empty: from the chart's first day
    Date end;   ///< inclusive
};

struct DayChart {
    int column; ///< that of the first day
    Date from;  ///< the first day
    Date to;    ///< the last day, inclusive
    Date today;
    /// The last row laid with hairlines, at least that of the last bar: rows without a bar, such as totals, are
    /// neither coloured nor marked.
    int lastRow;
    std::vector<DayBar> bars;
};

/// The column of a day of the chart.
int columnOf(const DayChart& chart, Date day);

/// Draws the headings and the bars. Call it after the cells of the rows are written, and before the columns beside
/// it are fitted.
void drawDayChart(TitledSheet& sheet, const DayChart& chart);

} // namespace borvantis::office
