/*
 * Sets up a test's workstation, either on a new database in its own temporary folder or on that of
 * another workstation. Opening fills the context with settings and project, and logging in then
 * puts the user there and, if need be, in the database.
 */
#include "support/common/workstation.h"

#include "common/forms/hooks.h"
#include "common/open_database.h"
#include "common/passwords.h"
#include "platform/forms/theme.h"
#include "tables/project.h"
#include "tables/users.h"

#include <mutex>

namespace borvantis::test {

Workstation::Workstation(const User& user)
{
    const QString folder = root_.filePath("DEMO/");
    createEmptyDatabase(folder);
    open(folder);
    // Must follow the opening, which sets the project that is copied here.
    add(db(), BVTPJ, {.projectNo = context.project.number, .projTitle = context.project.title});
    logIn(user);
}

Workstation::Workstation(const Workstation& other, const User& user)
{
    // The folder belongs to the other workstation's temporary directory, so that one must outlive
    // this.
    open(other.context.settings.dataLocation);
    logIn(user);
}

void Workstation::logIn(const User& user)
{
    context.user = user;
    context.user.signPword = digestPassword(password, DigestCost::cheap);
    // Every user's password is the same; a row that a test added without one is given it, since the signatory
    // prompt reads it from the row.
    if (const auto row = db()[BVTUSER].by(tags::BVTUSER1).find(user.nameRef)) {
        if (row->password.isBlank())
            change(db(), *row, [&](UserRecord& stored) { stored.password = context.user.signPword; });
        return;
    }
    add(db(), BVTUSER,
        {.nameRef = user.nameRef,
         .password = context.user.signPword,
         .superUser = user.superUser,
         .signatory = user.signatory,
         .accounts = user.accounts,
         .buySign = user.buySign,
         .smallOrder = user.smallOrder});
}

Places Workstation::makePlaces() const
{
    // Runs while the context is being initialised, so the temporary directory must be declared
    // before it.
    const auto made = [this](const QString& name) {
        QDir(root_.path()).mkdir(name);
        return root_.filePath(name + '/');
    };
    return {made("program"), made("workstation"), made("temp")};
}

void Workstation::open(const QString& folder)
{
    static std::once_flag themed;
    std::call_once(themed, applyTheme); // so that screenshots show what the user sees
    context.settings = defaultSettings(context.places);
    // Replaces the default location before the database is opened and the fields are connected.
    context.settings.dataLocation = folder;
    context.project = {.number = "DEMO", .title = "DEMO CONSTRUCTION LTD"};
    borvantis::openDatabase(context, folder);
    connectFields(context);
}

} // namespace borvantis::test
