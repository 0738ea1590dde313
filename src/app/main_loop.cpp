/*
 * Leads the user from the list of databases through login and project to the main menu. A step
 * that is declined leads back to the list, while closeAllForms ends the program. The settings'
 * dataLocation carries the chosen folder from step to step, and leaveDatabase clears the shared
 * state before the next round.
 */
#include "app/main_loop.h"

#include "app/menus.h"
#include "common/context.h"
#include "common/file_functions.h"
#include "common/forms/notices.h"
#include "database/rules/lock_file.h"
#include "platform/forms/form.h"
#include "platform/os/paths.h"
#include "platform/values/failure.h"

namespace borvantis {
namespace {

bool folderHolds(const Context& context, const QString& file)
{
    return myFile(os::pathIn(context.settings.dataLocation, file));
}

// Only the first missing control file is named in a warning. A missing BVTPM.DBF gives false
// without one.
bool hasControlFiles(Context& context)
{
    for (const auto& [file, kind] : {std::pair{"BVTUSER.DBF", "User"}, {"BVTPJ.DBF", "Project"}}) {
        if (!folderHolds(context, file)) {
            warn(context, QString("Unable to Access %1 Control File").arg(kind));
            return false;
        }
    }
    if (folderHolds(context, "BVTPM.DBF"))
        return true;
    // Nobody enters such a database, and the last user is not offered to the next one either.
    context.settings.userName.clear();
    return false;
}

/// A folder that cannot be made is reported by the form that needs it.
void makeWorkingFolders(const Context& context)
{
    QFile::remove(context.places.whereAmI + "PKZIP25.EXE");
    QDir().mkpath(context.places.defaultsFolder());
    QDir().mkpath(context.places.docLocation);
    // Viewing creates nothing in the data folder; the folders above belong to the workstation's
    // places.
    if (context.viewOnly)
        return;
    for (const char* name : {"TEMPLATES", "Attachments", "AcrobatFiles"}) {
        try {
            os::makeRealFolder(os::pathIn(context.settings.dataLocation, name));
        } catch (const Failure&) {
            // reported by the form that needs it
        }
    }
}

bool logIn(Context& context, const Entrance& entrance)
{
    // The order matters: nothing is opened before the control files are known to exist.
    if (!hasControlFiles(context) || !entrance.openForLogin(context))
        return false;
    const bool loggedIn = entrance.security(context);
    // A refused login empties the name but does not save it here.
    context.settings.userName = loggedIn ? context.user.nameRef.padded() : QString();
    if (loggedIn)
        saveSettings(context);
    return loggedIn;
}

void enterChosenDatabase(Context& context, const Entrance& entrance)
{
    const QString folder = context.settings.dataLocation;
    // Tested before anything in the folder is created or opened.
    if (database::isLocked(folder)) {
        showMessage(context, {"System Is Locked - Try Later", folder + database::lockFileName + " exists",
                              MessageIcon::none, Answers::okCancel});
        closeAllForms(context);
        return;
    }
    if (!folderHolds(context, systemName + ".DBC") && !entrance.makeDatabase(context))
        return;

    context.settings.basePath = myPathAbove(folder);
    // The update needs a logged-in user, so it is skipped when logIn fails.
    if (!logIn(context, entrance) || !entrance.updateStru(context))
        return;

    makeWorkingFolders(context);
    if (entrance.menuProj(context))
        menuMain(context);
    else
        closeAllForms(context);
}

void leaveDatabase(Context& context)
{
    context.database.reset();
    context.settings.dataLocation = "MULTIPLE";
    context.project.number = {};
    context.user = {};
    context.viewOnly = false;
}

} // namespace

void mainLoop(Context& context, const Entrance& entrance)
{
    // `ending` is tested first, or the list would appear once more on the way out.
    while (!context.ending && entrance.pickData(context)) {
        // Saved while dataLocation still names the chosen folder; leaveDatabase replaces it with
        // "MULTIPLE".
        saveSettings(context);
        try {
            enterChosenDatabase(context, entrance);
        } catch (const Failure& failure) {
            // A Failure costs only this round, and the state is still cleared below. Other
            // exceptions pass on to main.
            warn(context, failure.text());
        }
        leaveDatabase(context);
    }
}

} // namespace borvantis
