#include "common/working_days.h"

#include "common/project.h"
#include "platform/store/store.h"
#include "tables/parameters.h"
#include "tables/project.h"

namespace borvantis {
namespace {

constexpr std::array weekdays{"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};

} // namespace

bool WorkingDays::isWeekdayOff(Date date) const
{
    return !date.isEmpty() && inhibitDays_.contains(weekdays[static_cast<std::size_t>(date.dayOfWeek() - 1)]);
}

bool WorkingDays::isHoliday(Date date) const
{
    return !date.isEmpty() && db_[BVTHOL].by(tags::BVTHOL).contains(date);
}

Date WorkingDays::getDate(Date date, int days) const
{
    if (days <= 0)
        return date;
    if (!inhibitHols_)
        return date.plusDays(days);
    if (std::ranges::all_of(weekdays, [this](const char* day) { return inhibitDays_.contains(day); }))
        return {};
    while (days > 0 && !date.isEmpty()) {
        date = date.plusDays(1);
        days -= isDayOff(date) ? 0 : 1;
    }
    return date;
}

int WorkingDays::workDays(Date first, Date second) const
{
    if (first.isEmpty() || second.isEmpty())
        return 0;
    int count = 0;
    for (Date day = std::min(first, second); day < std::max(first, second); day = day.plusDays(1))
        count += isDayOff(day) ? 0 : 1;
    return count;
}

QString WorkingDays::lateDays(int allowed, Date received, Date issued, Date today) const
{
    const Date sent = issued.isEmpty() ? today : issued;
    const Date due = getDate(received, allowed);
    return sent > due ? QString::number(workDays(sent, due)).rightJustified(3) + " Days" : QString();
}

void toggle(TableFolder& db, Date date)
{
    Transaction transaction(db, BVTHOL);
    const auto holidays = db[BVTHOL].by(tags::BVTHOL);
    if (auto holiday = holidays.find(date)) {
        holiday->hDate = {};
        transaction.update(*holiday);
    } else if (auto free = holidays.find(Date())) {
        free->hDate = date;
        transaction.update(*free);
    } else {
        transaction.append(BVTHOL, {date});
    }
    transaction.commit();
}

QString inhibitDaysOf(const TableFolder& db, const QString& fixDays)
{
    if (!fixDays.trimmed().isEmpty())
        return fixDays;
    const Text<30> stored = getDescByRef(db, parameter::daysAndFolders);
    return stored.isBlank() ? usualDaysOff : stored.str();
}

} // namespace borvantis
