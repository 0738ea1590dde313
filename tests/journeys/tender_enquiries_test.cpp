#include "app/destinations.h"
#include "app/menus.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "tables/contracts.h"
#include "tables/database.h"
#include "tables/suppliers.h"
#include "tables/tenders.h"
#include "tenders/forms/tender_register.h"
#include "tenders/rules/enquiries.h"
#include "tenders/rules/tenderers.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

/// A roofing package on a job of the companion register, with five roofers in the supplier register: four
/// preferred for tendering, and one linked to the trade that is not.
struct TenderEnquiries : ::testing::Test {
    TenderEnquiries()
    {
        fillDestinations(pc.context.destinations);
        companions.withUsualJobs();
        add(db, BVTCCOD, {.code = "101", .descrip = "Roofing"});
        for (const char* code : {"ANYROOF", "SLATERS", "TILERS", "WRIGHTS"}) {
            add(db, BVTSUPP,
                {.code = code, .desc = QString(code) + " Ltd", .contact = "Jo", .costCode = "101", .prefTend = true});
        }
        add(db, BVTSUPP, {.code = "LINKED", .desc = "Linked Ltd", .contact = "Al", .costCode = "202"});
        add(db, BVTSTRA, {.trade = "101", .supplier = "LINKED"});
    }

    Tenderer tendererOf(int enquiry, const char* supplier) const
    {
        return tenders::findTenderer(db, number(enquiry), supplier).value();
    }

    Workstation pc{{.nameRef = "ANN", .signatory = true}};
    Database& db = pc.db();
    Companions companions{db};
};

/// A surveyor puts the package out to four roofers, records what comes back, copies the enquiry for the next
/// package, and clears both away when the work is let.
TEST_F(TenderEnquiries, AnEnquiryIsPutOutToFourTenderersItsReturnsRecordedCopiedArchivedAndItsCopyDeleted)
{
    Driver user([&] { menuMain(pc.context); });
    user.click("Tender Enquiries");
    user.expectForm("Tender Enquiries");
    user.click("Add Tender Enquiry");
    user.expectForm("Add Tender Enquiry");
    user.choose("Type", "Job/Project");
    user.fill("Project/Job No.", "1001");
    user.choose("Cost Code", "101");
    user.choose("Dir. Responsible", "ANN");
    user.click("Save & Enter Tenderers");

    // Straight on to its tenderers, the trade's preferred ones offered.
    user.expectForm("Add Tenderers");
    GridSteps offered(user, "Available Suppliers");
    EXPECT_EQ(offered.column("Ref."), QStringList({"ANYROOF", "SLATERS", "TILERS", "WRIGHTS"}));
    user.click(">>");
    user.click("Save Selected Tenderers");
    user.expectForm("Tender Enquiries");
    GridSteps enquiries(user, "Tender Enquiries");
    GridSteps tenderers(user, "Tenderers");
    EXPECT_EQ(enquiries.cell("Tender Ref."), "1/JOB/1001");
    EXPECT_EQ(tenderers.column("Supplier"), QStringList({"ANYROOF", "SLATERS", "TILERS", "WRIGHTS"}));

    // Two returns typed in the grid, a third with its bid through the tenderer's details.
    for (const char* supplier : {"ANYROOF", "SLATERS"}) {
        tenderers.select(supplier);
        tenderers.edit("Returned", "12/06/2026");
        tenderers.edit("Status", "s");
    }
    tenderers.select("TILERS");
    user.click("Edit Tenderer");
    user.expectForm("Edit Tenderer Details");
    user.click("Today");
    user.fill("Total 'Bid price'", "48,250.00");
    user.click("Save Details");
    user.expectForm("Tender Enquiries");
    EXPECT_EQ(tenderers.column("Bid Price"), QStringList({"0.00", "0.00", "48,250.00", "0.00"}));
    EXPECT_EQ(tendererOf(1, "SLATERS").retnDt, Date(2026, 6, 12));
    EXPECT_EQ(tendererOf(1, "SLATERS").status, "S");
    EXPECT_EQ(tendererOf(1, "TILERS").retnDt, pc.context.today());
    EXPECT_EQ(tendererOf(1, "WRIGHTS").status, "") << "a cell left alone is not written";

    // The copy, for the next trade of the job, keeps none of the tenderers.
    user.click("Copy Tender Enquiry");
    user.expectForm("Copy Tender Enquiry");
    user.choose("Cost Code", "101");
    user.click("Save & Enter Tenderers");
    user.expectForm("Add Tenderers");
    user.click("Close");
    user.expectForm("Tender Enquiries");
    EXPECT_EQ(enquiries.cell("Tender Ref."), "2/JOB/1001");
    EXPECT_TRUE(tenderers.rows().isEmpty());

    // The first is let and archived with its tenderers; the copy is not wanted after all.
    user.click("First Enquiry");
    user.click("Archive Enquiry");
    user.expectMessage("Archive Tender Enquiry No. [1/JOB/1001               ]", "Yes");
    EXPECT_EQ(enquiries.column("Tender Ref."), QStringList({"2/JOB/1001"}));
    EXPECT_EQ(db[tenders::archivedEnquiries].count(), 1U);
    EXPECT_EQ(db[tenders::archivedTenderers].count(), 4U);
    user.click("Delete");
    user.type("Password", Workstation::password);
    user.click("Ok");
    user.expectMessage("Are You Sure", "Yes");
    user.expectMessage("Tender Enquiry Deleted");
    EXPECT_TRUE(enquiries.rows().isEmpty());
    EXPECT_TRUE(db[BVTTENQ].isEmpty());
    EXPECT_TRUE(db[BVTTDETL].isEmpty());
    EXPECT_EQ(tenders::proposeEnquiryNo(db).trimmed(), "2") << "the archived number is never given again";
    user.abandon();
}

/// Two surveyors at two desks on one enquiry: one types a status in the grid while the other records the same
/// tenderer's return and bid; then both archive it.
TEST_F(TenderEnquiries, TwoDesksRecordingOneTenderersReturnKeepBothAndOnlyOneArchives)
{
    add(db, BVTTENQ,
        {.code = number(1),
         .type = tenders::onJob,
         .projectNo = number(1001),
         .tenderNo = tenders::tenderNoOf(number(1), tenders::onJob, number(1001)),
         .raisedBy = "ANN",
         .costCode = "101",
         .status = "I"});
    tenders::addTenderer(db, number(1), "SLATERS");
    Workstation other(pc, {.nameRef = "BEN"});
    fillDestinations(other.context.destinations);
    Driver ann([&] { menuMain(pc.context); });
    ann.click("Tender Enquiries");
    {
        Driver ben([&] { tenders::tenderEnquiries(other.context); });
        ben.click("Edit Tenderer");
        ben.expectForm("Edit Tenderer Details");
        ben.fill("Date Returned", "12/06/2026");
        ben.fill("Total 'Bid price'", "31,000.00");
        ben.click("Save Details");
        ben.click("Close");
        ben.expectFinished();
    }
    GridSteps(ann, "Tenderers").edit("Status", "s"); // her grid still shows no return
    const Tenderer both = tendererOf(1, "SLATERS");
    EXPECT_EQ(both.status, "S");
    EXPECT_EQ(both.retnDt, Date(2026, 6, 12)) << "not wiped by the grid's stale row";
    EXPECT_EQ(both.bidPrice.toGrouped(), "31,000.00");

    // He archives it while her register still shows it: she is told it has gone.
    {
        Driver ben([&] { tenders::tenderEnquiries(other.context); });
        ben.click("Archive Enquiry");
        ben.expectMessage("Archive Tender Enquiry No. [1/JOB/1001               ]", "Yes");
        EXPECT_TRUE(GridSteps(ben, "Tender Enquiries").rows().isEmpty());
        ben.click("Close");
        ben.expectFinished();
    }
    ann.click("Archive Enquiry");
    ann.expectMessage("Archive Tender Enquiry No. [1/JOB/1001               ]", "Yes");
    ann.expectMessage("The Tender Enquiry No. [         1] seems to have been deleted");
    EXPECT_EQ(db[tenders::archivedEnquiries].count(), 1U);
    EXPECT_EQ(db[tenders::archivedTenderers].count(), 1U);
    EXPECT_TRUE(GridSteps(ann, "Tender Enquiries").rows().isEmpty());
    ann.abandon();
}

/// A surveyor letting the roofing on job 1001 looks up, from the contract, who priced it, and invites one more.
TEST_F(TenderEnquiries, AContractsAdvancedMenuShowsTheEnquiriesOfItsJobAndTradeAndTakesAnotherTenderer)
{
    add(db, BVTCTYP, {.code = "SC", .descrip = "Sub-Contract", .approvals = 2});
    add(db, BVTCONT,
        {.code = number(57),
         .contractNo = "1001/SC/57/101",
         .projectNo = number(1001),
         .cType = "SC",
         .supplier = "SLATERS",
         .costCode = "101"});
    for (const auto& [code, costCode] : std::vector<std::pair<int, const char*>>{{1, "101"}, {2, "202"}}) {
        add(db, BVTTENQ,
            {.code = number(code),
             .type = tenders::onJob,
             .projectNo = number(1001),
             .tenderNo = tenders::tenderNoOf(number(code), tenders::onJob, number(1001)),
             .raisedBy = "ANN",
             .costCode = costCode,
             .status = "E"});
    }
    tenders::addTenderer(db, number(1), "SLATERS");

    Driver user([&] { menuMain(pc.context); });
    user.click("Contracts & Purchase Orders");
    user.expectForm("Select Contract/Order Type");
    user.click("Sub-Contract / Services Order");
    user.click("Advanced Menu");
    user.click("Tender Enquiries for Contract/Order: 57");
    user.expectForm("Contract Tender Enquiries");
    GridSteps enquiries(user, "Tender Enquiries");
    GridSteps tenderers(user, "Tenderers");
    EXPECT_EQ(enquiries.rows(), QStringList({"1/JOB/1001.101|ANN|Evaluating"}));
    EXPECT_EQ(tenderers.column("Supplier"), QStringList({"SLATERS"}));

    user.click("Add Tenderer");
    user.expectForm("Add Tenderers");
    GridSteps offered(user, "Available Suppliers");
    EXPECT_EQ(offered.column("Ref."), QStringList({"LINKED"})) << "linked to the trade, preferred or not";
    user.click(">");
    user.click("Save Selected Tenderers");
    user.expectForm("Contract Tender Enquiries");
    EXPECT_EQ(tenderers.column("Supplier"), QStringList({"LINKED", "SLATERS"}));
    EXPECT_EQ(tendererOf(1, "LINKED").contact.trimmed(), "Al");
    user.abandon();
}

} // namespace
} // namespace borvantis::test
