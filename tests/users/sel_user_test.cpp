/*
 * Drives the user picker users::selUser: on which row it starts, what it returns for the chosen
 * user and what closing it gives. The fixture fills four users whose names and numbers overlap or
 * have gaps, and pickFrom opens the picker, checks the starting row and selects it unmoved.
 */
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "tables/users.h"
#include "users/forms/sel_user.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

class UserPicker : public testing::Test {
protected:
    UserPicker()
    {
        change(pc.db(), *pc.db()[BVTUSER].by(tags::BVTUSER1).find(Text<8>("ANN")), [](UserRecord& user) {
            user.title = "Mrs";
            user.forename = "Ann";
            user.surname = "Lee";
            user.mobile = "07700 900001";
            user.telNo = "0117 496 0001";
        });
        // DAVE is added before CARL, yet the grid must list CARL first. Both full names begin with
        // "Mr Bob", which the start cases rely on.
        add(pc.db(), BVTUSER, {.nameRef = "DAVE", .title = "Mr", .forename = "Bob", .surname = "Dale"});
        add(pc.db(), BVTUSER, {.nameRef = "CARL", .title = "Mr", .forename = "Bobby", .surname = "Carl"});
        // No forename, no mobile and blanks before the telephone number: the full name must close
        // the gap and the number must come out trimmed.
        add(pc.db(), BVTUSER, {.nameRef = "NG", .title = "Ms", .surname = "Ng", .telNo = "  0117 496 0002"});
    }

    std::optional<users::PickedUser> pickFrom(const users::UserPickStart& start, const QString& expectedStart)
    {
        std::optional<users::PickedUser> picked;
        Driver user([&] { picked = users::selUser(pc.context, start); });
        GridSteps grid(user);
        EXPECT_EQ(grid.column("I.D."), QStringList({"ANN", "CARL", "DAVE", "NG"}));
        EXPECT_EQ(grid.cell("I.D."), expectedStart);
        user.click("Select User");
        user.expectFinished();
        return picked;
    }

    Workstation pc;
};

TEST_F(UserPicker, StartsOnTheReferenceElseTheBeginningOfANameElseTheFirst)
{
    struct Case {
        users::UserPickStart start;
        QString startsOn;
    };
    // "Mr Bob" fits CARL and DAVE and takes CARL, the first by I.D.; "Mr Bob Dale" fits only DAVE.
    // "Bob" fits nobody, because the title comes first in the full name. A reference must match
    // whole, so "DAV" falls back to ANN, and with the unknown "ZED" the contact name is not tried
    // either.
    const std::vector<Case> cases = {
        {{.nameRef = "DAVE"}, "DAVE"},
        {{.nameRef = "DAV"}, "ANN"},
        {{.nameRef = "ZED", .siteContact = "Mr Bob"}, "ANN"},
        {{.siteContact = "  Mr Bob "}, "CARL"},
        {{.siteContact = "Mr Bob Dale"}, "DAVE"},
        {{.siteContact = "Bob"}, "ANN"},
        {{.siteContact = "Ms Ng"}, "NG"},
        {{}, "ANN"},
    };
    for (const Case& test : cases) {
        const auto picked = pickFrom(test.start, test.startsOn);
        EXPECT_EQ(picked.value().nameRef, Text<8>(test.startsOn)) << test.startsOn.toStdString();
    }
}

TEST_F(UserPicker, GivesTheFullNameAndTheMobileElseTheTelephone)
{
    const auto ann = pickFrom({.nameRef = "ANN"}, "ANN").value();
    EXPECT_EQ(ann.fullName, "Mrs Ann Lee");
    // ANN has both numbers, and the mobile wins.
    EXPECT_EQ(ann.contactNo, "07700 900001");

    std::optional<users::PickedUser> picked;
    Driver user([&] { picked = users::selUser(pc.context, {.nameRef = "ANN"}); });
    GridSteps grid(user);
    // Moves off the starting row, so the result must come from the row chosen and not from the
    // reference passed in.
    grid.select("NG");
    EXPECT_EQ(grid.cell("Mobile/Tel No."), "0117 496 0002");
    // A double click picks the row and closes the form just as the button does.
    grid.doubleClick("Name");
    user.expectFinished();
    EXPECT_EQ(picked.value().fullName, "Ms Ng");
    EXPECT_EQ(picked.value().contactNo, "0117 496 0002");
}

TEST_F(UserPicker, ClosingPicksNobody)
{
    std::optional<users::PickedUser> picked;
    Driver user([&] { picked = users::selUser(pc.context, {.nameRef = "ZED"}); });
    // The choice stands on the right beside the close button, as on every other picker.
    EXPECT_TRUE(user.standsJustBefore("Select User", "Quit"));
    user.press(Qt::Key_Escape);
    user.expectFinished();
    // Stays empty although the grid opens with a row under the cursor: only an explicit choice
    // returns a user.
    EXPECT_FALSE(picked);
}

} // namespace
} // namespace borvantis::test
