/*
 * Drives the login form users::security through its widgets and checks the answer, the user left
 * in pc.context and the ending flag. The fixture puts BOB into the user table beside ANN and makes
 * him the remembered user; logInWith then opens the form, types the attempts and closes it if
 * nobody got in. Tests that need the form half way, such as its starting focus or its third
 * refusal, run a Driver themselves. The last two tests add a companion register, from which a
 * login can bring users and passwords into BVTUSER.
 */
#include "common/passwords.h"
#include "support/common/workstation.h"
#include "tables/project.h"
#include "tables/users.h"
#include "users/forms/security.h"

#include <QLineEdit>

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

class Login : public testing::Test {
protected:
    // Members are initialised before this body runs, so ANN's workstation and its database already
    // exist when BOB is added.
    Login()
    {
        add(pc.db(), BVTUSER,
            {.nameRef = "BOB",
             .password = digestPassword("ABCDEFGHIJ", DigestCost::cheap),
             .signatory = true,
             .accounts = true,
             .buySign = true,
             .smallOrder = true});
        // Padded with blanks to eight characters; the form is expected to propose plain "BOB".
        pc.context.settings.userName = "BOB     ";
    }

    /// Tries each password in turn, as the remembered user unless an ID is given with "ID:PASSWORD".
    bool logInWith(const QStringList& attempts, bool expectLoggedIn)
    {
        bool loggedIn = false;
        Driver user([&] { loggedIn = users::security(pc.context); });
        for (const QString& attempt : attempts) {
            // "bob:NEWBOB" types both entries, "NEWBOB" only the password, and "bob:" an empty
            // password. The colon is the separator, so a password holding one can't be tried this
            // way.
            if (attempt.contains(':'))
                user.type("User I.D.", attempt.section(':', 0, 0));
            user.type("Password", attempt.section(':', -1));
            user.click("Enter System");
            // Once the form has closed there is nothing left to type into, so later attempts are
            // skipped.
            if (user.finished())
                break;
            // A refusal puts the focus back on the I.D., even when only the password was wrong.
            EXPECT_EQ(user.focused(), "User I.D.");
        }
        // One or two refusals leave the form open, so it has to be closed here. Lists must hold
        // fewer than three wrong attempts, because the third brings up a message that this helper
        // doesn't answer.
        if (!expectLoggedIn && !user.finished())
            user.click("Return To Database List");
        user.expectFinished();
        return loggedIn;
    }

    Workstation pc{{.nameRef = "ANN", .superUser = true}};
};

TEST_F(Login, TakesTheWholePasswordInEitherCase)
{
    struct Case {
        QStringList attempts;
        bool loggedIn;
    };
    // Ten characters count: "abcdefghijkl" is cut to the stored ten and passes, while the nine of
    // "ABCDEFGHI" fail. "BOBBY" is not taken for BOB, and BOB's password doesn't open ANN. The
    // last case gets in on its third try, after two refusals.
    const std::vector<Case> cases = {
        {{"ABCDEFGHIJ"}, true},        {{"abcdefghij"}, true}, {{"bob:abcdefghij"}, true},
        {{"abcdefghijkl"}, true},      {{"ABCDEFGHI"}, false}, {{"ann:ABCDEFGHIJ"}, false},
        {{"BOBBY:ABCDEFGHIJ"}, false}, {{""}, false},          {{"WRONG", "ann:WRONG", "bob:ABCDEFGHIJ"}, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.attempts.join(", ").toStdString());
        EXPECT_EQ(logInWith(test.attempts, test.loggedIn), test.loggedIn);
        // The cases add up to six refusals on one context, so this also shows that refusals are
        // counted afresh each time the form opens.
        EXPECT_FALSE(pc.context.ending);
    }
}

// A title as long as the project record holds is shown whole, so that the user sees which database this is.
TEST_F(Login, ShowsTheWholeOfALongTitle)
{
    const QString title = "RIVERSIDE QUARTER PHASE TWO: BLOCKS A TO D, PODIUM AND EXTERNAL WORKS, WEST SIDE";
    // Stops the test if the title is edited to another length, since a shorter one would prove
    // less about the width.
    ASSERT_EQ(title.size(), 80);
    change(pc.db(), *pc.db()[BVTPJ].first(), [&](ProjectRecord& project) { project.projTitle = title; });
    Driver user([&] { users::security(pc.context); });
    const auto& box = static_cast<QLineEdit&>(user.widget("Title"));
    EXPECT_EQ(box.text(), title);
    // text() returns the full string even when the box is too narrow to show it, so the width is
    // measured separately.
    EXPECT_GE(box.width() - 8, box.fontMetrics().horizontalAdvance(title)); // less the frame and the margins
    user.click("Return To Database List");
    user.expectFinished();
}

TEST_F(Login, GivesTheUserTheRightsOfHisRow)
{
    EXPECT_TRUE(logInWith({"ABCDEFGHIJ"}, true));
    // A reference into the context, not a copy: the next login changes what it shows, so BOB's
    // checks must come before it.
    const User& bob = pc.context.user;
    EXPECT_EQ(bob.nameRef, Text<8>("BOB"));
    EXPECT_TRUE(passwordMatches("ABCDEFGHIJ", bob.signPword));
    EXPECT_FALSE(bob.superUser);
    EXPECT_TRUE(bob.signatory && bob.accounts && bob.buySign && bob.smallOrder);

    // An older database may hold one ID twice; each row's password opens it, with that row's rights.
    add(pc.db(), BVTUSER, {.nameRef = "BOB", .password = digestPassword("SECONDBOB", DigestCost::cheap)});
    EXPECT_TRUE(logInWith({"SECONDBOB"}, true));
    // The first login set this right, so finding it gone shows that a login replaces the earlier
    // rights rather than adding to them.
    EXPECT_FALSE(pc.context.user.signatory);

    EXPECT_TRUE(logInWith({"ann:secret"}, true));
    EXPECT_EQ(pc.context.user.nameRef, Text<8>("ANN"));
    EXPECT_TRUE(pc.context.user.superUser);
    EXPECT_FALSE(pc.context.user.signatory);
}

TEST_F(Login, ProposesTheLastUserAndGoesBackWithNobody)
{
    // Starts as true so that the check below fails unless the form really returns false.
    bool loggedIn = true;
    Driver user([&] { loggedIn = users::security(pc.context); });
    EXPECT_EQ(user.value("User I.D."), "BOB");
    EXPECT_EQ(user.focused(), "Password");
    EXPECT_TRUE(user.sees("DEMO CONSTRUCTION LTD"));
    user.press(Qt::Key_Escape);
    user.expectFinished();
    EXPECT_FALSE(loggedIn);
    EXPECT_TRUE(pc.context.user.nameRef.isBlank());

    pc.context.settings.userName.clear();
    Driver nobody([&] { loggedIn = users::security(pc.context); });
    EXPECT_EQ(nobody.focused(), "User I.D.");
    nobody.click("Return To Database List");
    nobody.expectFinished();
}

// The first two refusals are silent and keep the I.D., so only the password is typed again. The
// third shows "Bye" under the title "Got To Go", closes the form and sets ending, which leaving by
// the button does not.
TEST_F(Login, ThreeFailuresEndTheProgram)
{
    bool loggedIn = true;
    Driver user([&] { loggedIn = users::security(pc.context); });
    for (const char* wrong : {"ONE", "TWO"}) {
        user.type("Password", wrong);
        user.click("Enter System");
        EXPECT_EQ(user.message(), "");
        EXPECT_EQ(user.value("User I.D."), "BOB");
    }
    user.type("Password", "THREE");
    user.click("Enter System");
    EXPECT_EQ(user.expectMessage("Bye"), "Got To Go");
    user.expectFinished();
    EXPECT_FALSE(loggedIn);
    EXPECT_TRUE(pc.context.ending);
}

TEST_F(Login, AnOlderDatabaseWithoutTheLaterRightsGivesNone)
{
    Structure older = BVTUSER.structure("1.23");
    older.set(TableColumn{"PASSWORD", ColumnType::text, 128});
    // If the old structure already had these columns, the test would prove nothing, so it stops
    // here.
    ASSERT_FALSE(older.column("BUYSIGN") || older.column("SMALLORDER"));
    // Dropping the table also removes the rows of ANN and the fixture's BOB, which is why BOB is
    // added again below.
    pc.db().drop(BVTUSER.name());
    pc.db().create(BVTUSER.name(), older);
    add(pc.db(), BVTUSER,
        {.nameRef = "BOB", .password = digestPassword("ABCDEFGHIJ", DigestCost::cheap), .signatory = true});

    EXPECT_TRUE(logInWith({"ABCDEFGHIJ"}, true));
    EXPECT_TRUE(pc.context.user.signatory);
    EXPECT_FALSE(pc.context.user.buySign || pc.context.user.smallOrder);
}

TEST_F(Login, CompanionUsersLogInWithTheCompanionsPassword)
{
    Companions companions(pc.db());
    companions.addUser("CARL", "carlspass", "Carlsson");
    const auto twinOfBob = companions.addUser("BOB", "NEWBOB");

    // CARL has no row in BVTUSER yet. Logging in creates one with his surname but no rights, and
    // .value() would throw if it hadn't.
    EXPECT_TRUE(logInWith({"carl:CARLSPASS"}, true));
    const auto carl = pc.db()[BVTUSER].by(tags::BVTUSER1).find(Text<8>("CARL")).value();
    EXPECT_EQ(carl.surname, Text<20>("Carlsson"));
    EXPECT_FALSE(pc.context.user.superUser || pc.context.user.signatory || pc.context.user.accounts);

    // BOB's password in the companion replaces the one the fixture gave him, so the old one stops
    // working.
    EXPECT_FALSE(logInWith({"bob:ABCDEFGHIJ"}, false));
    EXPECT_TRUE(logInWith({"bob:NEWBOB"}, true));

    // A blank in the companion never takes the place of a password, nor lets anyone in.
    change(companions.morrowdesk, twinOfBob, [](CompanionUser& user) { user.password = ""; });
    EXPECT_FALSE(logInWith({"bob:"}, false));
    // NEWBOB still works because the earlier logins had already brought it into BVTUSER; the blank
    // did not overwrite it.
    EXPECT_TRUE(logInWith({"bob:NEWBOB"}, true));
}

TEST_F(Login, AViewedDatabaseIsNotBroughtIntoStep)
{
    Companions companions(pc.db());
    companions.addUser("CARL", "CARLSPASS");
    companions.addUser("BOB", "NEWBOB");
    pc.context.viewOnly = true;

    // With viewOnly set, neither CARL's row nor BOB's new password is brought over, so both
    // attempts fail, and BOB's own password goes on working.
    EXPECT_FALSE(logInWith({"carl:CARLSPASS", "bob:NEWBOB"}, false));
    EXPECT_TRUE(logInWith({"bob:ABCDEFGHIJ"}, true));
    EXPECT_FALSE(pc.db()[BVTUSER].by(tags::BVTUSER1).contains(Text<8>("CARL")));
}

} // namespace
} // namespace borvantis::test
