/*
 * Assembles a working context over a firm's database: temporary folders and default settings
 * first, then the opened database, from which the project and user are loaded.
 */
#include "sitting/sitting.h"

#include "app/destinations.h"
#include "common/forms/hooks.h"
#include "common/open_database.h"
#include "common/settings.h"
#include "database/rules/project_record.h"
#include "users/rules/users.h"

#include <QDir>

namespace borvantis::tools {

// Members initialise in declaration order: root_ comes first, so makePlaces can use it, and
// context last, after the clock and fakes it is given.
Sitting::Sitting(const sample::Firm& firm, os::FileSystem& files)
    : firm(firm), context{{clock, files, desktop, printers, mailer, wordProcessor, programs, http}, makePlaces()}
{
    context.settings = defaultSettings(context.places);
    // Must follow the defaults, whose assignment would overwrite it.
    context.settings.dataLocation = firm.database;
    openDatabase(context, firm.database);
    context.project = database::loadProject(context.db(), {});
    // A careless user at the keys may have reset ADMIN's password; the rights are what count here.
    context.user = users::logIn(context.db(), "ADMIN", firm.logins.front().password).value_or(User{.nameRef = "ADMIN"});
    // Also covers the fallback user, built with only a nameRef.
    users::refreshRights(context.db(), context.user);
    connectFields(context);
    fillDestinations(context.destinations);
}

// The three folders sit under root_, which removes them when the Sitting is destroyed.
Places Sitting::makePlaces() const
{
    const auto made = [this](const QString& name) {
        QDir(root_.path()).mkdir(name);
        return root_.filePath(name + '/');
    };
    return {made("program"), made("workstation"), made("temp")};
}

} // namespace borvantis::tools
