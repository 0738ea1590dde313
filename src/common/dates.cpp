/*
 * Steps dates by days, months and years, tests ranges and turns dates to text and back. Month and
 * year steps go through firstDay(), so a day that the month lacks runs on into the next. Week and
 * month counts that make whole years go one year at a time, and other calendar periods in a single
 * step.
 */
#include "common/dates.h"

namespace borvantis {
namespace {

// 31 January and 3 months: 1 April plus 30 days is 1 May.
Date sameDayMonthsOn(Date date, int months)
{
    return firstDay(date).plusMonths(months).plusDays(date.day() - 1);
}

/// One at a time: once 29 February has run on to 1 March, it stays there.
Date yearsOn(Date date, int years)
{
    for (; years > 0; --years)
        date = sameDayMonthsOn(date, 12);
    return date;
}

} // namespace

Date firstDay(Date date)
{
    return {date.year(), date.month(), 1};
}

Date prevMonth(Date date)
{
    return firstDay(date);
}

Date nextMonth(Date date)
{
    return firstDay(date).plusMonths(1);
}

Date lastMonth(Date date)
{
    return firstDay(date).plusMonths(-1);
}

Date prevMonday(Date date)
{
    return date.plusDays(1 - date.dayOfWeek());
}

Date lastMonday(Date date)
{
    return lessWeeks(prevMonday(date), 1);
}

Date addWeeks(Date date, int weeks)
{
    // 52 weeks are a calendar year, 13 and 26 are 3 and 6 months; 39 are plainly 273 days.
    if (weeks >= 0 && weeks % 52 == 0)
        return yearsOn(date, weeks / 52);
    return weeks == 13 || weeks == 26 ? sameDayMonthsOn(date, weeks / 13 * 3) : date.plusDays(7LL * weeks);
}

Date addMonths(Date date, int months)
{
    if (months >= 0 && months % 12 == 0)
        return yearsOn(date, months / 12);
    // 1 month is 30 days and 9 are 273, as the division drops the fraction.
    return months == 3 || months == 6 ? sameDayMonthsOn(date, months) : date.plusDays(365LL * months / 12);
}

Date lessWeeks(Date date, int weeks)
{
    return date.plusDays(-7LL * weeks);
}

bool betweenDates(Date date, Date from, Date to)
{
    return date.isEmpty() || (from <= date && (to.isEmpty() || date <= to));
}

QString getFinYear(Date today)
{
    return today.toQDate().toString("yy");
}

QString dToL(Date date, const QString& whenEmpty, bool withWeekday)
{
    // The longest date, "30 September 2011", fills it; a longer `whenEmpty` is cut, and the
    // weekday comes on top.
    constexpr int width = 17;
    if (date.isEmpty())
        return whenEmpty.leftJustified(width, ' ', true);
    const QDate day = date.toQDate();
    return (withWeekday ? day.toString("dddd ") : QString()) + day.toString("dd MMMM yyyy").leftJustified(width);
}

QString zDate(Date date, DateOrder order)
{
    return date.toText(order);
}

QString dToCB(Date date, DateOrder order)
{
    return date.toText(order).remove(6, 2);
}

Date bToD(const QString& text)
{
    return {text.right(4).toInt(), text.mid(3, 2).toInt(), text.left(2).toInt()};
}

bool ClickTimer::dblClick()
{
    const auto now = clock_.elapsed();
    // Each click replaces the one before, so a third is measured from the second.
    const auto before = std::exchange(lastClick_, now);
    return before && now - *before < std::chrono::milliseconds(500);
}

} // namespace borvantis
