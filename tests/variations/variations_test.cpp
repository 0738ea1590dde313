/*
 * Checks the rules for numbering, raising and saving variations directly against the database,
 * without forms. Two helpers turn an attempt into the text of its refusal, where an empty text
 * means that it went through. A second connection plays another workstation and changes or deletes
 * rows between loading and saving. Saving takes the row as loaded beside the edited one, so the
 * rules can tell what the user changed from what has changed in the database since.
 */
#include "support/variations/let_contract.h"
#include "variations/rules/numbering.h"
#include "variations/rules/variations.h"

namespace borvantis::variations {
namespace {

using namespace test;

struct Variations : LetContract {
    QString refusalToRaise(Variation& draft, const User& user = clerk)
    {
        // The draft is passed by reference because a refusal may renew its numbers. Calling this
        // again with the same draft is then the user's next click on Save.
        return refusalOf([&] { raiseVariation(db, contract, draft, user, today); });
    }
    QString refusalToSave(const Stored<Variation>& loaded, const User& user, void (*edit)(Variation&))
    {
        // The edit is made on a copy, so the loaded row stays as the user first saw it and can be
        // used for several attempts.
        Variation edited = loaded;
        edit(edited);
        return refusalOf([&] { saveVariation(db, loaded, edited, user); });
    }
};

TEST_F(Variations, SerialNumbersRunThroughTheDatabaseAndIdentsWithinContractAndType)
{
    add(db, BVTVARI, {.contract = number(58), .identNo = "0000000004", .serialNo = "0000000009", .vType = "VO"});
    add(db, BVTVARI, {.contract = number(58), .identNo = "5", .serialNo = "7", .vType = "VO"});
    add(db, BVTVARI, {.contract = number(58), .identNo = "9A", .serialNo = "OLD", .vType = "VO"});
    // Numbers are compared by value, not as text: 5 beats 0000000004, and 9A is passed over as no
    // number. The next is therefore 6.
    EXPECT_EQ(nextVariationNo(db, number(58), "VO"), "0000000006");

    // Serial numbers ignore the contract: the highest is 9, so this one gets 10. Identity numbers
    // start again at 1 for this contract and for each type.
    EXPECT_EQ(vary(1).serialNo, "0000000010");
    EXPECT_EQ(vary(1, clerk, "DW").identNo, "0000000001");
    const auto newest = vary(1);
    EXPECT_EQ(newest.identNo, "0000000002");
    erase(db, newest);
    // The next number follows the highest one stored, so erasing the newest row frees its serial
    // number for use again.
    EXPECT_EQ(nextSerialNo(db), newest.serialNo);
}

TEST_F(Variations, NumbersTakenAtAnotherWorkstationAreRenewedOneAtATime)
{
    Variation mine = draftVariation(100), theirs = mine;
    raiseVariation(elsewhere, contract, theirs, clerk, today);
    // Written without its zeros, it must still clash with the 0000000001 taken by the other draft.
    mine.identNo = "1";

    // Three attempts are needed: the first renews the serial number, the second the identity
    // number, and the third is stored. The count in between shows that the refusals wrote nothing.
    EXPECT_EQ(refusalToRaise(mine),
              "The Serial No. [0000000001] now exists - probably entered by someone else, while you were working.\n\n"
              "Click on 'Ok' and Borvantis will find the next available number.");
    EXPECT_TRUE(refusalToRaise(mine).startsWith("The Ident No. [0000000001] now exists"));
    EXPECT_EQ(db[BVTVARI].count(), 1U);
    EXPECT_EQ(refusalToRaise(mine), "");
    EXPECT_TRUE(db[BVTVARI].by(tags::BVTVARI1).contains(contract.code, "VO", "0000000002"));
}

TEST_F(Variations, OnlyASignatoryRaisingInTheirOwnNameApproves)
{
    const auto own = vary(100, ann);
    EXPECT_EQ(own.approvedBy, "ANN");
    EXPECT_EQ(own.approvedDt, today);
    EXPECT_EQ(own.vStatus, "INI");
    EXPECT_EQ(vary(100, buyer).approvedBy, "");

    Variation forBob = draftVariation(100, bob);
    // An approval filled in beforehand must not count. It is gone from the row that the signatory
    // raises for someone else.
    forBob.approvedBy = "BOB";
    EXPECT_EQ(refusalToRaise(forBob, clerk), "You can only raise a variation in your own name.");
    EXPECT_EQ(raiseVariation(db, contract, forBob, ann, today).approvedBy, "");
}

TEST_F(Variations, NothingIsRaisedThatIsIncompleteTooLargeOrOrphaned)
{
    // The contract already carries 10,000 in one total, as 999,990,000 more brings it to exactly
    // 1,000,000,000. The missing date is reported first, before the total is looked at.
    Variation draft = draftVariation(999'990'000);
    draft.endDt = {};
    EXPECT_EQ(refusalToRaise(draft), "You must complete the 'Complete Date'");
    draft.endDt = today;
    EXPECT_EQ(refusalToRaise(draft),
              "This would bring a total of the contract to 1,000,000,000.00, which is too large.");
    draft.reptCost = 1;
    erase(elsewhere, contract);
    EXPECT_EQ(refusalToRaise(draft), "Contract / Purchase Order has been deleted");
    EXPECT_TRUE(db[BVTVARI].isEmpty());
}

TEST_F(Variations, OnlyThoseWhoSignMayPutTheCostUp)
{
    const auto variation = vary(950);
    // One penny more than the 950 is already an increase.
    const auto up = [](Variation& row) { row.reptCost = 950.01_d; };
    EXPECT_EQ(refusalToSave(variation, foreman, up),
              "You cannot INCREASE the reported cost after a variation has been approved. (it was 950.00)");
    EXPECT_EQ(refusalToSave(variation, buyer, up), "");
    EXPECT_EQ(refusalToSave(now(variation), clerk, [](Variation& row) { row.reptCost = 900; }), "");
    // 920 is less than this user was shown, but more than is stored by now.
    EXPECT_NE(refusalToSave(variation, clerk, [](Variation& row) { row.reptCost = 920; }), "");
    EXPECT_EQ(now(variation).reptCost, 900);
}

TEST_F(Variations, AnApprovalGivenDuringAnEditStandsAndLocksItsTerms)
{
    const auto loaded = vary(950);
    // The loaded copy still shows no approval, so the saves below must go by the stored row.
    change(elsewhere, loaded, [](Variation& row) { row.approvedBy = "ANN"; });
    change(elsewhere, *db[BVTVTYP].first(), [](VariationType& type) { type.prefix = "X"; });

    // The plus turns each lambda into a plain function pointer. Without it the three would have
    // different types and could not share one list.
    for (void (*edit)(Variation&) :
         {+[](Variation& row) { row.reptCost = 1; }, +[](Variation& row) { row.vStatus = "CAN"; },
          +[](Variation& row) { row.workscope = "More"; }})
        EXPECT_TRUE(refusalToSave(loaded, bob, edit).startsWith("This Variation has been approved by ANN"));

    EXPECT_EQ(refusalToSave(loaded, bob, [](Variation& row) { row.descrip = "DRAINAGE AND KERBS"; }), "");
    EXPECT_EQ(now(loaded).approvedBy, "ANN");
    // The prefix comes from the type's current entry at each save, although the edit did not touch
    // it.
    EXPECT_EQ(now(loaded).prefix, "X");

    // A cost that the signatory did not see takes the signature away with it.
    Variation edited = now(loaded);
    // Unlike the reported cost, the sell cost may change after approval, but the approval is then
    // cleared.
    edited.suppCost = 1'200;
    EXPECT_TRUE(withdrawsSignature(db, now(loaded), edited));
    EXPECT_EQ(refusalToSave(loaded, bob, [](Variation& row) { row.suppCost = 1'200; }), "");
    const auto saved = now(loaded);
    EXPECT_EQ(saved.approvedBy, "");
    EXPECT_EQ(saved.reptCost, 950);
    EXPECT_EQ(saved.suppCost, 1'200);

    erase(elsewhere, loaded);
    EXPECT_EQ(refusalToSave(loaded, bob, [](Variation&) {}), "Variation has been deleted");
}

TEST_F(Variations, AnEditOfOneDeletedElsewhereIsToldOfItsSlipsFirst)
{
    const auto loaded = vary(950);
    erase(elsewhere, loaded);
    // The increase is measured against the loaded 950, so it can be refused with no stored row
    // left. The deletion is reported once the edit itself has nothing wrong.
    EXPECT_EQ(refusalToSave(loaded, clerk, [](Variation& row) { row.reptCost = 960; }),
              "You cannot INCREASE the reported cost after a variation has been approved. (it was 950.00)");
    EXPECT_EQ(refusalToSave(loaded, bob, [](Variation& row) { row.endDt = {}; }),
              "You must complete the 'Complete Date'");
    EXPECT_EQ(refusalToSave(loaded, clerk, [](Variation& row) { row.reptCost = 900; }), "Variation has been deleted");
}

} // namespace
} // namespace borvantis::variations
