/*
 * Covers the contract review in two layers: the form that asks the questions, and saveReviewed,
 * which fits the review into saving a contract. The form tests run contractReview inside a Driver,
 * which plays the user, and read the answers after the form has finished. The last test replaces
 * the form and the table by callbacks that log their calls, so the order of steps can be compared
 * as a list.
 */
#include "contracts/forms/contract_review.h"
#include "contracts/rules/review.h"
#include "platform/forms/control.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "tables/contracts.h"

#include <gmock/gmock.h>

namespace borvantis::contracts {
namespace {

using test::Driver;

TEST(ContractReviewForm, AnOrderIsAskedNoDiscountAndACommittedReviewNeedsItsReviewer)
{
    test::Workstation pc;
    ReviewAnswers answers;
    // The answers are assigned when the form returns, so they are read after expectFinished.
    Driver user([&] { answers = contractReview(pc.context, freshReview(pc.context.today())); });
    // Passes if the question is absent or merely hidden.
    EXPECT_FALSE(user.has("Has a 2.5% MCD been taken") && user.control("Has a 2.5% MCD been taken").isVisible());
    EXPECT_FALSE(user.isEnabled("Contract Review conducted by"));
    EXPECT_EQ(user.value("Date Contract Review Carried out"), "");

    // Ticking this one box also ticks the match with the specification and fills in today's date.
    user.tick("Has a 'Contract Review' been conducted");
    EXPECT_TRUE(user.isTicked("Is this 'Contract/Order' in accordance with the requirements of the Job/Project "
                              "Specifications - as required by the client's Order/Contract."));
    EXPECT_EQ(user.value("Date Contract Review Carried out"), "15/06/2026");
    // With the review ticked but no reviewer, the form stays open and moves to the box that needs
    // filling.
    user.click("Ok");
    user.expectMessage("You must complete the 'Review Conducted by' with your initials");
    EXPECT_EQ(user.focused(), "Contract Review conducted by");
    // Ten letters are typed, and the answer keeps the first eight.
    user.type("Contract Review conducted by", "ABCDEFGHIJ");
    user.type("Comments / Notes:", "Checked against the drawings");
    user.click("Ok");
    user.expectFinished();
    EXPECT_TRUE(answers.contRevw && answers.revwMtch);
    EXPECT_EQ(answers.revwBy, "ABCDEFGH");
    EXPECT_EQ(answers.revwDate, Date(2026, 6, 15));
    EXPECT_EQ(answers.revwComm, "Checked against the drawings");
    EXPECT_FALSE(answers.mcd);
}

TEST(ContractReviewForm, ShowsStoredAnswersAndLetsAReviewBeLeftUndone)
{
    test::Workstation pc;
    // The match is stored as false although the review is done. Opening the form must not apply
    // the automatic tick that a fresh review gets.
    const ReviewAnswers stored{.contRevw = true, .revwMtch = false, .revwBy = "BEN", .revwDate = Date(2026, 1, 9)};
    ReviewAnswers answers;
    {
        // The enclosing block ends this driver before another one runs the form again.
        Driver user([&] { answers = contractReview(pc.context, stored); });
        EXPECT_EQ(user.value("Date Contract Review Carried out"), "09/01/2026");
        user.click("Ok");
        user.expectFinished();
    }
    EXPECT_FALSE(answers.revwMtch);
    EXPECT_EQ(answers.revwBy, "BEN");
    EXPECT_EQ(answers.revwDate, Date(2026, 1, 9));

    // Passing false as the second argument makes the form ask about the discount.
    Driver user([&] { answers = contractReview(pc.context, freshReview(pc.context.today(), false)); });
    user.click("Ok");
    // Answering Yes returns to the form at the discount box. Answering No, as below, goes on to
    // the question about the review itself.
    user.expectMessage("You have not confirmed that a '2.5% MCD been taken'.\nDo you want change that", "Yes");
    EXPECT_EQ(user.focused(), "Has a 2.5% MCD been taken");
    user.click("Ok");
    user.expectMessage("You have not confirmed that a '2.5% MCD been taken'.\nDo you want change that", "No");
    user.expectMessage("You have not confirmed that a 'Contract Review' has been conducted.\nDo you want change that",
                       "No");
    user.expectFinished();
    EXPECT_FALSE(answers.contRevw || answers.revwMtch);
    // The review was left undone, so no reviewer or date is recorded although the form was given
    // today's date.
    EXPECT_TRUE(answers.revwBy.isBlank() && answers.revwDate.isEmpty());
    EXPECT_EQ(answers.mcd, false);
}

TEST(ContractReviewForm, TheReviewerAndDateButtonsFillTheirBoxesBeforeTheReviewIsTicked)
{
    test::Workstation pc;
    ReviewAnswers answers;
    Driver user([&] { answers = contractReview(pc.context, freshReview(pc.context.today())); });
    // The boxes are locked until the review is ticked, but the buttons beside them work already.
    EXPECT_FALSE(user.isEnabled("Contract Review conducted by"));
    EXPECT_FALSE(user.isEnabled("Date Contract Review Carried out"));
    EXPECT_TRUE(user.isEnabled("Select a User"));
    EXPECT_TRUE(user.isEnabled("Calendar"));

    user.clickBeside("Contract Review conducted by");
    user.expectForm("Users");
    test::GridSteps(user).select("ANN");
    user.click("Select User");
    EXPECT_EQ(user.value("Contract Review conducted by"), "ANN");
    user.clickBeside("Date Contract Review Carried out");
    user.expectForm("Calendar");
    // The calendar opens on the current month, so clicking 18 gives 18 June 2026.
    user.click("18");
    user.click("Ok");
    EXPECT_EQ(user.value("Date Contract Review Carried out"), "18/06/2026");

    user.click("Ok");
    user.expectMessage("You have not confirmed that a 'Contract Review' has been conducted.\nDo you want change that",
                       "No");
    user.expectFinished();
    EXPECT_FALSE(answers.contRevw || answers.revwMtch);
    // A reviewer and date picked by button are kept even though the review stays unticked.
    EXPECT_EQ(answers.revwBy, "ANN");
    EXPECT_EQ(answers.revwDate, Date(2026, 6, 18));
}

TEST(ReviewedSave, SavesThenReviewsThenStoresTheAnswersAndThenTells)
{
    const Date today(2026, 6, 15);
    QStringList steps;
    std::vector<ReviewAnswers> asked;
    // Builds the callbacks for one run. `first` stands for the outcome of saving: a stored
    // contract, or nothing if the save came to nothing.
    const auto stepsFor = [&](const std::optional<Stored<Contract>>& first) {
        // The save step copies `first`, so it does not depend on the temporary made from the
        // argument. The other steps work on the shared logs by reference.
        return ReviewedSave<Contract>{
            .save =
                [&steps, first] {
                    steps << "save";
                    return first;
                },
            .review =
                [&](const ReviewAnswers& given) {
                    steps << "review";
                    asked.push_back(given);
                    ReviewAnswers confirmed = given;
                    confirmed.contRevw = true;
                    confirmed.revwBy = "ANN";
                    return confirmed;
                },
            .storeAnswers =
                [&](const Stored<Contract>& saved, const Contract& answered) {
                    steps << "store " + saved.code.trimmed();
                    Stored<Contract> stored = saved;
                    // Replaces the row's values but keeps the rest of the stored record.
                    stored.row() = answered;
                    return stored;
                },
            .tell = [&](const Stored<Contract>& reviewed) { steps << "tell " + reviewed.revwBy.trimmed(); },
        };
    };
    Stored<Contract> contract;
    contract.code = "57";
    contract.revwBy = "BOB";
    contract.revwComm = "Seen";
    contract.mcd = true;

    // A new contract starts from a blank review, which asks the discount question unanswered.
    const auto raised = saveReviewed(stepsFor(contract), ReviewFrom::blank, today);
    // "tell ANN" shows that the last step receives the contract with its new answers and not as
    // first saved, when the reviewer was BOB.
    EXPECT_EQ(steps, QStringList({"save", "review", "store 57", "tell ANN"}));
    ASSERT_TRUE(raised);
    EXPECT_TRUE(raised->contRevw);
    EXPECT_EQ(asked.back().revwDate, today);
    // BOB's earlier review must not leak into a blank one.
    EXPECT_EQ(asked.back().revwBy, Text<8>());
    EXPECT_EQ(asked.back().mcd, false);

    // A changed one starts from its own answers.
    saveReviewed(stepsFor(contract), ReviewFrom::stored, today);
    EXPECT_EQ(asked.back().revwBy, Text<8>("BOB"));
    EXPECT_EQ(asked.back().revwComm, "Seen");
    EXPECT_EQ(asked.back().mcd, true);

    // Nothing saved: nothing is reviewed, stored or told.
    steps.clear();
    EXPECT_FALSE(saveReviewed(stepsFor(std::nullopt), ReviewFrom::stored, today));
    EXPECT_EQ(steps, QStringList{"save"});
}

} // namespace
} // namespace borvantis::contracts
