/*
 * Drives the approval password prompt as a user at the keyboard would and checks which password
 * lets the act through. The fixture sets a master password, logs ANN in as a signatory and adds
 * BEN, whose password is refused. Later tests alter stored rows between prompts while ANN's login
 * stays as it was, so the next prompt shows whether it goes by the stored data or by the login.
 */
#include "common/passwords.h"
#include "support/common/workstation.h"
#include "tables/users.h"
#include "users/forms/approval_signatory.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

class SignatoryPrompt : public testing::Test {
protected:
    SignatoryPrompt()
    {
        pc.context.installation.masterSignatoryDigest = digestPassword("MASTERKEY", DigestCost::cheap);
        add(pc.db(), BVTUSER, {.nameRef = "BEN", .password = digestPassword("BENSWORD", DigestCost::cheap)});
    }

    /// Types each entry and presses Ok; a refused last entry is given up with Esc.
    bool answers(const QStringList& entries)
    {
        // The prompt writes this when it closes, so it is read after expectFinished and stays
        // false if Esc ends the form.
        bool accepted = false;
        Driver user([&] { accepted = users::approvalSignatory(pc.context); });
        for (const QString& entry : entries) {
            EXPECT_EQ(user.focused(), "Password");
            user.type("Password", entry);
            user.click("Ok");
            // An accepted entry closes the prompt, so what is left of the list is not typed;
            // without the break the next step would look for a field on a closed form.
            if (user.finished())
                break;
            EXPECT_EQ(user.expectMessage("Correct Password not entered"), "Problem");
        }
        if (!user.finished())
            user.press(Qt::Key_Escape);
        user.expectFinished();
        return accepted;
    }

    Workstation pc{{.nameRef = "ANN", .signatory = true}};
};

TEST_F(SignatoryPrompt, AcceptsOnlyTheWholeOwnOrMasterPassword)
{
    struct Case {
        QStringList entries;
        bool accepted;
    };
    // Near misses sit on both sides of each password, one letter short or one too many. The entry
    // of four passwords shows that three refusals leave the same prompt open for the right one.
    const std::vector<Case> cases = {
        {{"SECRET"}, true},      {{"secret"}, true},
        {{"MASTERKEY"}, true},   {{"SECRE"}, false},
        {{"SECRETS"}, false},    {{"MASTER"}, false},
        {{"MASTERKEYS"}, false}, {{"BENSWORD"}, false},
        {{""}, false},           {{"WRONG", "SECRE", "BENSWORD", "SECRET"}, true},
        {{"WRONG"}, false},
    };
    for (const Case& test : cases)
        EXPECT_EQ(answers(test.entries), test.accepted) << test.entries.join(", ").toStdString();
}

TEST_F(SignatoryPrompt, WithoutAMasterPasswordOnlyTheUsersOwnPasses)
{
    // With the digest empty, the master password that passed before is refused like a wrong one.
    pc.context.installation.masterSignatoryDigest.clear();
    EXPECT_FALSE(answers({"MASTERKEY"}));
    EXPECT_TRUE(answers({"SECRET"}));
}

TEST_F(SignatoryPrompt, APasswordResetAtAnotherDeskCountsAtOnce)
{
    Workstation other(pc, {.nameRef = "ADMIN", .superUser = true});
    change(other.db(), *other.db()[BVTUSER].by(tags::BVTUSER1).find(Text<8>("ANN")),
           [](UserRecord& row) { row.password = digestPassword("FRESH", DigestCost::cheap); });
    EXPECT_FALSE(answers({"SECRET"}));
    EXPECT_TRUE(answers({"FRESH"}));
    erase(other.db(), *other.db()[BVTUSER].by(tags::BVTUSER1).find(Text<8>("ANN")));
    EXPECT_FALSE(answers({"FRESH"})) << "a user who has gone signs nothing";
    EXPECT_TRUE(answers({"MASTERKEY"}));
}

TEST_F(SignatoryPrompt, APasswordChangedInTheCompanionRegisterCountsAtOnce)
{
    Companions companions(pc.db());
    companions.addUser("ANN", "newpass");
    EXPECT_FALSE(answers({"SECRET"}));
    EXPECT_TRUE(answers({"NEWPASS"}));

    // A blank companion password leaves the user's own in force.
    change(companions.morrowdesk, *companions.morrowdesk[QRVUSR].by(tags::QRVUSR).find(Text<8>("ANN")),
           [](CompanionUser& user) { user.password = ""; });
    // The companion row no longer holds NEWPASS, so it passes here because it has already replaced
    // SECRET as the user's own password.
    EXPECT_TRUE(answers({"NEWPASS"}));
}

TEST_F(SignatoryPrompt, ForAnActThatOnlyASignatoryMayAllowTheOwnPasswordPassesOnlyWhileHisRowSaysSo)
{
    using By = users::SignatoryConsent::By;
    // Makes one attempt and reports whose password gave the consent. A refusal is closed with Esc
    // and yields nullopt, so the caller can compare all outcomes in one line.
    const auto consentBy = [&](const QString& entry) {
        std::optional<By> by;
        Driver user([&] {
            if (const auto consent = users::signatoryConsent(pc.context))
                by = consent->by();
        });
        user.type("Password", entry);
        user.click("Ok");
        if (!user.finished()) {
            EXPECT_THAT(user.expectMessage(user.message()).toStdString(), testing::StrEq("Problem"));
            user.press(Qt::Key_Escape);
        }
        user.expectFinished();
        return by;
    };
    EXPECT_EQ(consentBy("SECRET"), By::ownPassword);
    EXPECT_EQ(consentBy("MASTERKEY"), By::masterPassword);
    EXPECT_EQ(consentBy("BENSWORD"), std::nullopt);
    // The login still says signatory; his row no longer does.
    change(pc.db(), *pc.db()[BVTUSER].by(tags::BVTUSER1).find(Text<8>("ANN")),
           [](UserRecord& row) { row.signatory = false; });
    EXPECT_EQ(consentBy("SECRET"), std::nullopt);
    EXPECT_EQ(consentBy("MASTERKEY"), By::masterPassword);
    // The older acts keep their own test of rights after the prompt.
    EXPECT_TRUE(answers({"SECRET"}));
}

} // namespace
} // namespace borvantis::test
