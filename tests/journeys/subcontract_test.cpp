#include "contracts/forms/contract_register.h"
#include "support/forms/grid_steps.h"
#include "support/variations/contract_desk.h"
#include "tables/database.h"
#include "tables/suppliers.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

using testing::HasSubstr;

/// A labour-only contract let at 10,000.00 is raised, approved by two signatories at two desks and printed, varied
/// twice and paid three times, and its certificates are read back as the subcontractor would read them.
class Subcontract : public ContractDesk {
protected:
    Subcontract() { add(pc.db(), BVTCCOD, {.code = "DRN", .descrip = "Drainage"}); }

    /// Raises a labour-only contract on job 2002 through the register, and makes it the one the test follows.
    void raiseContract(Driver& user)
    {
        user.click("Add Contract");
        GridSteps(user).select("SC");
        user.click("Ok");
        user.expectForm("Add Sub-Contract");
        user.fill("Project/Job No.", "2002");
        user.fill("Supplier", "acme");
        user.fill("'Sell Cost'", "12,500");
        user.fill("Let Value", "10,000");
        user.choose("Dir. Responsible", "BOB");
        user.choose("Cost Code", "DRN");
        user.fill("Description", "drainage to plots 1-20");
        user.fill("Complete Works", "30/09/2026");
        user.tick("'Labour Only' Sub-Contract ?"); // which deducts the levy
        user.click("Save  New Contract");
        user.expectMessage("Quennick Folder not specified"); // this firm keeps no job register
        completeReview(user);
        user.expectForm("Contracts");
        contract = pc.db()[BVTCONT].by("BVTCONT1").find(number(56)).value();
    }

    /// Prints the certificate that the payments page stands on, one copy to the printer.
    static void printCertificate(Driver& user, const QString& identNo)
    {
        user.click("Payments");
        GridSteps(user, "Payment List").select(identNo);
        user.click("Payment Cert.");
        user.type("No. of Copies", "1");
        user.click("Print");
        user.expectForm("Contracts");
    }

    /// One sitting at the register of a desk: the steps, and then the register is closed. Only one window is in
    /// front at a time, so the two desks take turns.
    static void atRegister(Workstation& desk, const std::function<void(Driver&)>& steps)
    {
        const contracts::RegisterLinks links{.supplierDetails = [](Context&, const auto&) { return true; }};
        Driver user([&desk, links] { contracts::runContracts(desk.context, links); });
        if (GridSteps(user, "Contract List").column("Order No.").contains("56"))
            GridSteps(user, "Contract List").select("56", "Order No.");
        steps(user);
        user.click("Close");
        user.expectFinished();
    }

    static void approveWith(Driver& user, const QString& button, const QString& said)
    {
        user.click(button);
        user.type("Password", Workstation::password);
        user.click("Ok");
        user.expectMessage(said);
    }

    static void raiseVariation(Driver& user, const QString& type, const QString& cost)
    {
        user.click("Add Variation");
        GridSteps(user).select(type);
        user.click("Ok");
        user.choose("Cause", "CL");
        user.fill("Description", "extra works " + type);
        user.fill("Reported Cost", cost);
        user.fill("Reported Date", "01/06/2026");
        user.fill("Start Works", "08/06/2026");
        user.fill("Complete Works", "12/06/2026");
        user.click("Save  & Return");
        user.expectForm("Contracts");
    }

    /// Raises a payment from the register and gives it the second signature at the other desk.
    static void raisePayment(Driver& user, const QString& invoice, const QString& note, const QString& setOff = {})
    {
        user.click("Add Payment");
        user.fill("Invoice No.", invoice);
        user.fill("Valuation Note", note);
        user.click("Retention Note");
        if (!setOff.isEmpty()) {
            user.fill("Set-Off Note", "Damaged kerb");
            user.fill("Set-Off to Date", setOff);
        }
        user.click("Save  & Return");
        user.expectForm("Contracts");
    }

    static void countersign(Driver& user, const QString& identNo)
    {
        user.click("Payments");
        GridSteps(user, "Payment List").select(identNo);
        approveWith(user, "'Approve' Payment", "Payment 'Approved'");
    }

    /// The certificate that went to the printer, as the subcontractor reads it.
    std::string certificate(std::size_t job, const QString& name)
    {
        return textOf(pc.printers.jobs.at(job).document, name);
    }
};

TEST_F(Subcontract, FromApprovalThroughThreeCertifiedPaymentsToTheFinalAccount)
{
    Workstation& ann = pc;
    Workstation& bob = elsewhere({.nameRef = "BOB", .signatory = true});

    // A signatory who raises a contract in her own name gives it its first signature.
    atRegister(ann, [this](Driver& user) { raiseContract(user); });
    EXPECT_EQ(now(contract).approvedBy, Text<8>("ANN"));
    EXPECT_TRUE(now(contract).citbLevy);
    atRegister(bob, [](Driver& user) {
        user.click("Comments");
        approveWith(user, "Approve Sub-Contract", "Sub-Contract 'Approved'");
        user.click("Print");
        user.expectForm("Contract / Order Print Options");
        user.click("Print");
        user.type("No. of Copies", "3");
        user.click("Print");
        user.expectMessage("Quennick Folder not specified");
        user.click("Close");
    });
    EXPECT_EQ(now(contract).appImage, Text<10>("IMAGE1"));
    ASSERT_EQ(bob.printers.jobs.size(), 3U); // the order in three copies, the design sheet and the conditions
    EXPECT_THAT(bob.printers.jobs[0].text(), HasSubstr("File Copy"));
    EXPECT_THAT(bob.printers.jobs[0].text(), testing::Not(HasSubstr("NOT APPROVED")));
    EXPECT_TRUE(now(contract).prnOrder && now(contract).prnTerms);

    // Each signatory raises a variation in their own name, which approves it.
    atRegister(ann, [](Driver& user) {
        user.click("Variations");
        raiseVariation(user, "VO", "1,250");
    });
    atRegister(bob, [](Driver& user) {
        user.click("Variations");
        raiseVariation(user, "DW", "750");
    });
    EXPECT_EQ(now(contract).appValue, Decimal(2000));

    // Worked by hand, on an approved value of 12,000.00, a levy of 1.5% and a retention of 5%:
    //   1: 25% = 3,000.00, levy 45.00, retention 147.75 of 2,955.00, due 2,807.25
    //   2: 50% = 6,000.00, levy 90.00, retention 295.50 of 5,910.00, set-off 120.00; due 3,000 - 45 - 147.75 - 120
    //   3: +3000 = 9,000.00, levy 135.00, retention 443.25 of 8,865.00, set-off still 120.00; due 2,807.25
    atRegister(ann, [](Driver& user) {
        user.click("Payments");
        raisePayment(user, "INV-1", "25%");
    });
    atRegister(bob, [](Driver& user) { countersign(user, "0000000001"); });
    atRegister(ann, [](Driver& user) {
        user.click("Payments");
        raisePayment(user, "INV-2", "50%", "120");
    });
    atRegister(bob, [](Driver& user) {
        countersign(user, "0000000002");
        raisePayment(user, "INV-3", "+3000");
    });
    atRegister(ann, [](Driver& user) {
        countersign(user, "0000000003");
        for (const char* identNo : {"0000000001", "0000000002", "0000000003"})
            printCertificate(user, identNo);
        // The account closes at the approved total, so no signatory need agree an adjustment.
        user.click("Final Account Agreement");
        EXPECT_EQ(user.value("Final Value"), "12,000.00");
        EXPECT_EQ(user.value("Less Retention"), "600.00");
        user.click("Print Final Account Agreement");
        user.expectForm("Preview");
        user.press(Qt::Key_Escape);
        user.expectForm("Contracts");
    });
    const auto account = pc.db()[BVTVARI].by("BVTVARI1").under(contract.code, Text<3>("FA")).first().value();
    EXPECT_EQ(account.approvedBy, Text<8>("*SYSTEM*"));
    EXPECT_EQ(account.origCost, Decimal(600));

    const auto payments = paymentsOf57();
    ASSERT_EQ(payments.size(), 3U);
    const std::vector<Decimal> due{Decimal::fromUnits(280725, 2), Decimal::fromUnits(268725, 2),
                                   Decimal::fromUnits(280725, 2)};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(payments[i].totalVal, due[i]) << i;
        EXPECT_FALSE(payments[i].approv2dBy.isBlank()) << i;
    }
    EXPECT_EQ(payments[2].grossVal - payments[2].grossDis - payments[2].grossRet - payments[2].grossSet,
              due[0] + due[1] + due[2]); // the certificates add up to the valuation to date

    ASSERT_EQ(pc.printers.jobs.size(), 3U);
    const std::string first = certificate(0, "Certificate1");
    EXPECT_THAT(first, HasSubstr("Amount due on this certificate"));
    EXPECT_THAT(first, HasSubstr("£2,807.25"));
    EXPECT_THAT(first, HasSubstr("147.75"));
    const std::string second = certificate(1, "Certificate2");
    EXPECT_THAT(second, HasSubstr("£2,687.25"));
    EXPECT_THAT(second, HasSubstr("Damaged kerb"));
    EXPECT_THAT(second, HasSubstr("5,910.00")); // after the levy, to date
    const std::string third = certificate(2, "Certificate3");
    EXPECT_THAT(third, HasSubstr("9,000.00"));
    EXPECT_THAT(third, HasSubstr("8,301.75")); // net to date: the three certificates together
    EXPECT_THAT(third, HasSubstr("£2,807.25"));

    const auto settled = now(contract);
    EXPECT_EQ(settled.appPay, due[0] + due[1] + due[2]);
    EXPECT_EQ(settled.retValue, Decimal::fromUnits(44325, 2));
    EXPECT_EQ(settled.payImage, Text<10>("IMAGE2")); // retention is held
    for (const auto& payment : paymentsOf57())
        EXPECT_TRUE(payment.printed);
}

} // namespace
} // namespace borvantis::test
