/*
 * Raises variations and payments on a contract and checks the totals that storeTotals works out
 * and writes back to it, then the entries made on the contract by hand. An amount is pending until
 * it is signed for and approved from then on, and sign leaves the stored totals up to date without
 * a further storeTotals. The contract a case holds is an earlier copy, so stored values are read
 * again through now().
 */
#include "contracts/rules/register_entries.h"
#include "contracts/rules/signing.h"
#include "contracts/rules/totals.h"
#include "support/variations/let_contract.h"
#include "variations/rules/payments.h"

namespace borvantis::contracts {
namespace {

using namespace test;

using ContractTotals = LetContract;

TEST_F(ContractTotals, CountVariationsUnlessCancelledAndListThemByPrefix)
{
    // The unsigned 400 goes to pndValue and the -100 signed by ann to appValue; the cancelled
    // 7,000 goes to neither. finValue takes both: 10,000 + 400 - 100 = 10,300.
    const auto pending = change(db, vary(400), [](Variation& row) { row.suppCost = 500; });
    vary(-100, ann, "DW");
    change(db, vary(7'000, ann), [](Variation& row) { row.vStatus = "CAN", row.suppCost = 9'000; });
    vary(0, clerk, "FA");

    const Account account = storeTotals(db, contract).value();
    QStringList listed;
    for (const Variation& variation : account.ledger.variations)
        listed << variation.prefix.str() + variation.identNo.str().right(1);
    EXPECT_EQ(listed.join(' '), "D1 V1 V2");
    EXPECT_EQ(now(contract).appValue, -100);
    EXPECT_EQ(now(contract).pndValue, 400);
    EXPECT_EQ(now(contract).finValue, 10'300);
    EXPECT_EQ(now(contract).varImage, "IMAGE2");
    EXPECT_EQ(marginText(margin(account)), "20.77 % Mgn");
    EXPECT_EQ(marginText(margin(0, 0)), "-100.00 % Mgn");

    // Signing moves the 400 from pending to approved, -100 + 400 = 300. finValue had counted it
    // already and stays.
    sign(db, pending, bob, today);
    EXPECT_EQ(now(contract).appValue, 300);
    EXPECT_EQ(now(contract).finValue, 10'300);
    EXPECT_EQ(now(contract).varImage, "IMAGE1");
}

TEST_F(ContractTotals, ThreePaymentsAddUpToTheCumulativeValuation)
{
    contract = change(db, contract, [](Contract& row) { row.citbLevy = true; });
    vary(2'000, ann);
    // Gross and set-off are cumulative, due is the step since the last payment. Levy is 1.5 % of
    // gross and retention 5 % of the rest: 5 % of 3,283.33 is 164.17. The second stage pays
    // 7,028.04 - 3,119.16 = 3,908.88.
    const struct {
        Decimal gross, setOff, due;
    } stages[] = {
        {3'333.33_d, 0, 3'119.16_d},   // less levy 50.00 and retention 164.17
        {7'777.77_d, 250, 3'908.88_d}, // less 116.67, 383.06 and 250.00: 7,028.04 to date
        {12'000, 100, 4'100.96_d},     // less 180.00, 591.00 and 100.00: 11,129.00 to date
    };
    Decimal paid;
    for (const auto& stage : stages) {
        Payment draft = draftPayment(stage.gross, ann);
        draft.grossSet = stage.setOff;
        const auto payment = variations::raisePayment(db, contract, draft, ann, today);
        EXPECT_EQ(payment.totalVal, stage.due);

        // The accountant has not signed yet, so this stage is pending and appPay holds just the
        // earlier ones.
        const Contract halfSigned = storeTotals(db, contract)->contract;
        EXPECT_EQ(halfSigned.pndPay, stage.due);
        EXPECT_EQ(halfSigned.appPay, paid);
        EXPECT_EQ(halfSigned.retValue, payment.prevRet);
        EXPECT_EQ(halfSigned.payImage, "IMAGE3");
        sign(db, payment, accountant, today);
        paid += stage.due;
    }
    EXPECT_EQ(now(contract).appPay, 11'129);
    EXPECT_EQ(now(contract).retValue, 591);
    EXPECT_EQ(now(contract).payImage, "IMAGE2");
}

TEST_F(ContractTotals, AreOnlyReadWhenUnchangedOrTheDatabaseIsReadOnly)
{
    vary(400);
    Database viewOnly = openDatabase(db.path(), Access::readOnly);
    EXPECT_EQ(storeTotals(viewOnly, contract)->contract.pndValue, 400);
    EXPECT_EQ(now(contract).pndValue, 0);

    // This must come before the transaction: with the totals stored, the next call finds no change
    // and needs no write to the table held elsewhere.
    storeTotals(db, contract);
    const Transaction busy(elsewhere, BVTCONT);
    EXPECT_EQ(refusalOf([&] { storeTotals(db, contract); }), "");
}

using RegisterEntries = LetContract;

TEST_F(RegisterEntries, ABoxLeftUnchangedDoesNotUndoAnotherUsersText)
{
    change(elsewhere, contract, [](Contract& row) { row.comments = "Theirs", row.hsRate = "B", row.hsBy = "BOB"; });
    // The empty text equals what this older copy of the contract holds, so it counts as untouched
    // and "Theirs" survives. "Mine" below differs from the copy and is written.
    storeComments(db, contract, "");
    storeHealthAndSafety(db, contract, contract, today);
    EXPECT_EQ(now(contract).comments.str(), "Theirs");
    EXPECT_EQ(now(contract).hsUpdated, Date());

    Contract edited = now(contract);
    edited.hsRate = "";
    storeHealthAndSafety(db, now(contract), edited, today);
    storeComments(db, contract, "Mine");
    const Contract stored = now(contract);
    EXPECT_EQ(stored.hsRate.str() + stored.hsBy.str() + stored.comments.str(), "BOBMine");
    EXPECT_EQ(stored.hsUpdated, today);
}

TEST_F(RegisterEntries, ASignatoryMarksAtMostOnePaymentAsTheFinalAccount)
{
    const auto first = pay(100), second = pay(200);
    EXPECT_NE(refusalOf([&] { markFinalAccount(db, first, true, buyer); }), "");
    markFinalAccount(db, first, true, ann);
    markFinalAccount(db, second, true, ann);
    EXPECT_FALSE(now(first).finAcct);
    EXPECT_TRUE(now(second).finAcct);
    markFinalAccount(db, second, false, ann);
    EXPECT_FALSE(now(second).finAcct);
}

TEST_F(RegisterEntries, TheBuiltInAppendixIsMergedOnTheFirstTwoOpeningsOnly)
{
    const std::vector<AppendixRow> builtIn{{.itemNo = "1", .altDesc = "Built in"}, {.itemNo = "2"}};
    const auto item = add(db, BVTAPPX, {.cType = "SC", .itemNo = "1"});
    add(db, BVTAPPX, {.cType = "SC", .itemNo = "9"});
    // The text is set back to "Our own" before each merge, so the first two are seen to overwrite
    // it and the third to leave it.
    for (const auto& [text, rows] : {std::pair{"Built in", 4U}, {"Built in", 5U}, {"Our own", 5U}}) {
        change(db, item, [](AppendixRow& row) { row.altDesc = "Our own"; });
        mergeBuiltInAppendix(db, builtIn);
        EXPECT_EQ(now(item).altDesc, text);
        EXPECT_EQ(db[BVTAPPX].count(), rows);
    }
}

} // namespace
} // namespace borvantis::contracts
