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

    /// Raises a contract on job 2002 through the register, and makes it the one the test follows. A labour-only
    /// one deducts the levy from its payments; any other takes the subcontractor's trade discount.
    void raiseContract(Driver& user, bool labourOnly = true)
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
        if (labourOnly)
            user.tick("'Labour Only' Sub-Contract ?");
        user.click("Save  New Contract");
        if (!labourOnly) // the surveyor has considered it, and the subcontractor brings materials
            user.expectMessage("Have you considered whether or not this is a 'Labour Only' Sub-contract?", "Yes");
        user.expectMessage("Quennick Folder not specified"); // this firm keeps no job register
        completeReview(user);
        user.expectForm("Contracts");
        contract = pc.db()[BVTCONT].by(tags::BVTCONT1).find(number(56)).value();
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
        desk.context.destinations.set(contracts::to::supplierDetails, [](Context&, const auto&) { return true; });
        Driver user([&desk] { contracts::runContracts(desk.context); });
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

    /// The second signature on the contract, given from its comments page.
    static void approveContract(Driver& user)
    {
        user.click("Comments");
        approveWith(user, "Approve Sub-Contract", "Sub-Contract 'Approved'");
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

    /// Raises a payment from the register, with a set-off and a trade discount to date when they are given.
    static void raisePayment(Driver& user, const QString& invoice, const QString& note, const QString& setOff = {},
                             const QString& discount = {})
    {
        user.click("Add Payment");
        user.fill("Invoice No.", invoice);
        user.fill("Valuation Note", note);
        if (!discount.isEmpty())
            user.fill("Discount to Date", discount);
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
        approveContract(user);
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
    const auto account = pc.db()[BVTVARI].by(tags::BVTVARI1).under(contract.code, Text<3>("FA")).first().value();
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

TEST_F(Subcontract, AnOrdinaryContractPaysThreeCertificatesWithTradeDiscountRetentionAndSetOff)
{
    Workstation& ann = pc;
    Workstation& bob = elsewhere({.nameRef = "BOB", .signatory = true});
    atRegister(ann, [this](Driver& user) { raiseContract(user, false); });
    atRegister(bob, [](Driver& user) { approveContract(user); });
    EXPECT_FALSE(now(contract).citbLevy);
    EXPECT_EQ(now(contract).approv2dBy, Text<8>("BOB"));

    // The subcontractor allows 2.5% trade discount, typed as the discount to date; retention is 5% of the value
    // after discount; the approved value is the let value of 10,000.00.
    const auto payBy = [&](const QString& identNo, const QString& invoice, const QString& note, const QString& setOff,
                           const QString& discount) {
        atRegister(ann, [&](Driver& user) {
            user.click("Payments");
            raisePayment(user, invoice, note, setOff, discount);
        });
        atRegister(bob, [&](Driver& user) { countersign(user, identNo); });
    };
    payBy("0000000001", "INV-1", "30%", {}, "75.00");
    payBy("0000000002", "INV-2", "60%", "200", "150.00");
    payBy("0000000003", "INV-3", "+2500", "200", "212.50");
    atRegister(ann, [](Driver& user) {
        for (const char* identNo : {"0000000001", "0000000002", "0000000003"})
            printCertificate(user, identNo);
    });

    const auto payments = paymentsOf57();
    ASSERT_EQ(payments.size(), 3U);
    // 1: 3,000.00 - 75.00 = 2,925.00; retention 5% = 146.25; due 2,925.00 - 146.25
    // 2: 6,000.00 - 150.00 = 5,850.00; retention 292.50; set-off 200.00; due 3,000 - 75 - 146.25 - 200
    // 3: 8,500.00 - 212.50 = 8,287.50; retention 414.375 rounds to 414.38; due 2,500 - 62.50 - 121.88
    const std::vector<Decimal> due{Decimal::fromUnits(277875, 2), Decimal::fromUnits(257875, 2),
                                   Decimal::fromUnits(231562, 2)};
    const std::vector<Decimal> retention{Decimal::fromUnits(14625, 2), Decimal::fromUnits(29250, 2),
                                         Decimal::fromUnits(41438, 2)};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(payments[i].totalVal, due[i]) << i;
        EXPECT_EQ(payments[i].grossRet, retention[i]) << i;
        EXPECT_TRUE(payments[i].notesDis.isBlank()) << i;
        EXPECT_FALSE(payments[i].approv2dBy.isBlank()) << i;
        EXPECT_TRUE(payments[i].printed) << i;
    }
    // 8,500.00 - 212.50 - 414.38 - 200.00 = 7,673.12 = 2,778.75 + 2,578.75 + 2,315.62
    EXPECT_EQ(due[0] + due[1] + due[2], Decimal::fromUnits(767312, 2));
    EXPECT_EQ(payments[2].grossVal - payments[2].grossDis - payments[2].grossRet - payments[2].grossSet,
              due[0] + due[1] + due[2]);

    ASSERT_EQ(pc.printers.jobs.size(), 3U);
    const std::string first = certificate(0, "Trade1");
    EXPECT_THAT(first, HasSubstr("Deduct Discount"));
    EXPECT_THAT(first, testing::Not(HasSubstr("Levy")));
    for (const char* figure : {"3,000.00", "75.00", "2,925.00", "146.25", "£2,778.75"})
        EXPECT_THAT(first, HasSubstr(figure));
    const std::string second = certificate(1, "Trade2");
    for (const char* figure : {"6,000.00", "150.00", "5,850.00", "292.50", "200.00", "£2,578.75"})
        EXPECT_THAT(second, HasSubstr(figure));
    EXPECT_THAT(second, HasSubstr("Damaged kerb"));
    const std::string third = certificate(2, "Trade3");
    // to date 8,500.00 less 212.50, 414.38 and 200.00; earlier paid 2,778.75 + 2,578.75 = 5,357.50
    for (const char* figure : {"8,500.00", "212.50", "8,287.50", "414.38", "7,673.12", "5,357.50", "£2,315.62"})
        EXPECT_THAT(third, HasSubstr(figure));
    EXPECT_EQ(now(contract).appPay, Decimal::fromUnits(767312, 2));
}

} // namespace
} // namespace borvantis::test
