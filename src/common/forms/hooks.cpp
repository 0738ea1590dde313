/*
 * Fills the context's hooks with closures that are called later, each time a field needs a date, a
 * calendar or a spelling check. All but the date hook hold the context by reference, so it must
 * outlive them.
 */
#include "common/forms/hooks.h"

#include "common/context.h"
#include "common/forms/calendar.h"
#include "platform/office/forms/spell_check.h"
#include "platform/office/spelling.h"
#include "tables/database.h"
#include "tables/project.h"

namespace borvantis {

void connectFields(Context& context)
{
    context.insertMode = context.settings.insertMode;
    context.dateOrderHook = [&context] { return context.project.dateOrder; };
    // today() runs once, here, and the closure keeps its result, so a run that passes midnight
    // goes on giving the starting day.
    context.todayHook = [startUpDate = context.today()] { return startUpDate; };
    context.calendarAvailableHook = [&context] { return context.database && context.db().has(BVTHOL.name()); };
    // Availability is asked again at each call, so a database opened later is noticed.
    context.calendarHook = [&context](Date start) {
        return context.calendarAvailableHook() ? calendar(context, start) : std::nullopt;
    };
    // One dictionary for the whole run: loading it takes a moment, and words added stay known.
    context.spellCheckHook = [&context, spelling = std::make_shared<office::Spelling>(context.places.docLocation)](
                                 const QString& text, const QString& caption) {
        return office::checkSpelling(context, *spelling, caption, text);
    };
}

} // namespace borvantis
