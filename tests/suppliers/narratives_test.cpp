/*
 * Checks the adding, editing and removing of supplier narratives, the cards their statuses bring,
 * and the first line of the mail each change produces. The newest narrative decides the card, so
 * the tests depend on the order and the second in which narratives are added. Time comes from a
 * fixed clock that moves only when a test or the wait callback advances it. Users are passed in,
 * but each also has a row in the database, from which their rights are read.
 */
#include "common/colours.h"
#include "platform/values/clock.h"
#include "suppliers/rules/narratives.h"
#include "suppliers/rules/supplier_writes.h"
#include "support/suppliers/suppliers.h"
#include "support/tables/test_database.h"
#include "support/users/user_rows.h"
#include "tables/users.h"

#include <gmock/gmock.h>

namespace borvantis::suppliers {
namespace {

using namespace std::chrono_literals;
using test::change;

const User signatory{.nameRef = "ANN", .signatory = true};
const User superUser{.nameRef = "ADMIN", .superUser = true};
const User clerk{.nameRef = "BEN"};
const Party acme{PartyType::supplier, "ACME"};

class Narratives : public testing::Test {
protected:
    Narratives() { test::addUserRows(db, {signatory, superUser, clerk}); }

    // Adds a narrative on ACME whose text is made from its status. By default it acts as a
    // signatory who has not given the password.
    NarrativeSaved add(const QString& status, const User& user = signatory, Authority authority = {})
    {
        return addNarrative(db, user, acme, {.status = status, .text = status + " text"}, clock, wait, authority,
                            DateOrder::dayFirst);
    }

    QString firstLine(const QString& alert) const { return alert.section("\r\n", 0, 0); }

    test::TestDatabase db;
    FixedClock clock{Date(2026, 6, 15), QTime(14, 5, 9)};
    // Stands in for a real pause by moving the clock on a quarter of a second. From 14:05:09, four
    // calls bring it to 14:05:10.
    std::function<void()> wait = [this] { clock.advance(250ms); };
};

// The same call is worded as a comment, a yellow card, a red card or a rescinded card, depending
// on the new status and the card in force. Adding GOOD under the red card needs the password, and
// afterwards no card is left.
TEST_F(Narratives, TheMailSaysWhetherACardWasIssuedOrRescinded)
{
    EXPECT_EQ(firstLine(add("OK").alert), "OK Comment on Supplier : ACME by ANN on 15/06/2026 at 14:05:09");
    EXPECT_THAT(firstLine(add("POOR").alert).toStdString(), testing::StartsWith("Issued Yellow Card for Supplier"));
    EXPECT_THAT(firstLine(add("VBAD").alert).toStdString(), testing::StartsWith("Issued Red Card for Supplier"));
    EXPECT_THAT(firstLine(add("GOOD", signatory, {.passwordGiven = true}).alert).toStdString(),
                testing::StartsWith("(GOOD) Rescinded Red Card for Supplier : ACME by ANN"));
    EXPECT_EQ(supplierRedCard(db, "ACME", clock.today()), Card::none);
}

// Two narratives of one supplier never share a second: the second add waits until the clock shows
// a new one. narrativesOf gives the newest first, which the other tests use to find it.
TEST_F(Narratives, NarrativesOfOneSecondWaitForTheNext)
{
    const auto first = add("OK").narrative;
    const auto second = add("GOOD").narrative;
    EXPECT_EQ(first.raisedTm, "14:05:09");
    EXPECT_EQ(second.raisedTm, "14:05:10");
    EXPECT_EQ(narrativesOf(db, acme).front().raisedTm, "14:05:10");
}

// Under a red card being a signatory is not enough without the password, nor is the password
// enough for a superuser or clerk. The refused calls come first because the removal that follows
// lifts the card and with it these limits.
TEST_F(Narratives, UnderARedCardOnlyASignatoryWithThePasswordActs)
{
    const auto older = add("OK").narrative;
    clock.advance(1s);
    const auto red = add("VBAD").narrative;
    const NewNarrative entry{.status = "OK", .text = "Better now"};
    EXPECT_THROW(add("GOOD", clerk), Refusal);
    EXPECT_THROW(add("GOOD", signatory), Refusal);
    EXPECT_THROW(removeNarrative(db, superUser, older, {.passwordGiven = true}, DateOrder::dayFirst), Refusal);
    EXPECT_THROW(editNarrative(db, signatory, older, entry, {}, DateOrder::dayFirst), Refusal);
    EXPECT_THROW(removeNarrative(db, clerk, older, {.passwordGiven = true}, DateOrder::dayFirst), NoAuthority);

    // Removing any narrative under a red card rescinds the card and deletes nothing.
    const auto removal = removeNarrative(db, signatory, older, {.passwordGiven = true}, DateOrder::dayFirst);
    EXPECT_EQ(removal.outcome, NarrativeRemoval::Outcome::rescinded);
    EXPECT_EQ(firstLine(removal.alert), "(OK) Rescinded Red Card for Supplier : ACME Status Now By ANN on "
                                        "15/06/2026 at 14:05:10");
    // Both narratives are still there, and the newest now reads OK where it was VBAD.
    EXPECT_EQ(narrativesOf(db, acme).size(), 2U);
    EXPECT_EQ(narrativesOf(db, acme).front().nStatus, "OK");
    EXPECT_EQ(supplierRedCard(db, "ACME", clock.today()), Card::none);

    // Without a red card a superuser deletes the narrative shown.
    EXPECT_EQ(removeNarrative(db, superUser, red, {}, DateOrder::dayFirst).outcome, NarrativeRemoval::Outcome::deleted);
    // Removing a narrative that is already deleted is reported as gone and does not throw.
    EXPECT_EQ(removeNarrative(db, superUser, red, {}, DateOrder::dayFirst).outcome, NarrativeRemoval::Outcome::gone);

    // The rights are his row's as it is now: one given at another desk counts before he logs in again.
    change(db, *db[BVTUSER].by(tags::BVTUSER1).find(clerk.nameRef), [](UserRecord& row) { row.signatory = true; });
    // The clerk passed in still carries no right of his own; the row changed above is what lets
    // him delete.
    EXPECT_EQ(removeNarrative(db, clerk, older, {}, DateOrder::dayFirst).outcome, NarrativeRemoval::Outcome::deleted);
}

// With POOR added a second later, turning the older narrative into VBAD issues no card, and yellow
// stays in force. The same edit on the newest one does issue a red card. The mail quotes the time
// the narrative was raised, not the time of the edit.
TEST_F(Narratives, EditingAnOlderNarrativeIsMailedAsACommentWithItsOwnTime)
{
    const auto older = add("OK").narrative;
    clock.advance(1s);
    add("POOR");
    const auto edited =
        editNarrative(db, signatory, older, {.status = "VBAD", .text = "Worse"}, {}, DateOrder::dayFirst);
    ASSERT_TRUE(edited);
    EXPECT_EQ(firstLine(edited->alert), "VBAD Comment on Supplier : ACME by ANN on 15/06/2026 at 14:05:09");
    EXPECT_EQ(supplierRedCard(db, "ACME", clock.today()), Card::yellow);

    // A copy, so it can still be passed in after its row has been erased below.
    const auto newest = narrativesOf(db, acme).front();
    EXPECT_THAT(
        firstLine(editNarrative(db, signatory, newest, {.status = "VBAD", .text = "Off site"}, {}, DateOrder::dayFirst)
                      ->alert)
            .toStdString(),
        testing::StartsWith("Issued Red Card for Supplier : ACME by ANN on 15/06/2026 at 14:05:10"));
    EXPECT_THROW(editNarrative(db, {.nameRef = "CAROL", .signatory = true}, newest, {.status = "OK", .text = "x"},
                               {.passwordGiven = true}, DateOrder::dayFirst),
                 Refusal);
    test::erase(db, narrativesOf(db, acme).front());
    // When the row has gone the edit returns an empty result, where the refused edit above threw.
    EXPECT_FALSE(editNarrative(db, signatory, newest, {.status = "OK", .text = "x"}, {.passwordGiven = true},
                               DateOrder::dayFirst));
}

// Spaces and line breaks do not count as text, and a narrative without a status is refused as
// well. Neither attempt leaves a row behind.
TEST_F(Narratives, ANarrativeNeedsATextAndAStatus)
{
    EXPECT_THROW(
        addNarrative(db, signatory, acme, {.status = "OK", .text = " \r\n"}, clock, wait, {}, DateOrder::dayFirst),
        Refusal);
    EXPECT_THROW(addNarrative(db, signatory, acme, {.text = "Fine"}, clock, wait, {}, DateOrder::dayFirst), Refusal);
    EXPECT_TRUE(narrativesOf(db, acme).empty());
    EXPECT_EQ(narrativesText({}, DateOrder::dayFirst), "");
}

} // namespace
} // namespace borvantis::suppliers
