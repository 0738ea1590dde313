#pragma once

#include "platform/values/date.h"

#include <optional>

namespace borvantis {

struct Context;

enum class DaysOff { refused, allowed };

/// Shows the month of a date, or this month if it is empty, and gives the day chosen; nothing if the user quits.
/// A right click makes a day a holiday of the open database, or a working day again, whichever way the form closes.
std::optional<Date> calendar(Context& context, Date start, DaysOff daysOff = DaysOff::refused);

struct DateRange {
    Date from;
    Date to;
};

/// Asks for two dates. Either may be empty or a day off, and they may come in any order.
std::optional<DateRange> selDates(Context& context, const DateRange& proposed);

} // namespace borvantis
