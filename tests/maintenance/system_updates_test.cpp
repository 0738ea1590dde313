/*
 * Checks who counts as logged in to a database and how the system updates form behaves, using
 * actual files in temporary folders. One test calls loggedInUsers directly on prepared files; the
 * others run systemUpdates under a Driver, click its buttons by caption, then look at messages,
 * settings in memory and files on disc. The form works on the context that the test holds, and the
 * clicks within a test build on each other, so their order matters.
 */
#include "common/settings.h"
#include "database/rules/logged_in.h"
#include "maintenance/forms/maintenance_forms.h"
#include "maintenance/rules/logged_in_users.h"
#include "platform/os/paths.h"

#include "support/common/workstation.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

using namespace maintenance;

TEST(LoggedInUsers, NamesTheHeldMarksAndClearsOnlyAbandonedOnes)
{
    const QTemporaryDir root;
    const QString data = root.filePath("DATA/");
    const QString users = data + "Users/";
    QDir().mkpath(users);
    // The handles keep both marks held; were one released before loggedInUsers runs, its name
    // would drop out of the list.
    const auto ann = database::markLoggedIn(data, "ann", false);
    const auto bob = database::markLoggedIn(data, "bob", false);
    ASSERT_TRUE(ann && bob);
    // Empty and held by nobody, so it counts as abandoned, whereas "notes" below has contents and
    // is expected in the list.
    os::replaceFile(users + "left_behind", "");
    os::replaceFile(users + "notes", "not a mark");
    os::replaceFile(users + ".hidden", "");
    os::replaceFile(root.filePath("elsewhere"), "");
    // The target is empty and unheld, so following the link would make it look abandoned.
    QFile::link(root.filePath("elsewhere"), users + "link");
    QDir().mkpath(users + "folder");

    // This call both answers and deletes, so the existence checks have to come after it.
    EXPECT_EQ(loggedInUsers(data), QStringList({"ann", "bob", "notes"}));
    EXPECT_FALSE(QFileInfo::exists(users + "left_behind"));
    // What is not a mark, or leads elsewhere, is left as it was.
    EXPECT_TRUE(QFileInfo::exists(users + ".hidden"));
    EXPECT_TRUE(QFileInfo(users + "link").isSymLink());
    EXPECT_TRUE(QFileInfo::exists(root.filePath("elsewhere")));
    EXPECT_TRUE(QFileInfo::exists(users + "folder"));

    // A "Users" that is a link is not looked into; a database without one has nobody in it.
    const QString other = root.filePath("OTHER/");
    QDir().mkpath(other);
    // Both marks behind this link are still held, so an empty answer shows that it was not
    // followed.
    QFile::link(users, other + "Users");
    EXPECT_EQ(loggedInUsers(other), QStringList());
    EXPECT_TRUE(QFileInfo::exists(users + "ann"));
    EXPECT_EQ(loggedInUsers(root.filePath("MISSING/")), QStringList());
}

TEST(SystemUpdates, ShowsWhoIsLoggedInToTheHighlightedDatabase)
{
    Workstation pc;
    const QString data = pc.context.settings.dataLocation;
    pc.context.database.reset(); // at the list of databases
    auto held = database::markLoggedIn(data, "ann", true);
    os::replaceFile(data + "Users/crashed", "");

    Driver user([&] { systemUpdates(pc.context, data); });
    user.click("Show Logged In Users");
    EXPECT_EQ(user.expectMessage("The Following users are Logged in:\nann\n"), "Active Users");
    EXPECT_FALSE(QFileInfo::exists(data + "Users/crashed"));
    // Releasing the handle ends the login, and the next click shows that without the form being
    // reopened.
    held.reset();
    user.click("Show Logged In Users");
    user.expectMessage("No Users are Logged in");
    user.click("Quit");
    user.expectFinished();

    // With no database highlighted, nothing happens.
    Driver none([&] { systemUpdates(pc.context, ""); });
    none.click("Show Logged In Users");
    none.click("Quit");
    none.expectFinished();
}

TEST(SystemUpdates, TheUpdateFolderIsChosenClearedAndKeptOnlyBySave)
{
    Workstation pc;
    const QTemporaryDir updates;
    pc.context.settings.updateLocation = "/srv/updates/";
    // Indexes start at nought, so value(11) is the twelfth line; it is empty if the file has fewer
    // lines.
    const auto line12 = [&] {
        return QString::fromLatin1(os::readFile(pc.context.places.iniFile())).split("\r\n").value(11);
    };

    Driver user([&] { systemUpdates(pc.context, pc.context.settings.dataLocation); });
    user.click("Location to Check for Updates");
    user.expectForm("Location to Check for System Updates");
    EXPECT_EQ(user.value("Location to Check for System Updates"), "/srv/updates/");
    user.clickBeside("Location to Check for System Updates");
    user.chooseFile(""); // cancelled: the field stays
    EXPECT_EQ(user.value("Location to Check for System Updates"), "/srv/updates/");
    user.click("Clear");
    EXPECT_EQ(user.value("Location to Check for System Updates"), "");
    user.click("Quit"); // keeps nothing
    EXPECT_EQ(pc.context.settings.updateLocation, "/srv/updates/");
    EXPECT_FALSE(QFileInfo::exists(pc.context.places.iniFile()));

    user.click("Location to Check for Updates");
    user.clickBeside("Location to Check for System Updates");
    user.chooseFile(updates.path());
    user.click("Save");
    // The folder is picked without a closing slash and kept with one: "/tmp/abc" becomes
    // "/tmp/abc/".
    EXPECT_EQ(pc.context.settings.updateLocation, updates.path() + '/');
    EXPECT_EQ(line12(), updates.path() + '/');

    user.click("Location to Check for Updates");
    user.click("Clear");
    user.click("Save");
    EXPECT_EQ(line12(), "");
    EXPECT_EQ(readIniFile(pc.context.places, pc.context.installation).updateLocation, "");

    // A settings file that cannot be written is reported, and the folder holds for this run.
    QFile::remove(pc.context.places.iniFile());
    // A folder in the file's place makes the write fail whatever the user's rights. The file has
    // to go first, as mkpath cannot replace it.
    QDir().mkpath(pc.context.places.iniFile());
    user.click("Location to Check for Updates");
    user.clickBeside("Location to Check for System Updates");
    user.chooseFile(updates.path());
    user.click("Save");
    user.expectMessage("Your changes hold until you leave Borvantis.");
    EXPECT_EQ(pc.context.settings.updateLocation, updates.path() + '/');

    // The page of changes lies under the update server's address.
    pc.context.installation.updateSite = "https://updates.example/";
    user.click("Show Modification History");
    EXPECT_EQ(pc.desktop.opened, QStringList({"https://updates.example/BorvantisModLog.html"}));
    user.click("Quit");
    user.expectFinished();
}

} // namespace
} // namespace borvantis::test
