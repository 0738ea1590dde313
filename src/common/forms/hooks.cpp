#include "common/forms/hooks.h"

#include "common/context.h"
#include "common/forms/calendar.h"
#include "tables/database.h"
#include "tables/project.h"

namespace borvantis {

void connectFields(Context& context)
{
    context.insertMode = context.settings.insertMode;
    context.dateOrderHook = [&context] { return context.project.dateOrder; };
    context.todayHook = [startUpDate = context.today()] { return startUpDate; };
    context.calendarAvailableHook = [&context] { return context.database && context.db().has(BVTHOL.name()); };
    context.calendarHook = [&context](Date start) {
        return context.calendarAvailableHook() ? calendar(context, start) : std::nullopt;
    };
}

} // namespace borvantis
