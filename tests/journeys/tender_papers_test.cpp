#include "app/destinations.h"
#include "app/menus.h"
#include "contracts/forms/advanced_contracts.h"
#include "database/rules/defaults.h"
#include "platform/os/file_system.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "tables/companions.h"
#include "tables/contracts.h"
#include "tables/database.h"
#include "tables/suppliers.h"
#include "tables/tenders.h"
#include "tenders/rules/appendix.h"
#include "tenders/rules/enquiries.h"

#include <QProcess>

#include <atomic>
#include <thread>

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

using testing::HasSubstr;
using testing::Not;

/// Each row of a table as a program that only knows the file format reads it: the columns asked for, joined by "|".
/// A column left empty, as a false tick or a zero of a new row may be, reads as nothing.
QStringList readByAnotherProgram(const QString& table, const QStringList& columns)
{
    QProcess reader;
    reader.start(
        "/usr/bin/python3",
        QStringList{"-Xutf8", "-c",
                    "import dbfread, sys\n"
                    "for row in dbfread.DBF(sys.argv[1], encoding='cp1252'):\n"
                    "    print('|'.join(('' if row[c] is None else str(row[c])).strip() for c in sys.argv[2:]))",
                    table} +
            columns);
    reader.waitForFinished();
    return QString::fromUtf8(reader.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

struct TenderPapers : testing::Test {
    TenderPapers()
    {
        fillDestinations(pc.context.destinations);
        companions.withUsualJobs();
        add(db, BVTCCOD, {.code = "101", .descrip = "Roofing"});
        for (const char* number : {"A-101", "A-102", "S-001"})
            add(companions.quennick, QRVDOCS,
                {.dType = "JOB",
                 .code = test::number(1001),
                 .madeBy = QString(number).startsWith('A') ? "ARCH" : "ENG",
                 .clientDrg = number,
                 .revNo = "A",
                 .drgTitle = QString("WAREHOUSE ") + number,
                 .dateRecd = Date(2026, 5, 20)});
    }

    Workstation pc{{.nameRef = "ANN", .signatory = true}};
    Database& db = pc.db();
    Companions companions{db};
};

/// A buyer prepares the papers of a fresh enquiry while a colleague opens its appendix at the same moment.
TEST_F(TenderPapers, AnEnquirysAppendixAndDocumentRegisterArePreparedFromTheMainMenu)
{
    const auto enquiry = add(db, BVTTENQ,
                             {.code = number(12),
                              .type = "JOB",
                              .projectNo = number(1001),
                              .tenderNo = "12/JOB/1001",
                              .raisedBy = "ANN",
                              .raisedDt = Date(2026, 6, 1),
                              .descrip = "QUAY ROAD, BRISTOL",
                              .costCode = "101",
                              .status = "P"});
    const auto defaults = database::builtInTenderAppendix();

    Driver user([&] { menuMain(pc.context); });
    user.click("Tender Enquiries");
    user.expectForm("Tender Enquiries");
    EXPECT_TRUE(user.has("Appendix"));
    EXPECT_FALSE(user.has("Appendix *"));

    // The colleague's workstation opens the same appendix as the buyer clicks: one set of rows is made.
    std::atomic<bool> go = false;
    std::thread colleague([&] {
        // Patient, as a workstation is, so that a busy machine cannot make it give up before the other is done.
        Database theirs(db.path(), {.files = &os::unsyncedFileSystem(), .patience = std::chrono::seconds(5)});
        while (!go)
            std::this_thread::yield();
        tenders::makeEnquiryAppendix(theirs, enquiry, defaults);
    });
    go = true;
    user.click("Appendix");
    colleague.join();
    user.expectForm("TenderAppendix");
    EXPECT_EQ(tenders::appendixOf(db, enquiry.code).count(), defaults.size());

    GridSteps appendix(user);
    appendix.select("Anticipated start on site");
    appendix.edit("Particulars", "Week 32, for 6 weeks");
    appendix.select("Cranage");
    appendix.chooseOption("Particulars", "Both");
    user.click("Preview");
    user.expectForm("Preview");
    user.click("Print");
    user.click("Close");
    user.click("Close");
    user.expectForm("Tender Enquiries");
    EXPECT_TRUE(user.has("Appendix *")) << "the register reads the enquiry again";
    ASSERT_EQ(pc.printers.jobs.size(), 1U);
    const std::string printed = textOf(pc.printers.jobs.back().document, "TENDERAPPENDIX");
    for (const char* expected :
         {"12/JOB/1001", "1001 - Warehouse Refit", "101 - Roofing", "Week 32, for 6 weeks", "Cranage Both"})
        EXPECT_THAT(printed, HasSubstr(expected));

    // Its register starts as the job's; one document comes in and one is withdrawn.
    user.click("Document Register");
    user.expectForm("Documents");
    GridSteps documents(user);
    EXPECT_EQ(documents.column("Document No."), QStringList({"A-101", "A-102", "S-001"}));
    user.click("Add Document");
    user.fill("Originator", "QS");
    user.fill("Document No.", "bq-01");
    user.fill("Revision", "");
    user.fill("Document Title", "bills of quantities");
    user.click("Save & Return");
    documents.select("A-102");
    documents.click("W/D");
    user.click("Preview");
    user.click("Print");
    user.click("Close");
    user.click("Close");
    user.expectForm("Tender Enquiries");
    EXPECT_TRUE(user.has("Document Register *"));
    const std::string listed = textOf(pc.printers.jobs.back().document, "DOCUMENTREGISTER");
    EXPECT_THAT(listed, HasSubstr("BQ-01"));
    EXPECT_THAT(listed, HasSubstr("BILLS OF QUANTITIES"));
    EXPECT_THAT(listed, Not(HasSubstr("A-102")));
    user.abandon();

    // The job register's own program finds the tender's register beside the job's, which is as it was.
    EXPECT_EQ(readByAnotherProgram(companions.quennick.path() + "/QRVDOCS.DBF",
                                   {"DTYPE", "CODE", "MADEBY", "CLIENTDRG", "DRGTITLE", "WITHDRAWN"}),
              QStringList({"JOB|1001|ARCH|A-101|WAREHOUSE A-101|", "JOB|1001|ARCH|A-102|WAREHOUSE A-102|",
                           "JOB|1001|ENG|S-001|WAREHOUSE S-001|", "TJB|12|ARCH|A-101|WAREHOUSE A-101|",
                           "TJB|12|ARCH|A-102|WAREHOUSE A-102|True", "TJB|12|ENG|S-001|WAREHOUSE S-001|",
                           "TJB|12|QS|BQ-01|BILLS OF QUANTITIES|"}));
    const QStringList appendixRows =
        readByAnotherProgram(db.path() + "/BVTTAPPX.DBF", {"TENQNO", "ITEM_NO", "COMMENTS", "OPTION"});
    EXPECT_EQ(appendixRows.size(), static_cast<qsizetype>(defaults.size()));
    EXPECT_TRUE(appendixRows.contains("12|02.01|Week 32, for 6 weeks|"));
    EXPECT_TRUE(appendixRows.contains("12|06.08||3"));
}

/// From a contract's advanced menu: the job's register as it stands, and the contract's own, made from it once.
TEST_F(TenderPapers, AContractsAdvancedMenuOpensItsJobsRegisterAndItsOwn)
{
    add(db, BVTCTYP, {.code = "SC", .descrip = "Sub-Contract", .approvals = 1});
    const auto contract = add(
        db, BVTCONT, {.code = number(57), .contractNo = "1001/SC/57/101", .projectNo = number(1001), .cType = "SC"});
    Driver user([&] { contracts::advancedContracts(pc.context, contract); });
    user.click("Document Register for Job/Project No.: 1001");
    user.expectForm("Documents");
    EXPECT_EQ(GridSteps(user).column("Document No."), QStringList({"A-101", "A-102", "S-001"}));
    user.click("Close");
    user.click("Document Register for Contract/Order: 57");
    user.expectForm("Documents");
    GridSteps(user).select("S-001");
    GridSteps(user).click("W/D");
    user.click("Close");
    user.click("Close");
    user.expectFinished();
    EXPECT_EQ(readByAnotherProgram(companions.quennick.path() + "/QRVDOCS.DBF", {"DTYPE", "CODE", "WITHDRAWN"}),
              QStringList({"JOB|1001|", "JOB|1001|", "JOB|1001|", "SC|57|", "SC|57|", "SC|57|True"}));
}

} // namespace
} // namespace borvantis::test
