/*
 * Checks how a database on disk is made, brought up step by step, packed, locked and cleared of
 * readable passwords. The update tests share one path: updateUsedDatabase makes a database at
 * 1.00, feeds in rows between stretches of steps and moves on with reach, then
 * updateAndExpectConversions compares the layout with a freshly built one and the rows with
 * expected values. The files lie in one temporary folder, and a LockedDatabase must be gone before
 * the next one opens, so locks are held in short blocks.
 */
#include "common/passwords.h"
#include "database/rules/creation.h"
#include "database/rules/defaults.h"
#include "database/rules/lock_file.h"
#include "database/rules/password_column.h"
#include "database/rules/structure_steps.h"
#include "database/rules/version.h"
#include "platform/os/paths.h"
#include "platform/os/watched_file_system.h"
#include "support/os/other_process.h"
#include "support/tables/test_database.h"
#include "support/values/printing.h"
#include "tables/orders.h"
#include "tables/parameters.h"
#include "tables/project.h"
#include "tables/schema.h"
#include "tables/users.h"
#include "tables/vendors.h"

#include <sys/wait.h>
#include <unistd.h>

namespace borvantis::test {
namespace {

using namespace database;

const Date today(2026, 6, 1);

struct Structures : testing::Test {
    Structures() { QDir().mkpath(folder); }

    // Holds the lock for as long as the returned object lives. Callers end its block before they
    // call reach, which locks the same folder again.
    LockedDatabase locked() { return {os::unsyncedFileSystem(), folder}; }

    MadeTables make()
    {
        auto db = locked();
        // The table maker reports to a numbered place, so the list grows to fit the highest place
        // seen and never shrinks: a first report to place 3 makes four entries, the first three
        // empty.
        return makeOrPackTables(db, defaults, [this](std::size_t place, const QString& text) {
            statuses.resize(std::max(statuses.size(), place + 1));
            statuses[place] << text;
        });
    }

    /// Runs the update up to that version, unbroken or in child processes that each take one step and die at a write
    /// or rename: at its first, then one later each time until the step is through. So every step is cut short at
    /// each of its writes in turn. A death leaves its lock file behind, held by nobody, for the next start to remove.
    void reach(const QString& until, bool killed)
    {
        if (!killed) {
            auto db = locked();
            // stop is told of a step before it runs, so throwing at the first version past until
            // leaves the database at until. Versions compare as text, which orders them rightly
            // while they share the form 1.05: with until at 1.05, the step to 1.06 is the one that
            // throws.
            const auto stop = [&](const QString& version) { version > until ? throw Failure("stop") : void(); };
            try {
                runStructureSteps(db, today, stop);
            } catch (const Failure&) {
            }
            // The catch above also swallows a Failure raised by a step itself. This check tells
            // the two apart, since such a step would leave an earlier version.
            EXPECT_EQ(storedVersion(db), until);
            return;
        }
        // allowed is the number of the write at which the child dies. The child counts down its
        // own copy after the fork, so the parent's number stands until it is changed below.
        for (int allowed = 1;;) {
            // The temporary database closes at the end of this line; while open it would keep the
            // child from locking the folder.
            const QString before = storedVersion(openDatabase(folder));
            if (before == until)
                return;
            if (fork() == 0) {
                os::WatchedFileSystem files(os::unsyncedFileSystem());
                // The hook runs before the call, so the write that brings the count to zero never
                // happens: with allowed at 3, two writes get through and the third is lost.
                files.beforeCall = [&](os::FileCall call, const QString&) {
                    const bool changes = call == os::FileCall::write || call == os::FileCall::rename;
                    // _exit runs no destructors: the lock file stays behind, and the child does
                    // not delete the temporary folder that it shares with the parent.
                    if (changes && --allowed == 0)
                        _exit(0);
                };
                try {
                    LockedDatabase db(files, folder);
                    int steps = 0;
                    runStructureSteps(db, today, [&](const QString& version) {
                        // The second announcement means that the first step is through, so the
                        // child ends there and the parent sees a new version.
                        if (version > until || ++steps > 1)
                            _exit(0);
                    });
                } catch (...) {
                    _exit(1);
                }
                _exit(0);
            }
            int status = 0;
            wait(&status);
            // A child that fails would leave the version where it is and be started again without
            // end, so the loop is left here.
            ASSERT_EQ(status, 0);
            ASSERT_FALSE(isLocked(folder)) << "nobody holds the lock file any more";
            // An unchanged version means that the step was cut short, so the next child gets one
            // write more: 1, 2, 3 and so on. Once the version moves, the count starts again at 1
            // for the next step.
            const bool stuck = storedVersion(openDatabase(folder)) == before;
            if (stuck)
                interrupted.insert(before);
            allowed = stuck ? allowed + 1 : 1;
        }
    }

    void withoutColumn(const std::string& table, const char* column)
    {
        auto db = locked();
        Structure structure = db.structureOf(table);
        structure.dropColumn(column);
        db.restructure(table, structure);
    }

    /// A database made at 1.00 with rows in it, which takes rows in the tables of later steps as they come, just
    /// before the steps that convert them.
    void updateUsedDatabase(bool killed)
    {
        make();
        {
            auto db = locked();
            add(db, BVTCONT, {.code = number(1), .contractNo = "J100/SC/1", .retValue = 5, .approvedBy = "ANN"});
            add(db, BVTSUPP, {.code = "GOOD", .email = "a@x; b@x OR c@x/d@x or e", .taxSeenDt = today});
            add(db, BVTSTRA, {.trade = "110", .supplier = "GOOD"});
            // GONE was never a supplier and LEFT is deleted before its row goes in, so of the
            // three rows only the one for GOOD may survive the update.
            add(db, BVTSTRA, {.trade = "110", .supplier = "GONE"});
            erase(db, add(db, BVTSUPP, {.code = "LEFT"}));
            add(db, BVTSTRA, {.trade = "110", .supplier = "LEFT"});
            Transaction transaction(db, BVTSUPP);
            transaction.append(
                "BVTSUPP",
                db.blank("BVTSUPP").setText("CODE", "BAD").setDate("TAXSEENDT", today).setLogical("NRB", true));
            transaction.commit();
            db.create("BVTTRAD", Structure{{TableColumn{"TRADE", ColumnType::text, 3}}});
        }
        reach("1.05", killed);
        withoutColumn("BVTORDR", "DATEREQD"); // as some early copies of the program made it
        reach("1.08", killed);
        {
            auto db = locked();
            add(db, BVTVEND, {.code = "HIRE"});
            add(db, BVTOTYP, {.code = "P", .rental = true});
            // Both orders have code 1 and differ in oType, as do the lines below, so the expected
            // totals can only come from matching both.
            add(db, BVTORDR,
                {.code = "1", .orderNo = "J/P/1", .date = Date(2026, 5, 1), .oType = "P", .costCode = "020"});
            add(db, BVTORDR, {.code = "1", .oType = "M"});
            add(db, BVTODET, {.orderNo = "1", .required = Date(2026, 5, 10), .totalCost = 20, .oType = "P"});
            add(db, BVTODET, {.orderNo = "1", .fixedPrice = true, .totalCost = 80, .oType = "P"});
            add(db, BVTODET, {.orderNo = "1", .totalCost = 150, .oType = "M"});
        }
        reach("1.18", killed);
        withoutColumn("BVTCONT", "MCD"); // as some databases reached 1.18
        reach("1.40", killed);
        {
            auto db = locked();
            // CARDED has a tax date like GOOD, which ends with prefTend set, so its VBAD narrative
            // must account for the different result. HIRE gets POOR, which must not cost it
            // prefVend.
            add(db, BVTSUPP, {.code = "CARDED", .taxSeenDt = today});
            add(db, BVTVEND, {.code = "RED"});
            add(db, BVTNARR, {.nType = "S", .raisedDt = today, .supplier = "CARDED", .nStatus = "VBAD"});
            add(db, BVTNARR, {.nType = "V", .raisedDt = today, .supplier = "RED", .nStatus = "VBAD"});
            add(db, BVTNARR, {.nType = "V", .raisedDt = today, .supplier = "HIRE", .nStatus = "POOR"});
        }
        reach("1.42", killed);
    }

    void updateAndExpectConversions()
    {
        auto db = locked();
        runStructureSteps(db, today);
        EXPECT_EQ(storedVersion(db), "1.42");
        for (const auto& [table, since] : schema()) {
            const auto columns = db.structureOf(table->name()).columns;
            const auto wanted = latest.structureOf(table->name()).columns;
            if (table == &BVTORDR) // its lost DATEREQD came back at the end
                EXPECT_THAT(columns, testing::UnorderedElementsAreArray(wanted));
            else
                EXPECT_TRUE(columns == wanted) << table->name();
            EXPECT_THAT(db.structureOf(table->name()).tags,
                        testing::UnorderedElementsAreArray(latest.structureOf(table->name()).tags));
            db.verify(table->name());
        }

        const auto contract = db[BVTCONT].first().value();
        EXPECT_EQ(contract.contractNo, "J100/SC/1/");
        EXPECT_EQ(contract.appImage.str() + contract.varImage.str() + contract.payImage.str(), "IMAGE2IMAGE1IMAGE2");
        EXPECT_TRUE(contract.contRevw && contract.revwBy == "QUORL" && contract.revwDate == today);

        const auto suppliers = db[BVTSUPP].toVector();
        // The semicolon, the capital OR with its spaces and the slash each become a comma, while
        // the small or stays as text.
        EXPECT_EQ(suppliers.at(0).email, "a@x, b@x,c@x,d@x or e");
        EXPECT_TRUE(suppliers.at(0).prefTend && suppliers.at(0).subcSent && suppliers.at(0).qaStatus == "OK");
        EXPECT_TRUE(suppliers.at(1).taxSeenDt.isEmpty() && !suppliers.at(1).prefTend);
        EXPECT_FALSE(db[BVTSUPP].by(tags::BVTSUPP).find("CARDED")->prefTend) << "a red card";
        EXPECT_TRUE(db[BVTVEND].by(tags::BVTVEND1).find("HIRE")->prefVend);
        EXPECT_FALSE(db[BVTVEND].by(tags::BVTVEND1).find("RED")->prefVend) << "a red card";
        EXPECT_EQ(db.rowCount("BVTSTRA"), 1U);
        EXPECT_FALSE(db.has("BVTTRAD") || QFile::exists(folder + "BVTTRAD.DBF"));
        EXPECT_EQ(db.rowCount("BVTCCOD"), standardCostCodes().size());

        const auto orders = db[BVTORDR].toVector();
        EXPECT_EQ(orders.at(0).orderNo, "J/P/1/020");
        // The first order's total leaves out the 20 of its line without a fixed price and keeps
        // the 80 of the fixed one; the 150 belongs to the M line.
        EXPECT_EQ(orders.at(0).netTotal, 80);
        EXPECT_EQ(orders.at(1).netTotal, 150);
        // The order's date becomes the start and the line's old required date the end: 1 May and
        // 10 May.
        const auto hired = db[BVTODET].first().value();
        EXPECT_EQ(std::tuple(hired.required, hired.reqdUntil, hired.tbp),
                  std::tuple(Date(2026, 5, 1), Date(2026, 5, 10), true));
    }

    QTemporaryDir root;
    QString folder = root.filePath("data") + '/';
    QString defaults = root.filePath("DEFAULTS") + '/';
    // Built with the newest layout; it is the yardstick for an updated database and the source of
    // saved defaults.
    TestDatabase latest;
    std::set<QString> interrupted;     ///< the versions from which a step was cut short
    std::vector<QStringList> statuses; ///< what each box of the table maker showed, in turn
};

TEST_F(Structures, ANewDatabaseHasItsFirstRowsAndTheFirstLayout)
{
    writeDefaultTables(os::unsyncedFileSystem(), defaults, QDateTime::currentDateTime());
    setNotesByRef(latest, "0QZ", "portal");
    saveAsDefaults(latest, defaults);
    {
        TableFolder holidays(defaults, {.files = &os::unsyncedFileSystem()});
        holidays.create(BVTHOL);
        add(holidays, BVTHOL, {.hDate = Date(2026, 12, 25)});
    }
    const MadeTables made = make();

    const Database db = openDatabase(folder);
    EXPECT_EQ(db.tableNames().size(), 18U);
    EXPECT_EQ(storedVersion(db), "1.00");
    EXPECT_EQ(getNotesByRef(db, "0QZ"), "portal");
    EXPECT_EQ(db[BVTCOND].last()->altDesc, "Notices and Third Parties");
    EXPECT_EQ(db[BVTHOL].first()->hDate, Date(2026, 12, 25)) << "the firm's holidays";
    EXPECT_TRUE(passwordMatches(made.adminPassword, db[BVTUSER].first()->password.str()));
    EXPECT_EQ(db.structureOf("BVTSUPP").columns.at(20).name, "NRB");
    EXPECT_EQ(db.structureOf("BVTCONT").column("CONTRACTNO")->width, 20);

    const auto appendix = defaultAppendix(os::unsyncedFileSystem(), defaults);
    EXPECT_EQ(std::ranges::count_if(appendix, [](const AppendixRow& row) { return !row.key.isBlank(); }), 5);

    ASSERT_EQ(statuses.size(), 18U) << "nothing else is in a new database";
    EXPECT_EQ(statuses[0], QStringList({"Creating...", "Done:       0 Records"}));
    EXPECT_EQ(statuses[1].last(), QString("Done:%1 Records").arg(latest.rowCount("BVTPM") + 1, 8))
        << "the version row that the defaults replaced still counts";
    EXPECT_EQ(statuses[12], QStringList({"Creating...", "Done:       1 Records"}));
    EXPECT_EQ(statuses[17].first(), "Creating Contract Conditions...");
}

TEST_F(Structures, AnUpdateThatIsKilledAgainAndAgainEndsAsAnUnbrokenOne)
{
    updateUsedDatabase(true);
    // Steps start from 1.00, 1.01 and so on to 1.41, which makes 42 starting versions. interrupted
    // is a set, so a version cut short many times counts once.
    EXPECT_EQ(interrupted.size(), 42U) << "every step is cut short";
    updateAndExpectConversions();
}

TEST_F(Structures, AnOldDatabaseArrivesWithEveryConversion)
{
    updateUsedDatabase(false);
    updateAndExpectConversions();
}

TEST_F(Structures, AVersionFromWhichNoStepStartsIsRefused)
{
    updateStpm(latest, "0.90");
    EXPECT_THROW(runStructureSteps(latest, today), Failure);
    EXPECT_EQ(storedVersion(latest), "0.90");
    EXPECT_EQ(std::tuple(ageOf(""), ageOf("1.42"), ageOf("1.43")), std::tuple(Age::older, Age::current, Age::newer));
}

TEST_F(Structures, APackRemovesDeletedRowsAndMendsWhatIsLost)
{
    createEmptyDatabase(folder);
    {
        Database db = openDatabase(folder);
        erase(db, add(db, BVTORDR, {.code = "1"}));
        add(db, BVTORDR, {.code = "2"});
        // Even this process's own open database keeps the lock out, which is why the block ends
        // before make is called.
        EXPECT_THROW(locked(), DatabaseInUse);
        EXPECT_FALSE(QFile::exists(folder + lockFileName));
    }
    // Four kinds of damage are set up: a lost table, a lost index, a table cut to 5 bytes and a
    // stray .bak file. The first two are made again, the cut table is named in skipped and the
    // stray is deleted.
    ASSERT_TRUE(QFile::remove(folder + "BVTCONT.DBF") && QFile::remove(folder + "BVTORDR.CDX"));
    ASSERT_TRUE(QFile::resize(folder + "BVTVEND.DBF", 5) && QFile::copy(folder + "BVTPM.DBF", folder + "old.bak"));

    EXPECT_EQ(make().skipped, QStringList{"BVTVEND"});
    EXPECT_EQ(statuses.at(12).mid(0, 3), QStringList({"Writing To Disc...", "Packing...", "Indexing BVTUSER..."}));
    EXPECT_TRUE(statuses.at(12).last().startsWith("Done:"));
    EXPECT_EQ(statuses.at(3).first(), "BVTCONT...") << "it was made again";
    EXPECT_TRUE(statuses.at(18).contains("BVTORDR...")) << statuses.at(18).join(' ').toStdString();
    const Database db = openDatabase(folder);
    EXPECT_EQ(db.rowCount("BVTORDR"), 1U);
    EXPECT_TRUE(db[BVTORDR].by(tags::BVTORDR1).contains("2"));
    EXPECT_EQ(db.structureOf("BVTCONT").columns.size(), 58U);
    EXPECT_FALSE(QFile::exists(folder + "old.bak"));
}

TEST_F(Structures, AHeldLockFileKeepsEveryoneElseOut)
{
    const LockFile held(folder);
    EXPECT_TRUE(isLocked(folder));
    EXPECT_THROW(locked(), UnableToLock);
    // The refused attempt must not take away the holder's lock file.
    EXPECT_TRUE(isLocked(folder));
}

TEST_F(Structures, AnotherProgramInTheDatabaseKeepsAnUpdateOutUntilItEnds)
{
    createEmptyDatabase(folder);
    OtherProcess other([&] { return std::make_shared<Database>(openDatabase(folder)); });
    EXPECT_THROW(locked(), DatabaseInUse);
    EXPECT_FALSE(QFile::exists(folder + lockFileName)) << "the refused update leaves no lock file";

    other.dies();
    EXPECT_NO_THROW(locked());
}

TEST_F(Structures, ReadablePasswordsAreDigestedAndLeaveNoTrace)
{
    createEmptyDatabase(folder);
    auto db = locked();
    // The column is put back to ten characters of plain text, so that it can hold passwords as
    // typed.
    db.restructure("BVTUSER", db.structureOf("BVTUSER").set(TableColumn{"PASSWORD", ColumnType::text, 10}));
    add(db, BVTUSER, {.nameRef = "ANN", .password = "SECRET1"});
    // Deleting only marks a row, so BOB's password stays in the file until something rewrites it;
    // the search through the files below covers that.
    erase(db, add(db, BVTUSER, {.nameRef = "BOB", .password = "SECRET2"}));
    ASSERT_TRUE(hasReadablePasswords(db));

    digestStoredPasswords(db);
    EXPECT_FALSE(hasReadablePasswords(db));
    EXPECT_EQ(db.structureOf("BVTUSER").columns.at(2).name, "PASSWORD");
    EXPECT_TRUE(passwordMatches("secret1", db[BVTUSER].first()->password.str()));
    for (const QString& name : os::filesIn(folder))
        EXPECT_FALSE(os::readFile(folder + name).contains("SECRET")) << name.toStdString();
}

} // namespace
} // namespace borvantis::test
