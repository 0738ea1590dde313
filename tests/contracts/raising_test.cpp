#include "contracts/forms/contract_form.h"
#include "contracts/rules/editing.h"
#include "contracts/rules/raising.h"
#include "suppliers/forms/supplier_details.h"
#include "support/variations/contract_desk.h"
#include "support/variations/let_contract.h"
#include "tables/database.h"
#include "tables/suppliers.h"
#include "tables/users.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

using contracts::proposeOrderNo;

// The proposal is the highest free number below the highest one held, looked for no further than
// 600 back. When that stretch is full, it is the number after the highest.
TEST(OrderNumbers, UseAFreedNumberWithinSixHundredOfTheHighestElseTheNext)
{
    // The deleted numbers are taken from those held, so they are stored first and then erased.
    struct Case {
        std::vector<int> held;
        std::vector<int> deleted;
        int proposal;
    };
    // Both ends are included: upTo(1, 10) gives ten numbers.
    const auto upTo = [](int from, int to) {
        std::vector<int> numbers;
        for (int number = from; number <= to; ++number)
            numbers.push_back(number);
        return numbers;
    };
    // With 1000 as the highest, the window reaches back to 1000 - 600 = 400. This list fills it
    // completely, so the free 399 is not proposed and 1001 follows.
    std::vector<int> window = upTo(400, 1000);
    // The same list without its lowest number: 400 is the last one that may still be reused.
    std::vector<int> windowBut400 = upTo(401, 1000);
    const std::vector<Case> cases = {
        {{}, {}, 1},
        {{1}, {}, 2},
        {upTo(1, 10), {}, 11},
        {upTo(1, 10), {7}, 7},
        {window, {}, 1001}, // 399 lies outside the window
        {windowBut400, {}, 400},
        {{3, 10}, {}, 9}, // the highest free number below the highest
    };
    for (const Case& test : cases) {
        // A new database for each case, since rows left over from the one before would change the
        // highest number.
        TestDatabase db;
        std::vector<Stored<Contract>> rows;
        for (const int held : test.held)
            rows.push_back(add(db, BVTCONT, {.code = number(held)}));
        // Erasing waits until the rows have all been added, so the numbers are freed from a
        // complete set.
        for (const auto& row : rows) {
            if (std::ranges::count(test.deleted, row.code.trimmed().toInt()))
                erase(db, row);
        }
        // The size is added to the message because the cases have no names.
        EXPECT_EQ(proposeOrderNo(db), number(test.proposal)) << test.held.size() << " held";
    }
    TestDatabase lettered;
    add(lettered, BVTCONT, {.code = "      ABCD"});
    EXPECT_EQ(proposeOrderNo(lettered), number(1)); // a key that is no number counts as nothing
    // The lettered key stays in the table, where it could sort after the digits and be mistaken
    // for the highest.
    for (const int held : {1, 2, 3})
        add(lettered, BVTCONT, {.code = number(held)});
    EXPECT_EQ(proposeOrderNo(lettered), number(4)); // and is passed over, not taken for the highest
}

TEST(OrderNumbers, TheFullReferenceLeavesOutAMissingJobAndIsCutToItsColumn)
{
    EXPECT_EQ(
        contracts::fullReference({.code = number(17), .projectNo = number(1234), .cType = "SC", .costCode = "ABC"}),
        Text<24>("1234/SC/17/ABC"));
    EXPECT_EQ(contracts::fullReference({.code = number(17), .cType = "SC", .costCode = "ABC"}), Text<24>("SC/17/ABC"));
    // The whole reference would be 8888888888/SCX/9999999999/ABC, 29 characters. Cut to 24 it
    // loses the last digit of the order number, the slash and the cost code.
    EXPECT_EQ(
        contracts::fullReference(
            {.code = Text<10>("9999999999"), .projectNo = Text<10>("8888888888"), .cType = "SCX", .costCode = "ABC"})
            .str(),
        "8888888888/SCX/999999999");
}

using RaisedBy = LetContract;

// The fixture has one stored contract and a second connection to the same database, named
// elsewhere.
TEST_F(RaisedBy, OnlyASignatoryOrABuyerAsHisRowIsNowRaisesAContractInAnotherUsersName)
{
    const QString refused = "Only a signatory or a buyer can raise a contract in another user's name.";
    // Made out for the clerk and then given ANN's name, which is the one thing the rule objects to
    // here.
    Contract entered = contracts::newContract(db, "SC", clerk, today);
    entered.raisedBy = ann.nameRef;
    EXPECT_EQ(refusalOf([&] { contracts::raiseContract(db, entered, clerk, today); }), refused);
    // The right is withdrawn in the stored row alone. The buyer in hand still has it, so a rule
    // that trusted the copy would let him through.
    change(elsewhere, *elsewhere[BVTUSER].by(tags::BVTUSER1).find(buyer.nameRef),
           [](UserRecord& row) { row.buySign = false; });
    EXPECT_EQ(refusalOf([&] { contracts::raiseContract(db, entered, buyer, today); }), refused);
    // A signatory may, and the other checks then speak.
    EXPECT_NE(refusalOf([&] { contracts::raiseContract(db, entered, bob, today); }), refused);
    // Neither the refusals nor the signatory's attempt has added a row to the one from the
    // fixture.
    EXPECT_EQ(db[BVTCONT].count(), 1U);

    Contract edited = contract;
    edited.raisedBy = "CAT";
    // The buyer has lost his right above, so he is refused just as the clerk is.
    for (const User& user : {clerk, buyer})
        EXPECT_EQ(refusalOf([&] { contracts::saveContract(db, contract, edited, user); }),
                  "Only a signatory or a buyer can change 'Raised By'.");
    EXPECT_EQ(now(contract).raisedBy, contract.raisedBy);
}

// The details check runs in the form when the supplier is entered; the raising rule decides again on the supplier's
// row as it is at the save, since his approval, insurance or good name may have gone at another desk meanwhile.
TEST_F(RaisedBy, NothingIsLetToASupplierWhoIsBarredAsHisRowIsNow)
{
    // A supplier with nothing against him. The cases below each take away one detail from this
    // row.
    const Supplier good{.code = "ACME",
                        .desc = "ACME DRAINAGE LTD",
                        .insurance = "PL 5M",
                        .insurExp = {2027, 12, 31},
                        .taxSeenBy = "BOB",
                        .taxSeenDt = {2025, 1, 2}};
    const auto acme = add(db, BVTSUPP, good);
    add(db, BVTCCOD, {.code = "DRN", .descrip = "Drainage"});
    // Filled in completely, so that the supplier is the only ground for refusal. The last attempt,
    // which succeeds with the same entry, proves it.
    Contract entered = contracts::newContract(db, "SC", bob, today);
    entered.projectNo = number(1001);
    entered.supplier = "ACME";
    entered.letValue = 5'000;
    entered.budget = 6'000;
    entered.descrip = "DRAINAGE";
    entered.signatory = "BOB";
    entered.endDt = {2026, 9, 30};
    entered.costCode = "DRN";
    entered.labour = true;
    entered.citbLevy = true;

    // Each case has a name for the failure message, the change made to the supplier, and a part of
    // the refusal expected for it.
    const struct {
        const char* name;
        std::function<void(Supplier&)> change;
        const char* refusal;
    } cases[] = {
        {"approval withdrawn", [](Supplier& row) { row.taxSeenBy = {}; }, "Supplier Not Approved at this time"},
        {"insurance details gone", [](Supplier& row) { row.insurance = {}; },
         "Orders cannot be placed with suppliers without Public Liability Insurance Details"},
        {"insurance expiry gone", [](Supplier& row) { row.insurExp = {}; },
         "Orders cannot be placed with suppliers without Public Liability Insurance Details"},
    };
    for (const auto& [name, how, refusal] : cases) {
        SCOPED_TRACE(name);
        // The row is set back to the good one before the change, so the cases do not add up. It is
        // read again first, because the earlier cases have altered it since it was stored.
        change(elsewhere, *elsewhere.reread(acme), [&](Supplier& row) {
            row = good;
            how(row);
        });
        EXPECT_THAT(refusalOf([&] { contracts::raiseContract(db, entered, bob, today); }).toStdString(),
                    testing::HasSubstr(refusal));
        // Besides giving its message, a refusal must leave no contract behind.
        EXPECT_EQ(db[BVTCONT].count(), 1U);
    }
    // With the supplier restored, the red card is the one thing left that can bar him.
    change(elsewhere, *elsewhere.reread(acme), [&](Supplier& row) { row = good; });
    // A red card raised at another desk counts at once.
    const auto card = add(elsewhere, BVTNARR, {.nType = "S", .raisedDt = today, .supplier = "ACME", .nStatus = "VBAD"});
    EXPECT_EQ(refusalOf([&] { contracts::raiseContract(db, entered, bob, today); }),
              "The supplier ACME has a red card, so nothing can be let to them.");
    EXPECT_EQ(db[BVTCONT].count(), 1U);
    // Removing the card lifts the bar at once, and the same entry then goes through as the second
    // contract.
    erase(elsewhere, card);
    EXPECT_EQ(refusalOf([&] { contracts::raiseContract(db, entered, bob, today); }), "");
    EXPECT_EQ(db[BVTCONT].count(), 2U);
}

// Adds the cost code that the entries use and a second supplier, BODGE, whom the replaced check
// rejects.
class AddContract : public ContractDesk {
protected:
    AddContract()
    {
        add(pc.db(), BVTCCOD, {.code = "DRN", .descrip = "Drainage"});
        add(pc.db(), BVTSUPP, {.code = "BODGE", .desc = "BODGE AND SONS"});
    }

    std::unique_ptr<Driver> open(Workstation& at)
    {
        at.context.destinations.set(contracts::to::supplierDetails,
                                    [this](Context&, const suppliers::SupplierCheck& check) {
                                        vetted.push_back(check.supplier.trimmed());
                                        return check.supplier != Text<10>("BODGE");
                                    });
        const ContractType type{.code = "SC", .descrip = "Sub-Contract", .approvals = 2};
        return std::make_unique<Driver>([&at, type, this] { added = contracts::addContract(at.context, type); });
    }

    // Fills in what a save needs, apart from the answers about retention and labour. The supplier
    // is typed in small letters and the amounts with commas, so the form has to convert them.
    static void fillIn(Driver& user, const QString& job)
    {
        user.fill("Project/Job No.", job);
        user.fill("Supplier", "acme");
        user.fill("'Sell Cost'", "6,000");
        user.fill("Let Value", "5,000");
        user.choose("Dir. Responsible", "BOB");
        user.choose("Cost Code", "DRN");
        user.fill("Description", "drainage to plots 1-20");
        user.fill("Complete Works", "30/09/2026");
    }

    // Set when addContract returns, so it means nothing until the driver has finished. With two
    // forms in one test, the one that finishes last leaves its contract here.
    std::optional<Stored<Contract>> added;
    QStringList vetted;
};

TEST_F(AddContract, ACodeThatNamesNoSupplierCanOnlyBeRejectedAndLeavesTheBoxEmpty)
{
    const ContractType type{.code = "SC", .descrip = "Sub-Contract", .approvals = 2};
    Driver user([&] { added = contracts::addContract(pc.context, type); }); // the real details check
    user.fill("Supplier", "nobody");
    // The unknown code opens the details form instead of a message, and the form has no supplier
    // to show.
    user.expectForm("SupplierDetails");
    EXPECT_EQ(user.value("Ref. Code"), "");
    EXPECT_FALSE(user.isEnabled("Accept Supplier"));
    EXPECT_TRUE(user.sees("Supplier Not Approved at this time"));
    user.click("Reject Supplier");
    user.expectForm("AddContract");
    EXPECT_EQ(user.value("Supplier"), "");
    // Rejecting empties the box and puts the user back in it, ready for another code.
    EXPECT_EQ(user.focused(), "Supplier");
    user.click("Quit");
    user.expectFinished();
}

TEST_F(AddContract, ASignatoryRaisesAnApprovedContractAfterTheQuestionsOfItsTerms)
{
    auto user = open(pc);
    EXPECT_EQ(user->caption(), "Add Sub-Contract");
    EXPECT_EQ(user->focused(), "Project/Job No.");
    EXPECT_EQ(user->value("Order No.").trimmed(), "56"); // the highest free number below 57
    fillIn(*user, "2002");
    // Built from job, type, order number and cost code as they are entered, before anything is
    // saved.
    EXPECT_EQ(user->value("Full Ref. No."), "2002/SC/56/DRN");
    // The margin is taken on the sell cost: (6,000 - 5,000) / 6,000 is 16.7%, shown as 17. On the
    // let value it would be 20.
    EXPECT_EQ(user->value("Margin %"), "17 %");
    // Below the usual 5%, so the save has to ask for confirmation.
    user->fill("Retention %", "2.5");
    user->click("Save  New Contract");
    user->expectMessage("'Retention Percent' should be 5%, you will need Director Approval for less.", "Yes");
    user->expectMessage("Have you considered whether or not this is a 'Labour Only' Sub-contract?", "No");
    // Answering No stops the save and takes the user to the box in question.
    EXPECT_EQ(user->focused(), "'Labour Only' Sub-Contract ?");
    user->tick("'Labour Only' Sub-Contract ?");
    // Ticking labour only has ticked the levy as well; the test does not touch that box itself.
    EXPECT_TRUE(user->isTicked("Deduct CITB Levy of 1.5%"));
    user->click("Save  New Contract");
    // The retention question comes again because this is a new save. The labour question does not,
    // since the box is now ticked.
    user->expectMessage("Director Approval for less.", "Yes");
    user->expectMessage("Quennick Folder not specified"); // the contract is saved all the same
    completeReview(*user);
    user->expectFinished();

    ASSERT_TRUE(added);
    const auto stored = now(*added);
    EXPECT_EQ(stored.contractNo, Text<24>("2002/SC/56/DRN"));
    // The final value starts as the let value of 5,000, and the contingency is the sell cost less
    // the let value: 6,000 - 5,000 = 1,000.
    EXPECT_EQ(stored.finValue, Decimal(5000));
    EXPECT_EQ(stored.contingcy, Decimal(1000));
    // The signatory's own name stands as the first approval although he was not asked for one.
    EXPECT_EQ(stored.approvedBy, Text<8>("ANN"));
    EXPECT_TRUE(stored.citbLevy);
    EXPECT_EQ(vetted, QStringList{"ACME"}); // once as it was chosen, not again at the save
    EXPECT_TRUE(stored.contRevw);
    EXPECT_EQ(stored.revwBy, Text<8>("ANN"));
    EXPECT_EQ(stored.revwDate, pc.context.today());
}

TEST_F(AddContract, TheSameProposedNumberAtTwoDesksGoesToTheFirstToSave)
{
    // A second workstation, with a user of its own.
    Workstation& other = elsewhere({.nameRef = "CLERK"});
    auto user = open(pc);
    fillIn(*user, "2002");
    // This form is ready but unsaved, and holds number 56 while the colleague works.
    user->tick("'Labour Only' Sub-Contract ?");
    // The colleague's form opens with the same proposal, and is saved first.
    {
        // The inner block ends the colleague's form before the first desk goes on.
        auto colleague = open(other);
        fillIn(*colleague, "2003");
        colleague->tick("'Labour Only' Sub-Contract ?");
        colleague->click("Save  New Contract");
        colleague->expectMessage("Quennick Folder not specified");
        completeReview(*colleague);
        colleague->expectFinished();
    }
    user->click("Save  New Contract");
    user->expectMessage("The Current Order No. [        56] now exists - probably entered by someone else");
    // With 56 and 57 both taken, the highest free number is now 55. The rest of the entry is kept,
    // so the second save needs no retyping.
    EXPECT_EQ(user->value("Order No.").trimmed(), "55");
    EXPECT_EQ(user->focused(), "Order No.");
    user->click("Save  New Contract");
    user->expectMessage("Quennick Folder not specified");
    completeReview(*user);
    user->expectFinished();
    // Both forms write to added, and this one finished last, so it holds the contract of the first
    // desk.
    EXPECT_EQ(now(*added).code, number(55));
}

TEST_F(AddContract, ANumberedCostCodeKeepsItsLeadingBlankInTheStoredCodeAndReference)
{
    // The stored code has three characters with a blank in front, yet the user chooses it as 42.
    add(pc.db(), BVTCCOD, {.code = " 42", .descrip = "Groundworks"});
    auto user = open(pc);
    fillIn(*user, "2002");
    user->choose("Cost Code", "42");
    user->click("Description"); // leaving the cost code rebuilds the reference
    EXPECT_EQ(user->value("Full Ref. No."), "2002/SC/56/ 42");
    user->tick("'Labour Only' Sub-Contract ?");
    user->click("Save  New Contract");
    user->expectMessage("Quennick Folder not specified");
    completeReview(*user);
    user->expectFinished();
    ASSERT_TRUE(added);
    // Losing the blank here would store a code that differs from the one in the cost code table.
    EXPECT_EQ(now(*added).costCode, Text<3>(" 42"));
    EXPECT_EQ(now(*added).contractNo, Text<24>("2002/SC/56/ 42"));
}

TEST_F(AddContract, ARejectedOrAlreadyLetSupplierIsStopped)
{
    auto user = open(pc);
    // The job has to be entered before the supplier, as the second check looks for contracts let
    // to him on this job.
    user->fill("Project/Job No.", "1001"); // where ACME already has contract 57
    user->fill("Supplier", "bodge");
    EXPECT_EQ(user->focused(), "Supplier"); // the check rejected it
    EXPECT_EQ(user->value("Supplier"), "");
    user->fill("Supplier", "acme");
    EXPECT_THAT(user->message().toStdString(),
                testing::HasSubstr("One or more contracts/orders have ALREADY been let to :\nACME"));
    user->expectMessage("This is no longer permitted.");
    // The message on choosing the supplier can be dismissed, so the save must stop him again.
    user->click("Save  New Contract");
    user->expectMessage("This is no longer permitted.");
    user->click("Quit");
    user->expectFinished();
    // Quitting returns no contract, and added stays empty.
    EXPECT_FALSE(added);
}

} // namespace
} // namespace borvantis::test
