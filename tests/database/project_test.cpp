/*
 * Checks the rules behind the database forms by calling them directly: loading with fallbacks, the
 * project record and its saved defaults, the details, the change of number, the list of databases,
 * the mark of a logged-in user and named settings. A case has an empty test database and a
 * temporary folder to itself, so parameters it does not set count as never stored. Refused actions
 * throw a Refusal, whose text refusalOf hands back for comparison.
 */
#include "database/rules/database_list.h"
#include "database/rules/defaults.h"
#include "database/rules/details.h"
#include "database/rules/folder_rename.h"
#include "database/rules/logged_in.h"
#include "database/rules/named_settings.h"
#include "database/rules/project_record.h"
#include "platform/values/checks.h"
#include "support/tables/test_database.h"
#include "support/values/printing.h"
#include "tables/parameters.h"

namespace borvantis::test {
namespace {

using namespace database;

// Gives an empty text when nothing was refused, so a check for some part of a message fails then
// too. Exceptions other than Refusal pass through and fail the case.
QString refusalOf(const std::function<void()>& act)
try {
    act();
    return {};
} catch (const Refusal& refusal) {
    return refusal.text();
}

struct Projects : testing::Test {
    TestDatabase db;
    QTemporaryDir root;
    // Built from root, which must therefore be declared first. The slash is added because path()
    // returns none.
    QString base = root.path() + '/';
    os::FileSystem& files = os::unsyncedFileSystem();
};

TEST_F(Projects, LoadingFallsBackOnTheUsualValues)
{
    // Of the four numbers of copies just the 5 is usable. A zero and a word both fall back to 3,
    // and the fourth, never stored, to 2.
    setDescByRef(db, "1CO", " 5");
    setDescByRef(db, "2CO", " 0");
    setDescByRef(db, "3CO", "many");
    setDescByRef(db, "0DT", "US");
    const Project project = loadProject(db, {});
    EXPECT_EQ(std::tuple(project.copiesNonSimpleLayout, project.copiesSimpleLayout, project.paymentCopies,
                         project.variationCopies),
              std::tuple(5, 3, 3, 2));
    EXPECT_EQ(project.inhibitDays, "SAT,SUN,");
    EXPECT_FALSE(isBackUpDue(db, project, Date(2026, 3, 9))) << "the warning is off";

    setFlagByRef(db, "0BK", true);
    EXPECT_TRUE(isBackUpDue(db, loadProject(db, {}), Date(2026, 3, 9))) << "never backed up";
    // The date format was set to US above, so this is 1 March. On the 8th seven days have passed
    // and no backup is due; on the 9th it is eight and one is. Read as 3 January, both days would
    // be due.
    setDescByRef(db, "0BK", "03/01/2026");
    EXPECT_FALSE(isBackUpDue(db, loadProject(db, {}), Date(2026, 3, 8)));
    EXPECT_TRUE(isBackUpDue(db, loadProject(db, {}), Date(2026, 3, 9)));
}

TEST_F(Projects, ANewRecordTakesTheSavedDefaultsAndKeepsExistingParameters)
{
    TestDatabase earlier;
    add(earlier, BVTPJ, {.projectNo = "OLD", .address = "1 Yard Road"});
    // The length is given because the bytes begin with a zero, at which a plain string would end.
    setLogo(earlier, "OLD", QByteArray("\0\1\2", 3));
    saveAsDefaults(earlier, base);
    // Stored before the record is created, to show that creation fills in absent parameters but
    // leaves existing ones alone.
    setDescByRef(db, "0DT", "US");

    EXPECT_EQ(refusalOf([&] { createProjectRecord(db, base, "", "T", true); }), "Database Must Be Entered");
    createProjectRecord(db, base, "JOB 1/2", "Title", true);
    // The first call stored JOB 1/2 under this cleaned spelling.
    EXPECT_EQ(refusalOf([&] { createProjectRecord(db, base, "JOB_1_2", "T", true); }), "Database Already Exists");
    EXPECT_EQ(projectRecord(db)->address.str(), "1 Yard Road");
    EXPECT_EQ(projectRecord(db)->logo.bytes().size(), 3);
    EXPECT_EQ(getDescByRef(db, "0DT"), "US");
    EXPECT_TRUE(getFlagByRef(db, "0BK"));
}

TEST_F(Projects, DetailsAreStoredUnderTheirKeys)
{
    const auto record = add(db, BVTPJ, {.projectNo = "MAIN"});
    Details details = loadDetails(db, {});
    details.quennickFolder = "Q:\\";
    details.narrativeMail = "a@x\nb@x";
    saveDetails(db, details);
    // Nothing was stored before, so the days not worked are the usual weekend, here written in
    // week order from Sunday.
    EXPECT_EQ(getDescByRef(db, "0-2"), "SUN,SAT,");
    EXPECT_EQ(getDescByRef(db, "4CO"), " 2");
    EXPECT_EQ(getDescByRef(db, "0-1"), "1.42");
    EXPECT_EQ(quennickFolder(db), "Q:\\");
    EXPECT_EQ(getNotesByRef(db, "0-6"), "a@x\nb@x");

    details.workingDays.fill(false);
    EXPECT_TRUE(refusalOf([&] { saveDetails(db, details); }).contains("'Working Days'"));
    // A week without days off is stored as a word of its own. An empty description would load as
    // the usual SAT,SUN, again.
    details.workingDays.fill(true);
    saveDetails(db, details);
    EXPECT_EQ(getDescByRef(db, "0-2"), "NONE");
    erase(db, record);
    EXPECT_EQ(refusalOf([&] { saveDetails(db, details); }), "Database Has Vanished");
}

TEST_F(Projects, ANewNumberLeavesJobsAlone)
{
    add(db, BVTPJ, {.projectNo = "MAIN"});
    add(db, BVTCONT, {.projectNo = "MAIN"});
    EXPECT_EQ(refusalOf([&] { changeProjectNumber(db, ""); }), "Database Must Be Entered");
    EXPECT_TRUE(refusalOf([&] { changeProjectNumber(db, "MAIN"); }).endsWith("are the same!"));
    changeProjectNumber(db, "../HQ");
    EXPECT_EQ(projectRecord(db)->projectNo, "___HQ");
    // Contracts carry a project number too, and theirs must keep the old value.
    EXPECT_EQ(db[BVTCONT].first()->projectNo, "MAIN");
}

TEST_F(Projects, TheFolderIsRenamedOnlyWhenEmptyOfUsersAndTheListFollows)
{
    const QString from = base + "MAIN_DB/";
    const QString to = base + "HEAD_OFF/";
    createEmptyDatabase(from);
    DatabaseList list(files, base);
    const auto below = list.addNew("ARCHIVE", base, from + "Archives/19/");
    // Gives the new path if the last folder is named after the old number, and nothing otherwise.
    EXPECT_EQ(renamedFolder(from, "MAIN_DB", "HEAD_OFF"), to);
    EXPECT_FALSE(renamedFolder(from, "OTHER_DB", "HEAD_OFF"));
    // The number higher up the path names other folders, which stay.
    const QString nested = base + "A1/data/A1/";
    createEmptyDatabase(nested);
    EXPECT_EQ(renamedFolder(nested, "A1", "B2"), base + "A1/data/B2/");
    EXPECT_FALSE(renamedFolder(base + "A1/data/", "A1", "B2")) << "only the folder's own name counts";
    {
        const Database colleague = openDatabase(from);
        EXPECT_FALSE(renameFolder(files, from, to));
    }
    EXPECT_TRUE(renameFolder(files, from, to));
    list.followRename(from, to);
    // The entry points below the renamed folder, so its beginning is replaced and Archives/19/
    // kept.
    EXPECT_EQ(list.entries().at(below.rowNumber)->path, to + "Archives/19/");
}

TEST_F(Projects, TheListRefusesDuplicatesPlaceholdersAndFloppies)
{
    DatabaseList list(files, base);
    list.addNew("MAIN", base, base + "MAIN/");
    // The path is the base itself, so there is no folder name to serve as the abbreviation.
    EXPECT_TRUE(refusalOf([&] { list.addNew("X", base, base); }).contains("Abbreviation"));
    EXPECT_TRUE(refusalOf([&] { list.addNew("MAIN", base, base + "X/"); }).contains("Description"));
    EXPECT_TRUE(refusalOf([&] { list.addNew("X", base, base + "MAIN/"); }).contains("An Entry"));

    const auto byHand = list.placeholder();
    // An unused placeholder is handed out again, so repeated calls do not pile up blank rows.
    EXPECT_EQ(list.placeholder().rowNumber, byHand.rowNumber);
    EXPECT_TRUE(refusalOf([&] { list.save({byHand, byHand}); }).contains("meaningful"));
    EXPECT_TRUE(refusalOf([&] { list.save({byHand, {"MAIN", ""}}); }).contains("Already Exists"));
    // The blank before the drive letter must not hide it from the check.
    EXPECT_TRUE(refusalOf([&] { list.save({byHand, {"NEW", " a:\\"}}); }).contains("A: or B:"));
    // An empty path is accepted; what the entry needs is a description of its own.
    list.save({byHand, {"NEW", ""}});
    EXPECT_TRUE(DatabaseList(files, base).entries().contains("NEW")) << "also while the list is open elsewhere";
}

// Another program that reads the workstation's catalogue finds the list as DTAFILES in its file; a list whose
// catalogue was written before still opens, and keeps its one entry.
TEST_F(Projects, TheCatalogueListsTheTableAsDtafilesAndAnOlderListStillOpens)
{
    // Reads the catalogue as an ordinary table. The file name is what follows the last character 1
    // in the property bytes, with zero characters dropped.
    const auto tablesListed = [](const QString& folder) {
        QStringList tables;
        for (const Record& object : TableFolder(folder)["BVTFiles.DBC"]) {
            if (object.text("OBJECTTYPE").trimmed() == "Table")
                tables << object.text("OBJECTNAME").trimmed() + " in " +
                              QString::fromLatin1(object.bytes("PROPERTY")).section(QChar(1), -1).remove(QChar(0));
        }
        return tables;
    };
    // The list is a temporary and closes at the end of the statement, before the catalogue is
    // read.
    DatabaseList(files, base).addNew("MAIN", base, base + "MAIN/");
    EXPECT_EQ(tablesListed(base), QStringList{"dtafiles in BVTFILES.DBF"});
    EXPECT_TRUE(DatabaseList(files, base).entries().contains("MAIN"));
    const TableFolder renaming(base, {.container = "BVTFiles", .listedAs = {{"BVTFILES", "DTAFILES"}}});
    EXPECT_EQ(renaming.tableNames(), std::vector<std::string>{"BVTFILES"}) << "the table goes by its file";

    const QString older = base + "older/";
    QDir().mkpath(older);
    // Creates the table without the listedAs mapping, so the catalogue names it after its file.
    // Opening it as a list afterwards must not rewrite that name.
    TableFolder(older, {.container = "BVTFiles", .create = true}).create(DTAFILES);
    DatabaseList(files, older).addNew("MAIN", base, base + "MAIN/");
    EXPECT_TRUE(DatabaseList(files, older).entries().contains("MAIN"));
    EXPECT_EQ(tablesListed(older), QStringList{"bvtfiles in BVTFILES.DBF"});
}

TEST_F(Projects, AScanAddsEachDatabaseOnce)
{
    const QString data = base + "data";
    for (const char* name : {"/One", "/Two.old"})
        createEmptyDatabase(data + name);
    QDir().mkpath(data + "/Empty");
    Database one = openDatabase(data + "/One");
    add(one, BVTPJ, {.projectNo = "1", .projTitle = "First"});

    DatabaseList list(files, base);
    const ScanResult first = list.scan(data);
    const ScanResult second = list.scan(data);
    // Two folders count as possibilities, but One alone is added, under its project title; Two.old
    // is left out. The second scan finds One listed and adds nothing.
    EXPECT_EQ(std::tuple(first.possibilities, first.added, second.added, second.alreadyListed), std::tuple(2, 1, 0, 1));
    EXPECT_EQ(list.entries().find("First").value().path, data + "/One/");
    EXPECT_TRUE(refusalOf([&] { list.scan(base + "nowhere"); }).contains("NOT valid"));
}

TEST_F(Projects, ALoggedInUserHoldsAFile)
{
    auto mark = markLoggedIn(base, "j.smith", true);
    // The dot in the login becomes an underscore in the file name. The file is held for as long as
    // the mark lives, so resetting the mark is what logs the user out.
    EXPECT_TRUE(os::isHeld(base + "Users/j_smith"));
    mark.reset();
    EXPECT_FALSE(os::isHeld(base + "Users/j_smith"));
}

TEST_F(Projects, TheLoggedInMarkFollowsNoLinkAndAViewerMakesNoFolder)
{
    const QString other = base + "Other/";
    QDir().mkpath(other);
    const QString viewed = base + "Viewed/";
    QDir().mkpath(viewed);
    EXPECT_FALSE(markLoggedIn(viewed, "j.smith", false));
    EXPECT_FALSE(QFileInfo::exists(viewed + "Users")) << "a database open for viewing only makes no folders";

    QFile::link(other, base + "Users");
    EXPECT_FALSE(markLoggedIn(base, "j.smith", true)) << "a planted folder link";
    // Removes the link and not the folder it points to, so that a real Users folder can take its
    // place.
    QFile::remove(base + "Users");
    QDir().mkpath(base + "Users");
    // The link points to a file that does not exist. Opening it for writing would create that file
    // in Other, which the last check would notice.
    QFile::link(other + "victim", base + "Users/j_smith");
    EXPECT_FALSE(markLoggedIn(base, "j.smith", true)) << "a planted file link";
    EXPECT_TRUE(QDir(other).isEmpty());
}

TEST_F(Projects, NamedSettingsMatchWholeNames)
{
    saveSetting(files, base, "COLOURS", "many");
    // COLOUR is the beginning of a stored name but not a name itself, so the fallback is returned.
    EXPECT_EQ(readSetting(files, base, "COLOUR", "none"), "none");
    // Saving under the same name again replaces the earlier value.
    saveSetting(files, base, "COLOURS", "few");
    EXPECT_EQ(readSetting(files, base, "COLOURS", "none"), "few");
}

} // namespace
} // namespace borvantis::test
