#include "contracts/forms/contract_form.h"
#include "contracts/rules/signing.h"
#include "support/variations/contract_desk.h"
#include "tables/companions.h"
#include "tables/database.h"
#include "tables/suppliers.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

class EditContract : public ContractDesk {
protected:
    EditContract()
    {
        add(pc.db(), BVTCCOD, {.code = "DRN", .descrip = "Drainage"});
        contract = change(pc.db(), contract, [](Contract& row) {
            row.descrip = "DRAINAGE";
            row.date = {2026, 6, 1};
            row.signatory = "BOB";
            row.costCode = "DRN";
            row.endDt = {2026, 9, 30};
            row.retPeriod = 12;
            row.labour = row.citbLevy = true;
        });
    }

    std::unique_ptr<Driver> open(Workstation& at, const Stored<Contract>& shown)
    {
        const contracts::RegisterLinks links{.supplierDetails = [](Context&, const auto&) { return true; }};
        return std::make_unique<Driver>(
            [&at, shown, links, this] { saved = contracts::editContract(at.context, shown, links); });
    }

    std::optional<Stored<Contract>> saved;
};

TEST_F(EditContract, ANewNumberGoesWithTheVariationsPaymentsAndAppendixButMustBeFree)
{
    add(pc.db(), BVTCONT, {.code = number(61), .cType = "SC"});
    add(pc.db(), BVTVARI,
        {.contract = contract.code,
         .identNo = "0000000001",
         .serialNo = "0000000001",
         .vType = "VO",
         .vStatus = "INI",
         .suppCost = 300});
    add(pc.db(), BVTPAYA, {.contract = contract.code, .identNo = "0000000001", .pStatus = "INI"});
    add(pc.db(), BVTAPPX, {.cType = "SC", .contract = contract.code, .itemNo = "1.1"});
    Companions companions(pc.db());
    companions.withUsualJobs(); // job 1001 is confirmed
    add(companions.quennick, QRVDOCS, {.dType = "SC", .code = contract.code, .madeBy = "ARCH", .clientDrg = "D-101"});
    add(companions.quennick, QRVDOCS, {.dType = "JOB", .code = contract.code, .madeBy = "ARCH", .clientDrg = "D-102"});
    auto user = open(pc, contract);
    EXPECT_EQ(user->caption(), "Edit Sub-Contract");
    EXPECT_EQ(user->focused(), "Supplier");
    EXPECT_EQ(user->value("Estimated Final Value"), "12,800.00"); // the sell cost with the variation's
    user->fill("Order No.", "61");
    user->click("Save  Changes");
    user->expectMessage("The 'Contract/Order No.' already exists");
    EXPECT_EQ(user->focused(), "Order No.");
    user->fill("Order No.", "60");
    EXPECT_EQ(user->value("Ref. No."), "1001/SC/60/DRN");
    EXPECT_EQ(user->value("Estimated Final Value"), "12,800.00"); // the variation is still the contract's
    EXPECT_EQ(user->value("Margin"), "2,800.00");
    user->fill("Supplier", contract.supplier.trimmed()); // not taken for a second order of the same supplier
    user->click("Save  Changes");
    completeReview(*user);
    user->expectFinished();

    EXPECT_EQ(now(contract).code, number(60));
    EXPECT_EQ(now(contract).contractNo, Text<24>("1001/SC/60/DRN"));
    EXPECT_EQ(now(contract).contingcy, Decimal(2800));
    EXPECT_TRUE(variationsOf57().empty());
    EXPECT_TRUE(paymentsOf57().empty());
    EXPECT_EQ(pc.db()[BVTVARI].by("BVTVARI1").under(number(60)).count(), 1U);
    EXPECT_EQ(pc.db()[BVTPAYA].by("BVTPAYA1").under(number(60)).count(), 1U);
    EXPECT_EQ(pc.db()[BVTAPPX].by("BVTAPPX1").under(Text<3>("SC"), number(60)).count(), 1U);
    // The contract's own documents follow it; a job's register that happens to share the number does not.
    const auto documents = companions.quennick[QRVDOCS].by("QRVDOCS1");
    EXPECT_EQ(documents.under(Text<3>("SC"), number(60)).count(), 1U);
    EXPECT_EQ(documents.under(Text<3>("SC"), contract.code).count(), 0U);
    EXPECT_EQ(documents.under(Text<3>("JOB"), contract.code).count(), 1U);
}

TEST_F(EditContract, ANegativeMarginIsQuestionedAndYesGoesBackToTheSellCost)
{
    auto user = open(pc, contract);
    user->fill("Let Value", "13,000");
    EXPECT_EQ(user->value("Margin"), "-500.00");
    user->click("Save  Changes");
    user->expectMessage("The 'Margin' is now less than Zero - do you want to alter the 'Sell-Cost'?", "Yes");
    EXPECT_EQ(user->focused(), "'Sell Cost'");
    user->click("Save  Changes");
    user->expectMessage("The 'Margin' is now less than Zero", "No");
    completeReview(*user);
    user->expectFinished();
    EXPECT_EQ(now(contract).contingcy, Decimal(-500));
    EXPECT_EQ(now(contract).finValue, Decimal(13'000));
}

TEST_F(EditContract, ASignatureGivenWhileTheFormWasOpenWinsOverTheEdit)
{
    auto user = open(pc, contract);
    user->fill("Let Value", "9,000");
    Workstation& other = elsewhere({.nameRef = "BOB", .signatory = true});
    ASSERT_EQ(contracts::sign(other.db(), contract, other.context.user, other.context.today(),
                              contracts::SupplierCheck::passed),
              contracts::Signing::done);
    user->click("Save  Changes");
    user->expectMessage("This Sub-Contract has been approved by someone else - Unable to Save");
    user->click("Quit");
    user->expectFinished();
    EXPECT_EQ(now(contract).letValue, Decimal(10'000));
    EXPECT_EQ(now(contract).approvedBy, Text<8>("BOB"));
}

TEST_F(EditContract, AChosenSupplierMustBeInsuredAndApprovedByADirector)
{
    add(pc.db(), BVTSUPP, {.code = "NOCOVER", .taxSeenBy = "BOB"});
    add(pc.db(), BVTSUPP, {.code = "UNSEEN", .insurExp = {2027, 1, 1}});
    auto user = open(pc, contract);
    user->fill("Supplier", "nocover");
    user->expectMessage("The 'Supplier' has no insurance details - or they expire within 7 days");
    EXPECT_EQ(user->focused(), "Supplier");
    EXPECT_TRUE(user->isTicked("DEMO CONSTRUCTION LTD Supervision Required (H & Safety)")); // no safety review
    user->fill("Supplier", "unseen");
    user->expectMessage("The 'Supplier' has not been approved by a Director");
    user->fill("Supplier", "acme");
    EXPECT_EQ(user->focused(), "Description");
    EXPECT_FALSE(user->isTicked("DEMO CONSTRUCTION LTD Supervision Required (H & Safety)"));
    user->click("Quit");
    user->expectFinished();
}

TEST_F(EditContract, FromTheFirstSignatureOnItOnlyShows)
{
    contract = change(pc.db(), contract, [](Contract& row) { row.approv2dBy = "BOB"; }); // the first withdrew
    auto user = open(pc, contract);
    EXPECT_FALSE(user->has("Save  Changes"));
    EXPECT_FALSE(user->isEnabled("Let Value"));
    EXPECT_FALSE(user->isEnabled("Supplier"));
    EXPECT_EQ(user->focused(), "Description");
    EXPECT_EQ(user->value("2nd Approval"), "BOB");
    user->press(Qt::Key_Escape);
    user->expectFinished();
    EXPECT_FALSE(saved);
}

} // namespace
} // namespace borvantis::test
