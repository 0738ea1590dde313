#include "platform/office/day_chart.h"

#include <QLocale>

namespace borvantis::office {
namespace {

constexpr int yearRow = 3;
constexpr int monthRow = 4;
constexpr int dayRow = 5;
constexpr int weekdayRow = 6;
/// A year or a month that begins so near the end has no room for its name, which would run off the chart.
constexpr int unnamedAtTheEnd = 5;

const Edge todayEdge{Line::thin, Colour::red};

bool isWeekend(Date day)
{
    return day.dayOfWeek() >= 6;
}

/// What marks a day that no bar covers.
Look markOf(Date day, Date today)
{
    if (day == today)
        return {.fill = Colour::lightYellow, .left = todayEdge};
    if (isWeekend(day))
        return {.fill = Colour::rose};
    return {};
}

Look barOf(Date day, Date today)
{
    if (day == today)
        return {.fill = Colour::blue, .left = todayEdge};
    return {.fill = day < today ? Colour::turquoise : Colour::blue};
}

bool covers(const DayBar& bar, Date day)
{
    return (bar.start.isEmpty() || day >= bar.start) && day <= bar.end;
}

/// The runs of days that share a year, or a month, each as its first and last column.
template <class Same>
std::vector<std::pair<int, int>> runsOf(const DayChart& chart, Same same)
{
    std::vector<std::pair<int, int>> runs;
    for (Date day = chart.from; day <= chart.to; day = day.plusDays(1)) {
        const int column = columnOf(chart, day);
        if (day == chart.from || !same(day, day.plusDays(-1)))
            runs.push_back({column, column});
        runs.back().second = column;
    }
    return runs;
}

void headings(TitledSheet& sheet, const DayChart& chart)
{
    const int last = columnOf(chart, chart.to);
    const auto named = [&](Date day) { return columnOf(chart, day) <= last - unnamedAtTheEnd; };
    const auto sameYear = [](Date a, Date b) { return a.year() == b.year(); };
    const auto sameMonth = [&](Date a, Date b) { return sameYear(a, b) && a.month() == b.month(); };
    for (const auto& [first, end] : runsOf(chart, sameYear)) {
        const Date day = chart.from.plusDays(first - chart.column);
        // The year runs on over the cell beside it; a year of one day would run into the next year's cell.
        if (end > first)
            sheet.merge({yearRow, first, yearRow, first + 1});
        if (named(day))
            sheet.number(yearRow, first, day.year());
        sheet.style(Range::cell(yearRow, first), {.align = Align::general});
        sheet.outline({yearRow, first, yearRow, end});
    }
    for (const auto& [first, end] : runsOf(chart, sameMonth)) {
        const Date day = chart.from.plusDays(first - chart.column);
        if (named(day))
            sheet.text(monthRow, first, QLocale::c().monthName(day.month()));
        sheet.style(Range::cell(monthRow, first), {.align = Align::general});
        sheet.outline({monthRow, first, monthRow, end});
    }
    sheet.outline({yearRow, chart.column, yearRow, last});
    sheet.outline({monthRow, chart.column, monthRow, last});
    for (Date day = chart.from; day <= chart.to; day = day.plusDays(1)) {
        const int column = columnOf(chart, day);
        sheet.number(dayRow, column, day.day(), markOf(day, chart.today) + boxed);
        sheet.text(weekdayRow, column, QLocale::c().dayName(day.dayOfWeek()).left(2), markOf(day, chart.today) + boxed);
    }
}

void bars(TitledSheet& sheet, const DayChart& chart)
{
    for (const DayBar& bar : chart.bars) {
        for (Date day = chart.from; day <= chart.to; day = day.plusDays(1))
            sheet.style(Range::cell(bar.row, columnOf(chart, day)),
                        covers(bar, day) ? barOf(day, chart.today) : markOf(day, chart.today));
    }
}

/// The day before today shares its edge with today's: it is drawn red from both sides, so that the grid laid after
/// does not hide it.
void edgeBeforeToday(TitledSheet& sheet, const DayChart& chart)
{
    if (chart.today <= chart.from || chart.today > chart.to)
        return;
    const int before = columnOf(chart, chart.today) - 1;
    for (const int row : {dayRow, weekdayRow})
        sheet.style(Range::cell(row, before), {.right = todayEdge});
    for (const DayBar& bar : chart.bars)
        sheet.style(Range::cell(bar.row, before), {.right = todayEdge});
}

} // namespace

int columnOf(const DayChart& chart, Date day)
{
    return chart.column + (day.julianDay() - chart.from.julianDay());
}

void drawDayChart(TitledSheet& sheet, const DayChart& chart)
{
    headings(sheet, chart);
    bars(sheet, chart);
    edgeBeforeToday(sheet, chart);
    const Edge hair{Line::hair};
    if (chart.lastRow >= TitledSheet::firstRow)
        sheet.underlay({TitledSheet::firstRow, chart.column, chart.lastRow, columnOf(chart, chart.to)},
                       {.left = hair, .upper = hair, .right = hair, .lower = hair});
}

} // namespace borvantis::office
