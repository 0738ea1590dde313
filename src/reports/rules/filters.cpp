/*
 * Holds the comparisons that the selections share; a blank filter or an empty bound lets
 * everything through.
 */
#include "reports/rules/filters.h"

#include "common/dates.h"

namespace borvantis::reports {

bool jobMatches(const Filters& filters, const Text<10>& projectNo)
{
    return filters.projectNo.isBlank() || projectNo == filters.projectNo;
}

bool partyMatches(const Filters& filters, const Text<10>& code)
{
    return filters.party.isBlank() || code == filters.party;
}

bool onOrBefore(Date date, Date bound)
{
    // The empty bound needs its own test: being earlier than every other date, it would otherwise
    // turn away every dated row.
    return bound.isEmpty() || date <= bound;
}

bool onOrAfter(Date date, Date bound)
{
    return bound.isEmpty() || date >= bound;
}

bool withinDates(const Filters& filters, Date date)
{
    return onOrAfter(date, filters.from) && onOrBefore(date, filters.to);
}

bool withinDatesOrUndated(const Filters& filters, Date date)
{
    return betweenDates(date, filters.from, filters.to);
}

} // namespace borvantis::reports
