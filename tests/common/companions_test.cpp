/*
 * Checks what is read from the tables of the companion products and what is written on the
 * strength of them. One group of tests looks up jobs, clients and enquiries, counts file calls to
 * show what is kept within a step, and follows the folder in which an enquiry is filed. The other
 * aligns the user table with the companion's users. The fixtures put the companion tables beside a
 * test database, and the counting tests open that database a second time through a watched file
 * system, so that calls made by the fixture's own connections are not counted.
 */
#include "common/companions.h"
#include "common/passwords.h"
#include "common/user.h"
#include "common/user_alignment.h"
#include "platform/os/watched_file_system.h"
#include "platform/store/steps.h"
#include "support/tables/test_database.h"
#include "support/values/printing.h"
#include "tables/tenders.h"
#include "tables/users.h"

namespace borvantis::test {
namespace {

struct CompanionLookups : testing::Test {
    // The jobs 1001 and 1002 and the enquiry 482 that the tests name come from here.
    CompanionLookups() { companions.withUsualJobs(); }

    // Asks for the folder of tender enquiry 7 with cost code 110. A result of "own/" means that
    // the companion's tree was not used. The default date is the first day on which the tests
    // expect the tree; one day earlier still gives "own/".
    QString location(const char* type, int code, Date raised = Date(2011, 2, 16))
    {
        const TenderEnquiry enquiry{
            .code = number(7), .type = type, .projectNo = number(code), .raisedDt = raised, .costCode = "110"};
        return getTenderEnquiryLocation(db, enquiry, "own/", Date(2030, 1, 1));
    }

    // Members are built in the order they are declared: companions needs db, and root needs tree.
    TestDatabase db;
    Companions companions{db};
    QTemporaryDir tree;
    QString root = tree.path() + '/';
};

TEST_F(CompanionLookups, ReadJobsAndEnquiriesAndDoWithoutWhatIsMissing)
{
    EXPECT_EQ(getClientNameByRefNo(db, "JOB", number(1001)), "Harbour Estates Ltd");
    EXPECT_EQ(getClientNameByRefNo(db, "ENQ", number(482)), "Northfield Council");
    // 1001 is a job and not an enquiry, so the same number asked for as "ENQ" finds nothing.
    EXPECT_EQ(getJobDescripByRefNo(db, "ENQ", number(1001)), "");
    EXPECT_EQ(JobRegister(db).prnJobFullDesc(number(1002)), "School Roof Mill Lane, Bath");
    EXPECT_TRUE(findJob(db, number(1001))->isConfirmed());
    EXPECT_FALSE(findJob(db, number(1002))->isConfirmed());

    // A missing client table gives an empty name and not an error, and so does a database without
    // companions below.
    companions.quennick.drop("QRVCLNT");
    EXPECT_EQ(getClientNameByRefNo(db, "JOB", number(1001)), "");
    EXPECT_EQ(getEnqAddress(TestDatabase(), number(1001)), "");
}

TEST_F(CompanionLookups, AStepOpensTheRegisterOnceAndTheNextSeesWhatItsUsersCommitted)
{
    os::WatchedFileSystem files(os::unsyncedFileSystem());
    int opened = 0;
    // Counts each opening of the jobs table, whatever the case of its file name.
    files.beforeCall = [&opened](os::FileCall call, const QString& path) {
        opened += call == os::FileCall::open && path.endsWith("QRVJOBS.DBF", Qt::CaseInsensitive) ? 1 : 0;
    };
    Database watched(db.path(), {.files = &files});
    // While this lives, look-ups share one step until endStep() is called, so the count of
    // openings can be checked step by step.
    const KeptSteps kept;

    EXPECT_EQ(JobRegister(watched).prnJobFullDesc(number(1002)), "School Roof Mill Lane, Bath");
    EXPECT_EQ(getEnqAddress(watched, number(1001)), "Quay Road, Bristol");
    EXPECT_TRUE(findJob(watched, number(1001))->isConfirmed());
    EXPECT_EQ(opened, 1) << "one step, one opening";

    // The companion's own user renames the job while the step holds the register open, and waits for no one.
    change(companions.quennick, *findJob(db, number(1002)), [](Job& job) { job.descrip = "Gym Roof"; });
    endStep();
    // Between steps the companion product may have its tables to itself.
    companions.quennick.close("QRVJOBS");
    // Exclusive access needs every other opening to be closed. The step has let go at endStep()
    // and the companion's own connection was closed just above, so a throw here would mean that
    // the register is still held.
    EXPECT_NO_THROW(TableFolder(companions.quennick.path(), {.access = Access::exclusive}).rowCount("QRVJOBS"));
    EXPECT_EQ(JobRegister(watched).prnJobFullDesc(number(1002)), "Gym Roof Mill Lane, Bath");
    EXPECT_EQ(opened, 2);

    endStep();
    companions.quennick.drop("QRVCLNT");
    EXPECT_EQ(getClientNameByRefNo(watched, "JOB", number(1001)), "") << "the folder is listed afresh in each step";
}

TEST_F(CompanionLookups, AFormThatHoldsTheRegisterOpensItOnceYetEachStepSeesItAfresh)
{
    os::WatchedFileSystem files(os::unsyncedFileSystem());
    int opened = 0;
    files.beforeCall = [&opened](os::FileCall call, const QString& path) {
        opened += call == os::FileCall::open && path.endsWith("QRVJOBS.DBF", Qt::CaseInsensitive) ? 1 : 0;
    };
    Database watched(db.path(), {.files = &files});
    const KeptSteps kept;
    {
        // The enclosing block limits the life of this hold. It has to be gone, and the step after
        // it ended, before the exclusive opening at the end can succeed.
        const auto held = watched.holdCompanions();
        EXPECT_EQ(JobRegister(watched).prnJobFullDesc(number(1002)), "School Roof Mill Lane, Bath");
        endStep();

        change(companions.quennick, *findJob(db, number(1002)), [](Job& job) { job.descrip = "Gym Roof"; });
        // The count stays at one although the new name is read: the open table is kept, its
        // contents are not.
        EXPECT_EQ(JobRegister(watched).prnJobFullDesc(number(1002)), "Gym Roof Mill Lane, Bath");
        EXPECT_EQ(opened, 1) << "held from one step to the next";
        endStep();

        companions.quennick.drop("QRVCLNT");
        EXPECT_EQ(getClientNameByRefNo(watched, "JOB", number(1001)), "") << "the folder is listed afresh in each step";
        endStep();
    }
    // Once the form has gone, the companion product may have its tables to itself again after the step.
    endStep();
    companions.quennick.close("QRVJOBS");
    EXPECT_NO_THROW(TableFolder(companions.quennick.path(), {.access = Access::exclusive}).rowCount("QRVJOBS"));
}

TEST_F(CompanionLookups, AListOfJobsLooksForTheClientsOnceAStep)
{
    os::WatchedFileSystem files(os::unsyncedFileSystem());
    int listed = 0;
    files.beforeCall = [&listed](os::FileCall call, const QString&) { listed += call == os::FileCall::list ? 1 : 0; };
    Database watched(db.path(), {.files = &files});
    const KeptSteps kept;
    const JobRegister jobs(watched);
    // Taken after the register is built, so the listing made by then is left out and the sixteen
    // look-ups below must add none.
    const int before = listed;
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(jobs.getEnqClientNameByRef("HARBOUR"), "Harbour Estates Ltd");
        EXPECT_EQ(jobs.getEnqClientNameByRef("NORTH"), "Northfield Council");
    }
    EXPECT_TRUE(jobs.hasEnquiries());
    EXPECT_EQ(listed, before) << "the step has listed the folder already";

    // The register handed to a picker outlives the step, and the next step asks the folder again.
    endStep();
    EXPECT_EQ(jobs.getEnqClientNameByRef("HARBOUR"), "Harbour Estates Ltd");
    EXPECT_EQ(listed, before + 1);
}

TEST_F(CompanionLookups, OnlyTheFirstDeliveryAddressIsKept)
{
    offerDeliveryAddress(db, number(1001), "Gate 1");
    offerDeliveryAddress(db, number(1001), "Gate 2");
    EXPECT_EQ(findJob(db, number(1001))->delAddr.str(), "Gate 1");
}

TEST_F(CompanionLookups, EnquiriesAreFiledInTheCompanionsTree)
{
    EXPECT_EQ(location("JOB", 1001), "own/");
    // This row's notes hold the root of the tree for jobs. The root for enquiries is its comment,
    // which stays empty until later in the test.
    const auto roots = add(companions.quennick, QRVPM, {.designator = "0", .code = "-2", .notes = root});
    EXPECT_EQ(location("JOB", 1001, Date(2011, 2, 15)), "own/");
    EXPECT_EQ(location("ENQ", 482), "own/") << "there is no root for enquiries";

    const QString year = root + "2026 YEAR 1001 to PRESENT/";
    // The number keeps its leading blanks in the folder name, so it is not "Tender 7".
    const QString tender = "/Correspondence/110/Tender         7/";
    EXPECT_EQ(location("JOB", 1001), year + "1001 HARBOUR Warehouse Refit Quay Road, Bristol" + tender);
    EXPECT_EQ(location("JOB", 1002), year + "1002 NORTH School Roof Mill Lane, Bath" + tender);
    // Asking for the location also creates the folders.
    EXPECT_TRUE(QDir(location("JOB", 1002)).exists());

    change(companions.quennick, roots, [&](CompanionParameter& row) { row.comment = root; });
    // Enquiries are filed under their own year, and their numbers carry an "E".
    EXPECT_TRUE(location("ENQ", 482).startsWith(root + "2011 YEAR E482 to PRESENT/E482 NORTH "));

    // The description becomes part of a folder name, and this one would lead out of the job's
    // folder, so the enquiry stays in "own/".
    companions.addJob(1003, "NORTH", "x/../../escape", "Here");
    EXPECT_EQ(location("JOB", 1003), "own/");
}

TEST_F(CompanionLookups, ALinkPlantedInTheTreeNeverTakesTheEnquiry)
{
    add(companions.quennick, QRVPM, {.designator = "0", .code = "-2", .notes = root});
    const QTemporaryDir elsewhere;
    // By its name this would be the year folder for 1001 as well, since its range starts at 0000.
    QFile::link(elsewhere.path(), root + "2026 YEAR 0000 to PRESENT");
    const QString year = root + "2026 YEAR 1001 to PRESENT/";
    const QString job = year + "1001 HARBOUR Warehouse Refit Quay Road, Bristol/";
    EXPECT_EQ(location("JOB", 1001), job + "Correspondence/110/Tender         7/") << "the link is passed over";

    // The real folder was made by the call above and has to go before a link can take its name.
    QDir(job + "Correspondence/110/").removeRecursively();
    QFile::link(elsewhere.path(), job + "Correspondence/110");
    EXPECT_EQ(location("JOB", 1001), "own/");
    QFile::link(elsewhere.path(), year + "1002 NORTH School Roof Mill Lane, Bath");
    EXPECT_EQ(location("JOB", 1002), "own/");
    // Nothing was created through any of the three links.
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

struct UserAlignment : testing::Test {
    Stored<UserRecord> user(const char* nameRef) { return db[BVTUSER].by(tags::BVTUSER1).find(nameRef).value(); }

    TestDatabase db;
    Companions companions{db};
    // The alignment also updates this object: its signPword is checked after the full run.
    User loggedIn{.nameRef = "ANN"};
};

TEST_F(UserAlignment, CopiesDetailsAndPasswordsButNeverRightsOrBlankPasswords)
{
    add(db, BVTUSER, {.nameRef = "ANN", .dept = "QS", .signatory = true});
    add(db, BVTUSER, {.nameRef = "CY", .password = digestPassword("MINE", DigestCost::cheap)});
    companions.addUser("ANN", "apple", "Archer");
    // ANNE begins with ANN, so aligning just "ANN" must not bring her in; the count of two below
    // shows that it does not.
    companions.addUser("ANNE", "pear");
    companions.addUser("CY", "");
    companions.addUser("DEE", "");

    Database viewOnly = openDatabase(db.path(), Access::readOnly);
    // On a read-only database the call has to return without an error and without adding anyone.
    alignMorrowdeskUsers(viewOnly, loggedIn);
    alignMorrowdeskUsers(db, loggedIn, "ANN");
    EXPECT_EQ(db[BVTUSER].count(), 2U);
    EXPECT_EQ(user("ANN").surname, "Archer");
    EXPECT_TRUE(user("ANN").signatory && user("ANN").dept == "QS");

    alignMorrowdeskUsers(db, loggedIn);
    EXPECT_TRUE(passwordMatches("APPLE", loggedIn.signPword));
    EXPECT_TRUE(passwordMatches("PEAR", user("ANNE").password.str()));
    EXPECT_FALSE(user("ANNE").signatory);
    // The companion holds a blank password for CY, so the one already stored here stays.
    EXPECT_TRUE(passwordMatches("MINE", user("CY").password.str()));
    EXPECT_FALSE(passwordMatches("", user("DEE").password.str()));
}

TEST_F(UserAlignment, ThreeHundredUnchangedUsersCauseNoWrite)
{
    Transaction all(companions.morrowdesk, QRVUSR);
    for (int count = 0; count < 300; ++count)
        companions.addUser("U" + QString::number(count), "P" + QString::number(count));
    all.commit();
    alignMorrowdeskUsers(db, loggedIn);
    EXPECT_EQ(db[BVTUSER].count(), 300U);

    os::WatchedFileSystem files(os::unsyncedFileSystem());
    Database watched(db.path(), {.files = &files});
    // Set after the database is opened, so it sees just the calls of the second alignment. The
    // first has already copied all 300 users, and one write now fails the test with the name of
    // the file.
    files.beforeCall = [](os::FileCall call, const QString& path) {
        EXPECT_NE(call, os::FileCall::write) << path.toStdString();
    };
    alignMorrowdeskUsers(watched, loggedIn);
}

} // namespace
} // namespace borvantis::test
