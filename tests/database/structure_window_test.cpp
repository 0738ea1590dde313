/*
 * Takes a user from the choice of a database through openForLogin and updateStru, and also runs
 * the pack and table-making windows, checking messages, forms and what is left on disk. A login
 * test first sets up a database, then calls enter to point the context at it with nothing open,
 * and runs openAndUpdate in a Driver; entered tells whether both calls agreed. Passwords are
 * digested after a question and before the update window shows, so a user can accept the one and
 * decline the other.
 */
#include "common/passwords.h"
#include "database/forms/make_tabl.h"
#include "database/forms/structur.h"
#include "database/rules/creation.h"
#include "database/rules/lock_file.h"
#include "database/rules/password_column.h"
#include "database/rules/structure_steps.h"
#include "database/rules/version.h"
#include "support/common/workstation.h"
#include "tables/contracts.h"
#include "tables/parameters.h"
#include "tables/users.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

using namespace database;

/// The steps between the login's choice of database and the main menu, on a database that the test sets up.
class EnteringADatabase : public testing::Test {
protected:
    /// A database made by an old copy of the program: at 1.00, with its passwords as typed.
    void makeOldDatabase()
    {
        QDir().mkpath(folder);
        // The lock goes when db leaves this function, so the window under test can take it.
        LockedDatabase db(os::unsyncedFileSystem(), folder);
        makeOrPackTables(db, pc.context.places.defaultsFolder());
        db.restructure("BVTUSER", db.structureOf("BVTUSER").set(TableColumn{"PASSWORD", ColumnType::text, 10}));
        add(db, BVTUSER, {.nameRef = "ANN", .password = "SECRET"});
        add(db, BVTCONT, {.code = number(1), .contractNo = "J100/SC/1"});
    }

    void enter(const QString& at)
    {
        // The workstation's own database must be closed first: left open, it would keep the update
        // from locking the folder, even when the same location is entered again.
        pc.context.database.reset();
        pc.context.settings.dataLocation = at;
    }
    std::function<void()> openAndUpdate()
    {
        // updateStru runs only if openForLogin succeeded, so entered is false after a refusal in
        // either of them.
        return [this] { entered = openForLogin(pc.context) && updateStru(pc.context); };
    }
    void recordVersion(const QString& version) { updateStpm(pc.db(), version); }

    Workstation pc;
    QTemporaryDir root;
    QString folder = root.filePath("old/");
    bool entered = false;
};

TEST_F(EnteringADatabase, AnOldDatabaseIsBroughtToTheLatestInTheWindow)
{
    makeOldDatabase();
    ASSERT_TRUE(QFile(folder + "left.bak").open(QIODevice::WriteOnly));
    enter(folder);
    Driver user(openAndUpdate());
    user.expectMessage("Older copies of Borvantis will then no longer log in to this database", "Yes");
    user.expectForm("Updating Database Structure");
    EXPECT_TRUE(user.sees("System Version: 1.42  Database Version:1.00"));
    user.click("Update Structure Now");
    EXPECT_TRUE(user.sees("Updating Database Structure from 1.00 to 1.42"));
    const QString log = user.value("Progress");
    EXPECT_TRUE(log.startsWith("Database Structure Not up-to-date, Update It Now\nUpdating structure 1.01\n"));
    EXPECT_TRUE(log.endsWith("Updating structure 1.42\nUpdate Completed"));
    EXPECT_FALSE(user.has("Update Structure Now"));
    user.click("Done");
    user.expectFinished();

    EXPECT_TRUE(entered);
    // pc.db() is now the database opened by the login, writable and with no lock left from the
    // update.
    Database& db = pc.db();
    EXPECT_FALSE(db.isReadOnly());
    EXPECT_EQ(storedVersion(db), "1.42");
    EXPECT_FALSE(hasReadablePasswords(db));
    EXPECT_TRUE(passwordMatches("secret", db[BVTUSER].by(tags::BVTUSER1).find("ANN").value().password.str()));
    EXPECT_EQ(db[BVTCONT].first().value().contractNo, "J100/SC/1/");
    EXPECT_FALSE(QFile::exists(folder + "left.bak"));
    EXPECT_FALSE(QFile::exists(folder + lockFileName));
}

TEST_F(EnteringADatabase, AnUpdateCutShortGoesOnFromTheStepAfterTheLastOneDone)
{
    makeOldDatabase();
    {
        LockedDatabase db(os::unsyncedFileSystem(), folder);
        // The step to 1.21 is announced and stopped before it runs, so 1.20 is the version on
        // record and 1.21 the first step in the resumed log.
        const auto stop = [](const QString& version) { version == "1.21" ? throw Failure("cut") : void(); };
        EXPECT_THROW(runStructureSteps(db, pc.clock.today(), stop), Failure);
    }
    enter(folder);
    Driver user(openAndUpdate());
    user.expectMessage("stored as they were typed", "Yes");
    EXPECT_TRUE(user.sees("System Version: 1.42  Database Version:1.20"));
    user.click("Update Structure Now");
    EXPECT_TRUE(user.value("Progress")
                    .startsWith("Database Structure Not up-to-date, Update It Now\nUpdating structure 1.21\nUpdating "
                                "structure 1.22\n"));
    user.click("Done");
    user.expectFinished();
    EXPECT_TRUE(entered);
    EXPECT_EQ(pc.db()[BVTCONT].first().value().contractNo, "J100/SC/1/") << "1.17 ran once";
}

TEST_F(EnteringADatabase, PasswordsAreDigestedKnowingTheCompanionOnAMappedDrive)
{
    makeOldDatabase();
    // Kept outside the block, because the companion's folder must still exist when the login reads
    // it after this database is closed.
    std::optional<Companions> companions;
    {
        Database db = openDatabase(folder);
        companions.emplace(db);
        companions->addUser("ANN", "SECRET");
        companions->addUser("BEN", "");
        add(db, BVTUSER, {.nameRef = "BEN"});
        setCommentByRef(db, parameter::daysAndFolders, R"(M:\)"); // as the office's PCs have it
    }
    // The parameter row names drive M:, which leads to the companion's folder only through this
    // mount.
    pc.context.installation.mounts = {{"M:", companions->morrowdesk.path()}};
    enter(folder);
    {
        Driver user(openAndUpdate());
        user.expectMessage("stored as they were typed", "Yes");
        // Declining the layout update does not undo the digest, which was already done after the
        // Yes.
        user.click("Do Not Update Structure Now");
        user.expectFinished();
    }
    const Database db = openDatabase(folder);
    const auto stored = [&](const char* nameRef) {
        return db[BVTUSER].by(tags::BVTUSER1).find(nameRef)->password.str();
    };
    EXPECT_TRUE(stored("BEN").trimmed().isEmpty()) << "a blank from the companion never logs in";
    EXPECT_TRUE(isCheapDigest(stored("ANN"))) << "the companion holds it readable anyway";
}

TEST_F(EnteringADatabase, DecliningLeavesTheDatabaseAsItWas)
{
    makeOldDatabase();
    enter(folder);
    {
        Driver user(openAndUpdate());
        // No here ends the login with no database open and the passwords as typed. The second
        // round gets past this question and stops at the window instead.
        user.expectMessage("stored as they were typed", "No");
        user.expectFinished();
    }
    EXPECT_FALSE(entered);
    EXPECT_FALSE(pc.context.database);
    EXPECT_TRUE(hasReadablePasswords(openDatabase(folder)));

    enter(folder);
    {
        Driver user(openAndUpdate());
        user.expectMessage("stored as they were typed", "Yes");
        user.click("Do Not Update Structure Now");
        user.expectFinished();
    }
    EXPECT_FALSE(entered);
    EXPECT_EQ(storedVersion(openDatabase(folder)), "1.00");
}

TEST_F(EnteringADatabase, ANewerDatabaseIsOnlyViewed)
{
    recordVersion("1.43");
    enter(pc.context.settings.dataLocation);
    Driver user(openAndUpdate());
    user.expectForm("Updating Database Structure");
    EXPECT_EQ(user.value("Progress"), "This copy of the system is out-of-date.\nContact support to get it updated "
                                      "ASAP. \nYour User Rights Have been set to View Only.\n");
    // Neither update button is offered. Done still lets the user in, but a write is then refused.
    EXPECT_FALSE(user.has("Update Structure Now"));
    EXPECT_FALSE(user.has("Do Not Update Structure Now"));
    user.click("Done");
    user.expectFinished();

    EXPECT_TRUE(entered);
    EXPECT_TRUE(pc.context.viewOnly);
    EXPECT_THROW(setDescByRef(pc.db(), "0DT", "US"), WriteRefused);
    EXPECT_EQ(storedVersion(pc.db()), "1.43");
}

TEST_F(EnteringADatabase, AVersionWithNoStepFromItIsNotReportedAsUpdated)
{
    // No step starts at 0.90, so the run ends where it began, and the user is told so and not let
    // in.
    recordVersion("0.90");
    enter(pc.context.settings.dataLocation);
    Driver user(openAndUpdate());
    user.click("Update Structure Now");
    user.expectMessage("there is no update from Database Version 0.90");
    EXPECT_FALSE(user.value("Progress").contains("Update Completed"));
    user.click("Done");
    user.expectFinished();
    EXPECT_FALSE(entered);
    EXPECT_EQ(storedVersion(pc.db()), "0.90");
}

TEST_F(EnteringADatabase, NoUpdateWhileAnotherUserIsIn)
{
    recordVersion("1.41");
    // Keeps the database in use after enter has closed this workstation's own, so the update meets
    // another user when it asks for the lock.
    const Workstation other(pc, {.nameRef = "BEN"});
    enter(pc.context.settings.dataLocation);
    Driver user(openAndUpdate());
    user.click("Update Structure Now");
    EXPECT_EQ(user.expectMessage("Cannot Update - the Project is in use by another User"), "Problem");
    user.expectFinished();
    EXPECT_TRUE(pc.context.ending) << "the program ends";
    EXPECT_FALSE(QFile::exists(pc.context.settings.dataLocation + lockFileName));
    EXPECT_EQ(storedVersion(other.db()), "1.41");
}

TEST_F(EnteringADatabase, APackRemovesDeletedRowsAndThenTheProgramEnds)
{
    erase(pc.db(), add(pc.db(), BVTUSER, {.nameRef = "GONE"}));
    Driver user([&] { packAndReindex(pc.context); });
    user.expectForm("Make Tables");
    EXPECT_TRUE(user.sees("Database in: " + pc.context.settings.dataLocation));
    user.click("Do It!");
    EXPECT_EQ(user.expectMessage("Sorry - You Now Have To Exit and ReLoad Borvantis System"), "Quit");
    user.expectFinished();
    EXPECT_TRUE(pc.context.ending);
    EXPECT_EQ(openDatabase(pc.context.settings.dataLocation).rowCount("BVTUSER"), 1U);
}

TEST_F(EnteringADatabase, APackWaitsWhileAnotherUserIsIn)
{
    const Workstation other(pc, {.nameRef = "BEN"});
    Driver user([&] { packAndReindex(pc.context); });
    user.click("Do It!");
    user.expectMessage("Cannot Update - the Project is in use by another User");
    // Unlike the update at login, a refused pack ends nothing: the form stays, the database stays
    // open and the program runs on.
    user.expectForm("Make Tables");
    EXPECT_FALSE(QFile::exists(pc.context.settings.dataLocation + lockFileName));
    EXPECT_TRUE(pc.context.database) << "the user goes on working in it";
    user.click("Quit");
    user.expectFinished();
    EXPECT_FALSE(pc.context.ending);
}

TEST_F(EnteringADatabase, ANewDatabaseThatMeetsALockCanBeLeft)
{
    QDir().mkpath(folder);
    // The lock is held for the whole test, so the window can only fail to get it and be left with
    // Quit.
    const LockFile held(folder);
    enter(folder);
    // Starts true so that the false below must come from makeTabl.
    bool made = true;
    Driver user([&] { made = makeTabl(pc.context, TablesRun::automatic); });
    EXPECT_EQ(user.expectMessage("Unable to Lock System"), "Error");
    user.click("Quit");
    user.expectFinished();
    EXPECT_FALSE(made);
    EXPECT_FALSE(QFile::exists(folder + "Borvantis.DBC"));
}

} // namespace
} // namespace borvantis::test
