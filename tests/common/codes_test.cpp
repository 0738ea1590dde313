/*
 * Checks the rules for codes at table level, without a form: how the next number is derived, when
 * a code counts as taken, and how a change is merged with what others wrote.
 */
#include "common/codes.h"
#include "support/tables/test_database.h"
#include "support/values/printing.h"
#include "tables/orders.h"

#include <gtest/gtest.h>

namespace borvantis::test {
namespace {

TEST(Codes, TheNextCodeFollowsTheLeadingNumber)
{
    // Digits count up to the first other character, so "7A" gives "  8" and " AB", with none,
    // starts at 1. Nothing follows "999" in three places, so the result is empty.
    for (const auto& [code, following] :
         {std::pair{" 42", " 43"}, {" 99", "100"}, {"", "  1"}, {" AB", "  1"}, {"7A", "  8"}, {"999", ""}})
        EXPECT_EQ(codeAfter(code), following) << code;
}

TEST(Codes, OnlyTheWholeCodeCountsAsTaken)
{
    TestDatabase db;
    Database other = openDatabase(db.path());
    const auto first = addCode(db, BVTOTYP, {.code = "AB"});
    addCode(other, BVTOTYP, {.code = "A"});
    addCode(other, BVTOTYP, {.code = " A"});
    EXPECT_THROW(addCode(db, BVTOTYP, {.code = "A"}), CodeExists);

    deleteCode(other, first);
    addCode(db, BVTOTYP, {.code = "AB"});
    EXPECT_EQ(db[BVTOTYP].count(), 3U);
}

TEST(Codes, AChangeKeepsWhatOthersChangedAndNeverRevivesACode)
{
    TestDatabase db;
    const auto shown = addCode(db, BVTOTYP, {.code = "P", .descrip = "Plant"});
    change(db, shown, [](OrderType& type) { type.rental = true; });
    // Only the description differs between the two halves, so the rental flag set after shown was
    // read survives.
    const Edit edit{shown, OrderType{.code = "P", .descrip = "Plant Hire"}};

    EXPECT_TRUE(changeCode(db, edit));
    EXPECT_EQ(db.reread(shown)->descrip, "Plant Hire");
    EXPECT_TRUE(db.reread(shown)->rental);

    deleteCode(db, shown);
    EXPECT_FALSE(changeCode(db, edit));
    EXPECT_TRUE(db[BVTOTYP].isEmpty());
}

} // namespace
} // namespace borvantis::test
