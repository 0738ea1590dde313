/*
 * Drives the form that lists a contract's tender enquiries with their tenderers, and checks what
 * it shows, adds and deletes. The fixture stores suppliers and enquiries of which only some belong
 * to the contract, so the grids prove the selection. The form opens other forms through the
 * context's destinations, where a test can put its own function to watch a call or take the form's
 * place.
 */
#include "platform/os/paths.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "support/forms/small_screen.h"
#include "tables/contracts.h"
#include "tables/database.h"
#include "tables/suppliers.h"
#include "tenders/forms/choose_tenderers.h"
#include "tenders/forms/contract_tenders.h"
#include "tenders/forms/tender_places.h"
#include "tenders/rules/enquiries.h"
#include "tenders/rules/enquiry_files.h"
#include "tenders/rules/tenderers.h"

#include <QFile>

#include <gmock/gmock.h>

namespace borvantis::tenders {
namespace {

using test::add;
using test::Driver;
using test::GridSteps;
using test::number;

struct ContractTenders : ::testing::Test {
    ContractTenders()
    {
        add(db, BVTCCOD, {.code = "101", .descrip = "Roofing"});
        add(db, BVTCCOD, {.code = "202", .descrip = "Joinery"});
        // One supplier linked to the trade but not preferred, one preferred with it only as its default.
        add(db, BVTSUPP, {.code = "LINKED", .desc = "Linked Ltd", .contact = "Al", .costCode = "202"});
        // This row is the link between supplier and trade. The supplier's own default is 202, so
        // nothing but the link can bring LINKED into the list for trade 101.
        add(db, BVTSTRA, {.trade = "101", .supplier = "LINKED"});
        add(db, BVTSUPP, {.code = "PREFERRED", .desc = "Preferred Ltd", .costCode = "101", .prefTend = true});
        add(db, BVTSUPP, {.code = "SLATERS", .desc = "Slaters Ltd", .costCode = "101", .prefTend = true});
        add(db, BVTSTRA, {.trade = "101", .supplier = "SLATERS"});
        // Only 4 and 7 belong to the contract. Enquiry 2 is for another trade, 3 has the other
        // type although its number is also 1001, and 5 is for another job.
        enquiry(4, onJob, 1001, "101", "L");
        enquiry(2, onJob, 1001, "202", "I");
        enquiry(3, onEnquiry, 1001, "101", "I");
        enquiry(5, onJob, 1002, "101", "I");
        enquiry(7, onJob, 1001, "101", "P");
        // The only tenderer stored here. Enquiry 7 has none, which the tests use to see the second
        // grid empty.
        add(db, BVTTDETL,
            {.tenqNo = number(4),
             .supplier = "SLATERS",
             .contact = "Jo",
             .sentDt = Date(2026, 6, 1),
             .retnDt = Date(2026, 6, 8),
             .status = "S",
             .bidPrice = 12'500});
        contract = add(db, BVTCONT, {.code = number(57), .projectNo = number(1001), .costCode = "101"});
    }

    void enquiry(int code, const char* type, int job, const char* costCode, const char* status)
    {
        // The rule that makes the tender number gets no cost code, so the .101 in the grid's
        // 4/JOB/1001.101 is added when it is shown.
        add(db, BVTTENQ,
            {.code = number(code),
             .type = type,
             .projectNo = number(job),
             .tenderNo = tenderNoOf(number(code), type, number(job)),
             .raisedBy = "BEN",
             .costCode = costCode,
             .status = status});
    }

    test::Workstation pc{{.nameRef = "ANN"}};
    // Refers into pc, so pc has to be declared, and thereby built, first.
    Database& db = pc.db();
    Stored<Contract> contract;
};

TEST_F(ContractTenders, ShowsTheJobsEnquiriesOfTheContractsTradeAndAddsAnySupplierOfTheTrade)
{
    // Starts as the opposite of what is expected, so the check further down also fails if the
    // function below is never called.
    bool registerOpen = true;
    pc.context.destinations.set(to::chooseTenderers, [&](Context& context, const Stored<TenderEnquiry>& enquiry,
                                                         const std::vector<Stored<Supplier>>& offered, bool open) {
        registerOpen = open;
        // Passes the call on to the real form, so that the test can go on and choose suppliers in
        // it.
        chooseTenderers(context, enquiry, offered, open);
    });
    QStringList printed;
    // Takes the place of the prints form and only notes which enquiry and tenderer it was given.
    pc.context.destinations.set(to::enquiryPrints, [&](Context&, const Stored<TenderEnquiry>& enquiry,
                                                       const std::optional<Stored<Tenderer>>& who) {
        printed << enquiry.code.trimmed() + " " + (who ? who->supplier.trimmed() : QString("none"));
    });
    Driver user([this] { contractTenders(pc.context, contract); });
    user.expectForm("Contract Tender Enquiries");
    test::expectFitsSmallScreen(user);
    GridSteps enquiries(user, "Tender Enquiries");
    GridSteps tenderers(user, "Tenderers");
    EXPECT_EQ(enquiries.rows(), QStringList({"4/JOB/1001.101|BEN|Let", "7/JOB/1001.101|BEN|Pending Issue"}));
    EXPECT_EQ(tenderers.headings(),
              QStringList({"Supplier", "Contact", "Contact No.", "Sent", "Returned", "Status", "Bid Price"}));
    EXPECT_EQ(tenderers.column("Bid Price"), QStringList({"12,500.00"}));
    EXPECT_FALSE(tenderers.isEditable("Returned")) << "a grid to read";

    // The test has selected nothing yet, so the result shows that the form starts on the first
    // enquiry and its first tenderer.
    user.click("Letters and Prints");
    EXPECT_EQ(printed, QStringList({"4 SLATERS"}));

    // The tenderers have to follow the selected enquiry; rows left over from enquiry 4 would show
    // here.
    enquiries.select("7/JOB/1001.101");
    EXPECT_TRUE(tenderers.rows().isEmpty());
    user.click("Add Tenderer");
    user.expectForm("Add Tenderers");
    GridSteps offered(user, "Available Suppliers");
    EXPECT_EQ(offered.column("Ref."), QStringList({"LINKED", "SLATERS"}))
        << "every supplier linked to the trade, preferred or not; a default cost code alone does not count";
    EXPECT_FALSE(registerOpen);
    offered.select("LINKED");
    user.click(">");
    user.click("Save Selected Tenderers");
    user.expectForm("Contract Tender Enquiries");
    // The new row takes its contact, Al, from the supplier's own row.
    EXPECT_EQ(tenderers.column("Supplier"), QStringList({"LINKED"}));
    EXPECT_EQ(tenderers.column("Contact"), QStringList({"Al"}));
    // The form comes back to the enquiry it was left on, not to the first one.
    EXPECT_EQ(enquiries.cell("Tender No."), "7/JOB/1001.101");
}

TEST_F(ContractTenders, DeletingATendererAsksAndKeepsItsLetterAndAContractWithoutEnquiriesShowsNone)
{
    const QString letter = ownLetterFile(db.path(), number(4), "SLATERS");
    // The folder has to be there before the file. Both steps are asserted, because without a
    // letter the check that it is kept would mean nothing.
    ASSERT_TRUE(madeAttachmentsFolder(db.path(), number(4)));
    ASSERT_TRUE(os::createFile(letter, "letter"));
    {
        // The block ends this driver before the second contract's form is driven.
        Driver user([this] { contractTenders(pc.context, contract); });
        GridSteps tenderers(user, "Tenderers");
        user.click("Delete");
        // The reference is shown at its full width of ten characters, so SLATERS is followed by
        // three spaces.
        user.expectMessage("Delete Tenderer [SLATERS   ]", "No");
        EXPECT_EQ(tenderers.column("Supplier"), QStringList({"SLATERS"}));
        user.click("Delete");
        user.expectMessage("Delete Tenderer [SLATERS   ]", "Yes");
        EXPECT_TRUE(tenderers.rows().isEmpty());
        EXPECT_TRUE(tenderersOf(db, number(4)).isEmpty());
        EXPECT_TRUE(QFile::exists(letter)) << "unlike the register, a contract's enquiries keep the letters";
    }

    // Of the right trade, but on job 1003, which has no enquiries.
    const auto other = add(db, BVTCONT, {.code = number(58), .projectNo = number(1003), .costCode = "101"});
    Driver user([&] { contractTenders(pc.context, other); });
    EXPECT_TRUE(GridSteps(user, "Tender Enquiries").rows().isEmpty());
    EXPECT_TRUE(GridSteps(user, "Tenderers").rows().isEmpty());
    // With no row to act on, each button has to leave the user on the same form, which the next
    // step expects.
    for (const char* button : {"Add Tenderer", "Edit Tenderer", "Delete", "Letters and Prints"})
        user.click(button);
    user.expectForm("Contract Tender Enquiries");
    user.click("Close");
    user.expectFinished();
}

} // namespace
} // namespace borvantis::tenders
