/*
 * Works the form that picks a database as a user would, through a Driver that finds boxes and
 * buttons by their captions. The cases then compare what the form shows with the list kept in
 * docLocation and with the settings left in the context. Entries and settings such as lastProject
 * are put in place before the Driver starts the form, because they decide what it opens on.
 * Results come back through two fields of the fixture: picked, set when pickData returns, and
 * updatesFor, set by the callback for system updates.
 */
#include "database/forms/pick_data.h"
#include "database/rules/database_list.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "tables/project.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

using namespace database;

class DatabaseListForm : public testing::Test {
protected:
    DatabaseListForm() { pc.context.settings.basePath = base; }

    // Opens the list anew on each call, so a check sees what has been stored and not what the form
    // holds in memory.
    DatabaseList list() { return {os::unsyncedFileSystem(), pc.context.places.docLocation}; }
    // save takes the row as it was and the row as it shall be. Filling the placeholder is thus how
    // an entry is added, and the next placeholder call in the loop has to supply a fresh row.
    void addEntries(const std::vector<ListEntry>& entries)
    {
        auto folder = list();
        for (const ListEntry& entry : entries)
            folder.save({folder.placeholder(), entry});
    }
    // The closure writes to the fixture's fields, so a Driver running it must not outlive the
    // fixture. picked keeps its old value until the form has closed.
    std::function<void()> pick()
    {
        return [this] { picked = pickData(pc.context, [this](Context&, const QString& path) { updatesFor = path; }); };
    }

    Workstation pc;
    QTemporaryDir root;
    // Must stay below root, since members are initialised in the order they are declared. The
    // closing separator lets the cases append folder names directly.
    QString base = root.filePath("data/");
    bool picked = false;
    QString updatesFor;
};

TEST_F(DatabaseListForm, AnEntryByHandMustBeNamedAndItsPathEndsInASeparator)
{
    Driver user(pick());
    user.click("Edit");
    user.type("Description", "NOWHERE");
    user.click("Save");
    EXPECT_TRUE(list().entries().isEmpty()) << "with no entry there is nothing to save";

    // Two rounds, by mouse and by keyboard, go through the same steps. Both leave the new row
    // under its stock description, which is why the grid afterwards shows that description once
    // and not twice.
    for (int time = 0; time < 2; ++time) {
        user.click("Add");
        user.click("2. Specify Details On Database List (normally for Existing Databases)");
        if (time == 0)
            user.click("Take Me Back and Let Me Look for The Database");
        else
            user.press(QKeyCombination(Qt::AltModifier, Qt::Key_T)); // the key follows the way chosen
        EXPECT_EQ(user.value("Description"), newDatabase);
        user.click("Abandon Changes");
        user.expectMessage("You must change the project description to something more meaningful.");
        user.click("Save");
        user.expectMessage("You must change the description to something more meaningful!");
        // With a description of its own the row may be abandoned, but the typed text is dropped
        // and the stored one comes back.
        user.type("Description", "site office");
        user.click("Abandon Changes");
        EXPECT_EQ(user.value("Description"), newDatabase) << "the stored description is shown again";
    }
    EXPECT_EQ(GridSteps(user).column("Description"), QStringList{newDatabase}) << "the placeholder is used again";

    user.click("Edit");
    user.type("Description", "site office");
    // The folder has to exist before it can be chosen. Chosen or filled in, a path without a
    // closing separator is given one.
    QDir().mkpath(base + "picked");
    user.clickBeside("Data Path");
    user.chooseFile(base + "picked");
    EXPECT_EQ(user.value("Data Path"), base + "picked/");
    user.fill("Data Path", base + "site");
    EXPECT_EQ(user.value("Data Path"), base + "site/");
    // The drive letter is in lower case here, and the refusal must come all the same.
    user.type("Data Path", "a:\\site");
    user.click("Save");
    EXPECT_THAT(user.expectMessage("will not allow a Database to be created on either an A: or B: drive"), "Problem");
    user.type("Data Path", base + "site/");
    user.click("Save");
    EXPECT_TRUE(user.isEnabled("Select Database"));
    // The description was typed in small letters and is stored in capitals. Both fields are
    // trimmed so that padding does not matter.
    const auto stored = list().entries().first().value();
    EXPECT_EQ(std::pair(stored.desc.trimmed(), stored.path.trimmed()),
              std::pair(QString("SITE OFFICE"), base + "site/"));

    user.click("Select Database");
    user.expectFinished();
    EXPECT_TRUE(picked);
    EXPECT_TRUE(QDir(base + "site").exists()) << "the folder is made on selection";
    EXPECT_EQ(pc.context.settings.dataLocation, base + "site/");
    // The name is remembered padded with blanks to 60 characters: 11 for SITE OFFICE and 49
    // blanks.
    EXPECT_EQ(pc.context.settings.lastProject, QString("SITE OFFICE").leftJustified(60));
}

TEST_F(DatabaseListForm, AForgottenEntryLeavesNothingChosenAndDeletingMovesBack)
{
    addEntries({{"ALPHA", base + "a/"}, {"BETA", base + "b/"}, {"GAMMA", base + "c/"}});
    // No entry has this description, so the form opens with no current row and nothing to select.
    pc.context.settings.lastProject = "GONE";
    Driver user(pick());
    EXPECT_EQ(user.value("Description"), "");
    EXPECT_FALSE(user.isEnabled("Select Database"));

    GridSteps grid(user);
    grid.select("GAMMA");
    EXPECT_EQ(user.value("Data Path"), base + "c/");
    user.click("Delete");
    user.expectMessage("Are You Sure", "Yes");
    // GAMMA was the last row, so the row before it becomes the current one.
    EXPECT_EQ(user.value("Description"), "BETA");
    EXPECT_EQ(grid.column("Description"), QStringList({"ALPHA", "BETA"}));

    user.click("System Updates");
    EXPECT_EQ(updatesFor, base + "b/");
    addEntries({{"BETA AS THE OFFICE NAMES IT", "S:\\b\\"}});
    pc.context.installation.mounts = {{"S:", base}};
    user.click("Find");
    user.type("Description", "office");
    user.click("Search From First Project");
    user.click("System Updates");
    EXPECT_EQ(updatesFor, base + "b/");
    user.click("Edit");
    user.type("Data Path", base + "elsewhere/");
    user.click("System Updates");
    EXPECT_EQ(updatesFor, base + "b/") << "the entry as it is stored";
    user.click("Abandon Changes");
    // Takes the extra entry out again through a list of its own, which leaves ALPHA and BETA for
    // the count at the end.
    list().remove(list().entries().find("BETA AS THE OFFICE NAMES IT").value());
    user.press(Qt::Key_Escape);
    user.expectMessage("Exit Borvantis", "Yes");
    user.expectFinished();
    EXPECT_FALSE(picked);
    EXPECT_EQ(pc.context.settings.dataLocation, "");
    EXPECT_EQ(list().entries().count(), 2U) << "the deleted entry is gone for good";

    Driver again(pick());
    EXPECT_EQ(again.value("Description"), "");
    GridSteps(again).doubleClick();
    again.expectFinished();
    EXPECT_EQ(pc.context.settings.dataLocation, base + "a/") << "a double click chooses the row, current or not";
}

TEST_F(DatabaseListForm, AFolderThatCannotBeMadeIsReported)
{
    // A plain file stands where a folder is needed, so the folder below it cannot be made whatever
    // rights the user running this has.
    const QString file = root.filePath("plain");
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    addEntries({{"BLOCKED", file + "/below/"}});
    pc.context.settings.lastProject = "BLOCKED";
    Driver user(pick());
    user.click("Select Database");
    EXPECT_EQ(user.expectMessage("System Problem - Unable to Access/Create Folder"), "Error");
    user.expectForm("Pick Database");
    user.abandon();

    // Now the list itself has nowhere to live. The form reports this and ends without a further
    // click, and pickData returns false.
    pc.context.places.docLocation = file + "/workstation/";
    Driver again(pick());
    EXPECT_EQ(again.expectMessage("Unable to use the default location for creating list of Query Registers."),
              "Folder : " + file + "/workstation/ Does not exist.");
    again.expectFinished();
    EXPECT_FALSE(picked);
}

TEST_F(DatabaseListForm, FindsByStartEndOrContentsAndSaysWhenNoneIsLeft)
{
    addEntries({{"ALPHA ONE", base + "a/"}, {"BETA ONE", base + "b/"}, {"GAMMA", base + "c/"}});
    Driver user(pick());
    user.click("Find");
    user.expectForm("Find Project");
    // Blanks around the text are ignored and case does not count, so this finds ALPHA ONE.
    user.type("Description", " one ");
    user.click("Search From First Project");
    EXPECT_EQ(user.value("Description"), "ALPHA ONE");

    user.click("Find");
    user.type("Description", "one");
    // The search begins after the current row: from ALPHA ONE it reaches BETA ONE, and from there
    // the same text finds nothing more.
    user.click("Search From Current Project");
    EXPECT_EQ(user.value("Description"), "BETA ONE");

    user.click("Find");
    user.type("Description", "one");
    user.click("Search From Current Project");
    EXPECT_EQ(user.expectMessage("Cannot Locate Any Projects"), "Error");
    // The search form stays open after a failed search, so the next attempt needs no click on
    // Find.
    user.click("Starts");
    user.type("Description", "g");
    user.click("Search From First Project");
    EXPECT_EQ(user.value("Description"), "GAMMA");

    user.click("Find");
    user.type("Description", "");
    user.click("Search From Current Project");
    user.expectMessage("Cannot Locate Any Projects"); // nothing after the last
    user.click("Ends");
    // ALPHA ONE contains this text but does not end in it, so the search must fail.
    user.type("Description", "ALPHA");
    user.click("Search From First Project");
    user.expectMessage("Cannot Locate Any Projects");
    user.abandon();
}

TEST_F(DatabaseListForm, ANewDatabaseNeedsAnAbbreviationThatIsFitForAFolder)
{
    addEntries({{"MAIN", base + "MAIN/"}});
    Driver user(pick());
    user.click("Add");
    // Nothing usable is left of these characters, so the path stays at the base and creation is
    // refused.
    user.fill("Database Number or Abbreviation", ". .");
    EXPECT_EQ(user.value("Data Path"), base);
    user.click("Ok Create Me a New Database");
    EXPECT_EQ(user.expectMessage("You Must Specify a Unique Database Abbreviation"), "Error");
    // The two dots and the slash become underscores and the letter a capital, giving ___X.
    user.fill("Database Number or Abbreviation", "../x");
    EXPECT_EQ(user.value("Data Path"), base + "___X/") << "one folder below the base, never above it";
    user.type("Database Title or Description", "MAIN");
    user.click("Ok Create Me a New Database");
    user.expectMessage("A Database with this Description Already Exists");
    // In capitals this is the folder MAIN, which the list has already. The title is changed as
    // well, so that the refusal comes from the path and not from the description.
    user.fill("Database Number or Abbreviation", "main");
    user.type("Database Title or Description", "MAIN TWO");
    user.click("Ok Create Me a New Database");
    user.expectMessage("An Entry For This Database Already Exists");
    user.press(Qt::Key_Escape);
    user.expectForm("Pick Database");
    EXPECT_EQ(list().entries().count(), 1U);
    user.abandon();
}

TEST_F(DatabaseListForm, AScanAddsTheDatabasesBelowAFolderOnce)
{
    for (const char* name : {"one", "two", "three.old"})
        createEmptyDatabase(base + name);
    Database one = openDatabase(base + "one");
    add(one, BVTPJ, {.projectNo = "1", .projTitle = "Harbour Estates"});
    QDir().mkpath(base + "empty");

    Driver user(pick());
    // The second round scans the same folders: the two databases added before are now counted as
    // already listed, and the grid must not grow.
    for (const QString summary : {"Located :3 'Real' Possibilities.\nADDED :2 Database(s) to the list.\n"
                                  "0 Database(s) were found, but already existed in the list.\n"
                                  "1 Folder(s) without any data to add.",
                                  "Located :3 'Real' Possibilities.\nADDED :0 Database(s) to the list.\n"
                                  "2 Database(s) were found, but already existed in the list.\n"
                                  "1 Folder(s) without any data to add."}) {
        user.click("Add");
        user.click("3. Add All Databases below specified Data Path");
        // The path is given without its closing separator, which the scan has to accept.
        user.type("Data Path", base.chopped(1));
        user.click("Start looking for databases");
        EXPECT_EQ(user.message(), summary);
        user.expectMessage("Located", "OK");
    }
    EXPECT_EQ(GridSteps(user).column("Description"), QStringList({"", "Harbour Estates"}))
        << "a database without a project record gets an empty description";
    user.abandon();
}

} // namespace
} // namespace borvantis::test
