#pragma once

#include "platform/values/date.h"

namespace borvantis {

class TableFolder;

/// A database's days off: its non-working weekdays and its holidays, which are read afresh at every question.
class WorkingDays {
public:
    /// `inhibitDays` is as "SAT,SUN,". Without `inhibitHols` holidays are working days, and getDate() counts every day.
    WorkingDays(const TableFolder& db, QString inhibitDays, bool inhibitHols = true)
        : db_(db), inhibitDays_(std::move(inhibitDays)), inhibitHols_(inhibitHols)
    {}

    bool isWeekdayOff(Date date) const;
    bool isHoliday(Date date) const;
    bool isDayOff(Date date) const { return isWeekdayOff(date) || (inhibitHols_ && isHoliday(date)); }

    /// So many working days after the date; empty if no weekday is worked.
    Date getDate(Date date, int days) const;
    /// From the earlier date up to, but without, the later one; 0 if either is empty.
    int workDays(Date first, Date second) const;
    /// "  2 Days" if it was issued after the days allowed, else empty. What is not yet issued is late as of today.
    QString lateDays(int allowed, Date received, Date issued, Date today) const;

private:
    const TableFolder& db_;
    QString inhibitDays_;
    bool inhibitHols_;
};

/// Makes a holiday of a working day, or the other way round. Rows are never deleted: one that is emptied is used again.
void toggle(TableFolder& db, Date date);

/// The weekdays off that are in force: the command line's, else the database's, else the weekend.
QString inhibitDaysOf(const TableFolder& db, const QString& fixDays);

} // namespace borvantis
