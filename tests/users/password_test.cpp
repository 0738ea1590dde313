/*
 * Drives the form with which a user changes the password, and the approval prompt that asks for it
 * afterwards. ANN is the user throughout: change() fills the form and returns the message with its
 * title, stored() reads the digest in her row, and promptAccepts() tells whether the prompt lets a
 * password through. Together they show that a change reaches the user table, the running session
 * and, where she is registered there, the companion.
 */
#include "common/passwords.h"
#include "support/common/workstation.h"
#include "tables/users.h"
#include "users/forms/approval_signatory.h"
#include "users/forms/user_register.h"
#include "users/rules/users.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

using Said = std::pair<QString, QString>;

class OwnPassword : public testing::Test {
protected:
    /// Fills the three entries and presses the button; gives the message shown and its title.
    Said change(const QString& old, const QString& first, const QString& second)
    {
        Driver user([&] { users::password(pc.context); });
        EXPECT_TRUE(user.sees("Enter Old & New Passwords"));
        EXPECT_EQ(user.focused(), "Old Password");
        user.type("Old Password", old);
        user.type("New Password", first);
        user.type("New Password (to confirm)", second);
        user.click("Change Password");
        // The text is read first and handed back to expectMessage, which gives the title; judging
        // both is left to the caller.
        const QString text = user.message();
        const QString title = user.expectMessage(text);
        // After a refusal the form stays open with the entries kept in capitals, and Escape closes
        // it.
        if (!user.finished()) {
            EXPECT_EQ(user.value("New Password"), first.toUpper());
            user.press(Qt::Key_Escape);
        }
        user.expectFinished();
        return {text, title};
    }

    // Needs ANN's row to exist, as the result of find is used unchecked; the test that erases her
    // must not call this.
    QString stored() const { return pc.db()[BVTUSER].by(tags::BVTUSER1).find(Text<8>("ANN"))->password.str(); }

    // A wrong password gives a message and leaves the prompt open; Escape then ends it with
    // accepted still false.
    bool promptAccepts(const QString& password)
    {
        bool accepted = false;
        Driver user([&] { accepted = users::approvalSignatory(pc.context); });
        user.type("Password", password);
        user.click("Ok");
        if (!user.finished()) {
            user.expectMessage("Correct Password not entered");
            user.press(Qt::Key_Escape);
        }
        user.expectFinished();
        return accepted;
    }

    Workstation pc{{.nameRef = "ANN", .signatory = true}};
};

// Each refusal must leave the stored digest as it was, which the last line checks against the copy
// taken at the start.
TEST_F(OwnPassword, RefusesAWrongOldPasswordFirstThenAMismatchThenABlank)
{
    const QString before = stored();
    EXPECT_EQ(change("SECRE", "NEWONE", "NEWONE"), Said("Old Password not Typed Correctly", "Try Again"));
    EXPECT_EQ(change("SECRET", "NEWONE", "NEWTWO"), Said("New Password not Typed Correctly", "Try Again"));
    EXPECT_EQ(change("SECRET", "", ""), Said("New Password cannot be Blank", "Try Again"));
    // Three blanks against an empty entry count as a blank password, not as a mismatch.
    EXPECT_EQ(change("SECRET", "   ", ""), Said("New Password cannot be Blank", "Try Again"));
    EXPECT_EQ(stored(), before);
}

TEST_F(OwnPassword, StoresTheFirstTenCapitalsAndTheNextPromptWantsThem)
{
    // Both rounds share one database, so each must end with SECRET restored or the next would be
    // refused at the old password.
    for (const bool withCompanion : {false, true}) {
        SCOPED_TRACE(withCompanion ? "with the companion register" : "alone");
        std::optional<Companions> companions;
        if (withCompanion) {
            companions.emplace(pc.db());
            companions->addUser("ANN", "SECRET");
        }
        // The two new entries differ only in case and so agree. Their eleven letters are cut to
        // ten, which makes NEWPASSWOR the password from here on.
        EXPECT_EQ(change("secret", "newpassword", "NEWPASSWORD"), Said("Password Changed", "Done"));
        EXPECT_TRUE(passwordMatches("NEWPASSWOR", stored()));
        EXPECT_TRUE(users::logIn(pc.db(), "ann", "newpasswor"));
        EXPECT_FALSE(users::logIn(pc.db(), "ANN", "SECRET"));
        if (withCompanion) {
            EXPECT_EQ(companions->morrowdesk[QRVUSR].by(tags::QRVUSR).find(Text<8>("ANN"))->password,
                      Text<10>("NEWPASSWOR"));
        }
        // No login through the form comes between, so the prompt must follow the change within the
        // running session.
        EXPECT_FALSE(promptAccepts("SECRET"));
        EXPECT_TRUE(promptAccepts("NEWPASSWOR"));

        // Back to the start for the next round.
        EXPECT_EQ(change("NEWPASSWOR", "SECRET", "SECRET").first, "Password Changed");
    }
}

// The change succeeds without adding ANN to the companion or touching BEN's row there.
TEST_F(OwnPassword, AUserMissingFromTheCompanionChangesOnlyHere)
{
    Companions companions(pc.db());
    companions.addUser("BEN", "BENSPASS");
    EXPECT_EQ(change("SECRET", "OTHER", "OTHER").first, "Password Changed");
    EXPECT_TRUE(passwordMatches("OTHER", stored()));
    EXPECT_FALSE(companions.morrowdesk[QRVUSR].by(tags::QRVUSR).contains(Text<8>("ANN")));
    EXPECT_EQ(companions.morrowdesk[QRVUSR].by(tags::QRVUSR).find(Text<8>("BEN"))->password, Text<10>("BENSPASS"));
}

TEST_F(OwnPassword, AUserWhoHasGoneIsToldSo)
{
    // The context still names ANN as the user after her row is gone, so the form finds out only
    // when it looks her up.
    erase(pc.db(), pc.db()[BVTUSER].by(tags::BVTUSER1).find(Text<8>("ANN")).value());
    EXPECT_EQ(change("SECRET", "NEW", "NEW"), Said("User Not Found!", "Sorry"));
}

} // namespace
} // namespace borvantis::test
