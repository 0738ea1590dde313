/*
 * Offers a menu of update tasks and the dialogue that sets the folder in which updates are looked
 * for. Each menu button calls a function that does its task while the menu stays open. The update
 * folder is edited as a copy and reaches the settings only on Save. The list of users is read from
 * the database folder that systemUpdates is given, and the history page is found from the
 * installation's addresses.
 */
#include "common/context.h"
#include "common/forms/documents.h"
#include "common/forms/notices.h"
#include "maintenance/forms/maintenance_forms.h"
#include "maintenance/rules/logged_in_users.h"
#include "platform/forms/kit.h"

#include <QDir>

namespace borvantis::maintenance {
namespace {

// Closes a path with "/", so "D:/Updates" becomes "D:/Updates/" and one already closed is
// unchanged. An empty path stays empty: a "/" alone would name the root.
QString asFolder(const QString& path)
{
    return path.isEmpty() || path.endsWith('/') ? path : path + '/';
}

class CheckUpdateLocation : public Form {
public:
    explicit CheckUpdateLocation(Context& context)
        : Form(context, "CheckUpdateLocation", "Location to Check for System Updates"),
          context_(context),
          location_(context.settings.updateLocation)
    {
        locationField_.searchedBy([this] { choose(); }, "Choose the update folder").keepButtonsEnabled();
        layOut(Column{Item{"Location to Check for System Updates", headingText}, message_, Fields{locationField_},
                      Buttons{save_, clear_, Stretch{}, quit_}});
        onActiveAgain([this] { message_.setText(""); });
        save_.focus();
    }

private:
    void choose()
    {
        // A folder that has gone is not offered as the starting point. With location_ empty, start
        // is empty whichever way the test goes.
        const QString start = QDir(location_).exists() ? location_ : QString();
        // Leaving the chooser keeps the earlier location. Blanks are trimmed before the slash is
        // added, or "D:/Updates " would end as "D:/Updates /".
        if (const auto chosen = chooseFolder(desk(), {.title = "Location to Check for System Updates", .start = start}))
            location_ = asFolder(chosen->trimmed());
    }

    void save()
    {
        // An empty location is stored as well; that is how Clear followed by Save removes the
        // setting.
        context_.settings.updateLocation = location_;
        saveSettings(context_);
        accept();
    }

    Context& context_;
    // The working copy, dropped if the form is left without Save. It has to be declared before
    // locationField_, which is built from it.
    QString location_;

    Label message_{"", redText, "Message"};
    TextField locationField_{"Location to Check for System Updates", location_, readOnly, 60};
    QuitButton quit_;
    // Empties only the working copy; the stored location stands until Save.
    Button clear_{"Clear", [this] { location_.clear(); }, {.key = 'C'}};
    SaveButton save_{"Save", [this] { save(); }, 'S'};
};

void showLoggedInUsers(Context& context, const QString& databaseFolder)
{
    // A blank folder shows nothing at all, since the message that nobody is logged in would claim
    // something that had not been looked up.
    if (databaseFolder.trimmed().isEmpty())
        return;
    const QStringList users = loggedInUsers(databaseFolder.trimmed());
    if (users.isEmpty())
        showMessage(context, {"No Users are Logged in", {}, MessageIcon::none});
    else
        showMessage(context, {"The Following users are Logged in:\n" + users.join('\n') + '\n', "Active Users"});
}

class SystemUpdates : public Form {
public:
    SystemUpdates(Context& context, const QString& databaseFolder)
        : Form(context, "SystemUpdates", "System Updates"), context_(context), databaseFolder_(databaseFolder)
    {
        layOut(Column{location_, online_, history_, users_, Buttons{quit_}});
    }

private:
    Context& context_;
    // Kept for the users_ button, which reads the list afresh at each press.
    QString databaseFolder_;

    Button location_{"Location to Check for Updates",
                     [this] { checkUpdateLocation(context_); },
                     {.key = 'L', .icon = "folder", .large = true}};
    Button online_{"Check On-line for Updates", [this] { onlineUpdate(context_); }, {.icon = "web", .large = true}};
    Button history_{"Show Modification History",
                    [this] { showModificationHistory(context_); },
                    {.icon = "document", .large = true}};
    Button users_{"Show Logged In Users",
                  [this] { showLoggedInUsers(context_, databaseFolder_); },
                  {.key = 'U', .icon = "users", .large = true}};
    QuitButton quit_;
};

} // namespace

void checkUpdateLocation(Context& context)
{
    CheckUpdateLocation(context).run();
}

void showModificationHistory(Context& context)
{
    // The page of changes lies with the updates; a site that names only the maker's address keeps it there.
    const QString site =
        context.installation.updateSite.isEmpty() ? context.installation.makerSite : context.installation.updateSite;
    // True only when both addresses are empty, since the maker's has already stood in for a
    // missing update address.
    if (site.isEmpty()) {
        warn(context, "The address of the update server has not been set in " + context.places.installationFile());
        return;
    }
    // The page name is joined straight on, so the configured address must bring its own closing
    // "/".
    browser(context, site + "BorvantisModLog.html", {.testFile = false});
}

// The folder serves only the list of logged-in users; with a blank one that button does nothing.
void systemUpdates(Context& context, const QString& databaseFolder)
{
    SystemUpdates(context, databaseFolder).run();
}

} // namespace borvantis::maintenance
