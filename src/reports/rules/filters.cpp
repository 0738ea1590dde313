#include "reports/rules/filters.h"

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
    return bound.isEmpty() || date <= bound;
}

bool onOrAfter(Date date, Date bound)
{
    return bound.isEmpty() || date >= bound;
}

} // namespace borvantis::reports
