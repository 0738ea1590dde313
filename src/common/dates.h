#pragma once

// Calendar arithmetic and dates as text. An empty date stays empty.

#include "platform/values/clock.h"

namespace borvantis {

Date firstDay(Date date);
/// The first day of the date's own month, where the month before it ends.
Date prevMonth(Date date);
/// The first day of the following month, and of the previous one.
Date nextMonth(Date date);
Date lastMonth(Date date);
/// The Monday on or before the date, and the one a week earlier.
Date prevMonday(Date date);
Date lastMonday(Date date);

/// Quarters, half years and years go by the calendar, and a day that the month lacks runs on into the next.
Date addWeeks(Date date, int weeks);
/// Likewise; any other count is so many twelfths of 365 days, without the fraction.
Date addMonths(Date date, int months);
Date lessWeeks(Date date, int weeks);

/// An empty limit is no limit, and an empty date lies in every range.
bool betweenDates(Date date, Date from, Date to);
/// "26"
QString getFinYear(Date today);

/// "05 May 2011", padded to 17 characters, after "Thursday " if asked for.
QString dToL(Date date, const QString& whenEmpty = {}, bool withWeekday = false);
QString zDate(Date date, DateOrder order);
/// With a year of two digits.
QString dToCB(Date date, DateOrder order);
/// Reads "dd/mm/yyyy", whatever order the database uses.
Date bToD(const QString& text);

/// Tells a second click from a first, wherever the two fall.
class ClickTimer {
public:
    explicit ClickTimer(const Clock& clock) : clock_(clock) {}

    /// Notes a click; true if the one before was less than half a second ago.
    bool dblClick();

private:
    const Clock& clock_;
    std::optional<std::chrono::milliseconds> lastClick_;
};

} // namespace borvantis
