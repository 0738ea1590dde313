/*
 * Runs the contract print dialog as a user would and checks two results: the jobs that reached the
 * printers and the prn flags stored on the contract. The fixture prepares a contract to which
 * order, design sheet, conditions and appendix all apply. The tests then open the dialog, answer
 * its forms in the order they appear and read the flags through now(contract), since the dialog
 * writes to the database and not to the fixture's copy.
 */
#include "contracts/forms/prn_contract.h"
#include "support/variations/contract_desk.h"
#include "tables/database.h"
#include "tables/suppliers.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

using testing::HasSubstr;

class DocumentSet : public ContractDesk {
protected:
    DocumentSet()
    {
        const auto type = pc.db()[BVTCTYP].by(tags::BVTCTYP1).find(Text<3>("SC")).value();
        change(pc.db(), type, [](ContractType& row) { row.appendix = true; });
        // Both approvals are filled in here; the last test empties the second one to show that
        // printing then records nothing.
        contract = change(pc.db(), contract, [](Contract& row) {
            row.designResp = true;
            row.approvedBy = "ANN";
            row.approv2dBy = "BOB";
        });
        add(pc.db(), BVTAPPX, {.cType = "SC", .contract = contract.code, .itemNo = "1", .altDesc = "PROGRAMME"});
    }

    std::unique_ptr<Driver> open()
    {
        // The lambda captures this, so the contract member is read when the dialog starts. Changes
        // to the contract therefore belong before open().
        return std::make_unique<Driver>([this] { contracts::prnContract(pc.context, contract); });
    }
};

TEST_F(DocumentSet, TheFirstPrintGivesNumberedCopiesAndRecordsEveryDocument)
{
    auto user = open();
    for (const char* box :
         {"Contract / Order", "Design Responsibility", "Sub-Contract Terms & Conditions", "Appendix 1"})
        EXPECT_TRUE(user->isTicked(box)) << box;
    EXPECT_FALSE(user->isTicked("C.I.S. Verification Form")); // ACME's tax reference is known
    user->click("Print");
    user->expectForm("No of Copies of Contract/Order Required");
    user->type("No. of Copies", "3");
    user->click("Print");
    user->expectMessage("Quennick Folder not specified"); // the risk assessment form, which comes last
    user->expectForm("Contract / Order Print Options");
    user->click("Close");
    user->expectFinished();

    const auto& jobs = pc.printers.jobs;
    // Three copies of the order do not make three jobs: the count stays at one job per document,
    // and the three labels are looked for together in the text of jobs[0].
    ASSERT_EQ(jobs.size(), 4U); // order, design sheet, conditions, appendix
    const std::string copies = jobs[0].text();
    for (const char* label : {"Supplier Copy", "Surveyor Copy", "File Copy"})
        EXPECT_THAT(copies, HasSubstr(label));
    EXPECT_THAT(jobs[3].text(), HasSubstr("File Copy")); // the appendix goes in as many copies
    const auto stored = now(contract);
    EXPECT_TRUE(stored.prnOrder && stored.prnDesign && stored.prnTerms && stored.prnAppx);
}

TEST_F(DocumentSet, ClosingTheCopiesDialogPrintsAndRecordsNothing)
{
    auto user = open();
    user->click("Print");
    // Escape leaves the copies dialog only, so the options form still has to be closed. The design
    // sheet needs no number of copies, yet its flag must stay clear too.
    user->press(Qt::Key_Escape);
    user->click("Close");
    user->expectFinished();
    EXPECT_TRUE(pc.printers.jobs.empty());
    EXPECT_FALSE(now(contract).prnDesign);
}

TEST_F(DocumentSet, APreviewIssuesAllButTheOrderItself)
{
    auto user = open();
    user->click("Preview");
    // One preview for the order, the design sheet, the conditions and the appendix in turn; the
    // risk assessment form then stops with its message.
    for (int shown = 0; shown < 4; ++shown) {
        user->expectForm("Preview");
        user->press(Qt::Key_Escape);
    }
    user->expectMessage("Quennick Folder not specified");
    user->click("Close");
    user->expectFinished();
    const auto stored = now(contract);
    EXPECT_FALSE(stored.prnOrder);
    EXPECT_TRUE(stored.prnDesign && stored.prnTerms && stored.prnAppx);
}

TEST_F(DocumentSet, AnIssuedSetStartsClearAndAnUnapprovedOneRecordsNothing)
{
    add(pc.db(), BVTSUPP, {.code = "TAXED", .taxExmpt = "1234567890"});
    contract = change(pc.db(), contract, [](Contract& row) {
        row.supplier = "TAXED";
        row.prnOrder = row.prnDesign = row.prnTerms = row.prnAppx = true;
    });
    auto user = open();
    for (const char* box : {"Contract / Order", "Design Responsibility", "Sub-Contract Terms & Conditions",
                            "Appendix 1", "C.I.S. Verification Form"})
        EXPECT_FALSE(user->isTicked(box)) << box;
    EXPECT_TRUE(user->isTicked("R.A.M.S. Evaluation Form"));
    user->click("Close");
    user->expectFinished();

    // Clearing one flag brings back one tick, so a single job is printed. Without the second
    // approval prnTerms must still be false afterwards.
    contract = change(pc.db(), contract, [](Contract& row) {
        row.approv2dBy = {};
        row.prnTerms = false;
    });
    auto again = open();
    EXPECT_TRUE(again->isTicked("Sub-Contract Terms & Conditions"));
    again->click("Print"); // no order, so no copies are asked for
    again->expectMessage("Quennick Folder not specified");
    again->click("Close");
    again->expectFinished();
    EXPECT_EQ(pc.printers.jobs.size(), 1U);
    EXPECT_FALSE(now(contract).prnTerms);
}

} // namespace
} // namespace borvantis::test
