/*
 * Takes the final account form from agreed figures to the printed agreement and checks the
 * settlement, a variation of type FA stored under the contract. Opening, printing and closing the
 * form affect that row differently, so the tests read it back after the step concerned. Whether an
 * adjustment was entered decides if printing also approves the account.
 */
#include "contracts/forms/final_account.h"
#include "contracts/rules/final_account.h"
#include "support/variations/contract_desk.h"
#include "tables/database.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

class FinalAccount : public ContractDesk {
protected:
    FinalAccount()
    {
        // With the let value of 10,000 this makes the approved total 12,000; retention at 5 % is
        // 600, leaving 11,400 net.
        contract = change(pc.db(), contract, [](Contract& row) { row.appValue = 2000; });
    }

    std::unique_ptr<Driver> open()
    {
        return std::make_unique<Driver>([this] { contracts::finalAccountAgreement(pc.context, now(contract)); });
    }

    Stored<Variation> settlement() const
    {
        // Expects the FA row to exist, as value() has nothing to give otherwise; the tests call it
        // only once the form has been opened.
        return pc.db()[BVTVARI].by(tags::BVTVARI1).under(contract.code, Text<3>("FA")).first().value();
    }
};

TEST_F(FinalAccount, AnAccountWithNoAdjustmentIsApprovedByTheSystem)
{
    auto user = open();
    user->expectForm("Final Account Agrement");
    EXPECT_EQ(user->value("Approved Total"), "12,000.00");
    EXPECT_EQ(user->value("Final Value"), "12,000.00");
    EXPECT_EQ(user->value("Less Retention"), "600.00");
    EXPECT_EQ(user->value("Retention %"), "5.00 %");
    EXPECT_EQ(user->value("Net Final Account"), "11,400.00");
    EXPECT_EQ(settlement().serialNo, Text<10>("0000000001"));
    user->click("Print Final Account Agreement");
    user->expectForm("Preview");
    user->press(Qt::Key_Escape);
    user->expectFinished();
    EXPECT_EQ(settlement().approvedBy, Text<8>("*SYSTEM*"));
    EXPECT_EQ(settlement().approvedDt, pc.context.today());
}

TEST_F(FinalAccount, AnAdjustmentAwaitsASignatoryAndIsThenFixed)
{
    auto user = open();
    user->type("Final Value", "12,500");
    // 12,500 less 12,000 is the adjustment of 500; 5 % of 12,500 is 625, which leaves 11,875.
    EXPECT_EQ(user->value("Account Adjustment"), "500.00");
    EXPECT_EQ(user->value("Less Retention"), "625.00");
    EXPECT_EQ(user->value("Net Final Account"), "11,875.00");
    user->type("Less Retention", "0");
    EXPECT_EQ(user->value("Retention %"), "0.00 %");
    user->type("Final Value", "0");
    // With a final value of zero there is nothing to take a percentage of, so a question mark is
    // shown.
    EXPECT_EQ(user->value("Retention %"), "? %");
    user->click("Approved Total");
    user->type("Final Value", "12,500");
    user->click("Print Final Account Agreement");
    user->press(Qt::Key_Escape);
    user->expectFinished();
    EXPECT_EQ(settlement().reptCost, Decimal(500));
    EXPECT_TRUE(settlement().approvedBy.isBlank());

    // The signature fixes the account: opening it again goes straight to the preview.
    change(pc.db(), settlement(), [](Variation& row) { row.approvedBy = "BOB"; });
    auto again = open();
    again->expectForm("Preview"); // no more figures to agree
    again->press(Qt::Key_Escape);
    again->expectFinished();
}

TEST_F(FinalAccount, CloseWritesNothingButTheAccountStaysOpen)
{
    auto user = open();
    user->type("Final Value", "13,000");
    user->click("Close");
    user->expectFinished();
    // The 1,000 that 13,000 would have added is dropped, while the settlement row itself remains,
    // unapproved.
    EXPECT_EQ(settlement().reptCost, Decimal(0));
    EXPECT_TRUE(settlement().approvedBy.isBlank());
    EXPECT_EQ(settlement().comments.str(), "Account Settlement");
}

} // namespace
} // namespace borvantis::test
