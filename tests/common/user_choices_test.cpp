/*
 * Fills the user table out of order and checks that userChoices returns reference and full name
 * pairs sorted by reference, with an optional predicate to narrow them.
 */
#include "common/forms/user_choices.h"
#include "support/tables/test_database.h"
#include "tables/users.h"

#include <gmock/gmock.h>

namespace borvantis {
namespace {

using test::add;

TEST(UserChoices, EachUserByReferenceAsStoredWithTheFullNameAndOnlyThoseWanted)
{
    test::TestDatabase db;
    add(db, BVTUSER, {.nameRef = "ZOE", .forename = "Zoe", .surname = "Hart", .signatory = true, .accounts = true});
    add(db, BVTUSER, {.nameRef = "ANN", .title = "Mrs", .forename = " Ann ", .surname = "Lee ", .signatory = true});
    add(db, BVTUSER, {.nameRef = " BO", .surname = "Bolt"}); // a reference typed with a leading blank keeps it
    // A blank sorts before letters, so " BO" comes first. Names are trimmed, but references are
    // not.
    EXPECT_EQ(userChoices(db), (std::vector<Choice>{{" BO", "Bolt"}, {"ANN", "Mrs Ann Lee"}, {"ZOE", "Zoe Hart"}}));
    // ZOE is a signatory but also has accounts, and BO is no signatory, which leaves ANN.
    EXPECT_EQ(userChoices(db, [](const UserRecord& user) { return user.signatory && !user.accounts; }),
              (std::vector<Choice>{{"ANN", "Mrs Ann Lee"}}));
}

} // namespace
} // namespace borvantis
