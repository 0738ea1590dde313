/*
 * Puts up the standard warnings for failed copies, failed deletions and irregular exits, and saves
 * the settings without letting a failed write stop the caller.
 */
#include "common/forms/notices.h"

#include "common/context.h"
#include "platform/forms/kit.h"

namespace borvantis {

void copyErr(Context& context, const QString& source, const QString& destination)
{
    warn(context,
         "Problem Copying File - It may be In Use, or the Destination Path may be invalid:\nSOURCE [" + source +
             "]\nDESTINATION [" + destination + "]",
         "Error");
}

void delErr(Context& context)
{
    warn(context, "Problem Deleting File - It may be Read-Only", "Error");
}

bool chkExit(Context& context)
{
    warn(context, "Sorry, You Must Exit " + systemName + " 'Normally'", "Apology");
    return true;
}

void saveSettings(Context& context)
{
    try {
        updateIniFile(context.places, context.settings);
    } catch (const Failure& failure) {
        // std::exchange sets the flag and returns its old value in one step, so the second and
        // later failures pass silently.
        if (!std::exchange(context.settingsWarningGiven, true))
            warn(context, failure.text() + "\n\nYour changes hold until you leave " + systemName + ".");
    }
}

} // namespace borvantis
