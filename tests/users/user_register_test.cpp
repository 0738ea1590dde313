/*
 * Works through the user register by its grid, buttons and messages, then compares the stored rows
 * of this database and of the companion register with what was done. The fixture logs ANN in as a
 * superuser beside ADMIN, ADMINS and BOBBY, and its helpers read or reset a row directly, past the
 * form. Rights changed in the grid reach the stored row at once, but the login takes them up when
 * the register closes. Tests that loop over withCompanion run the same steps with and without the
 * second register, on one database that keeps the rows of the first pass.
 */
#include "common/passwords.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "tables/users.h"
#include "users/forms/approval_signatory.h"
#include "users/forms/user_register.h"
#include "users/rules/users.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

/// The headings of the rights that the user holds, in the register's order.
QString rightsOf(const UserRecord& user)
{
    // The flags are joined in this fixed order, whatever order they were ticked in, so a test can
    // compare a plain string: superUser, qa and smallOrder give "Admin QA Small Order", and no
    // rights give an empty one.
    QStringList held;
    for (const auto& [heading, flag] : {std::pair{"Admin", user.superUser},
                                        {"Signatory", user.signatory},
                                        {"Buy Authority", user.buySign},
                                        {"Accounts", user.accounts},
                                        {"QA", user.qa},
                                        {"Small Order", user.smallOrder}})
        if (flag)
            held << heading;
    return held.join(' ');
}

class UserRegister : public testing::Test {
protected:
    UserRegister()
    {
        // ADMINS differs from ADMIN by one letter, which shows that the special rules hold for the
        // whole name and not for names that begin with it. Neither has a password, as the tests do
        // not log in through one.
        add(pc.db(), BVTUSER, {.nameRef = "ADMIN", .surname = "Admin", .superUser = true});
        add(pc.db(), BVTUSER, {.nameRef = "ADMINS", .superUser = true});
        add(pc.db(), BVTUSER,
            {.nameRef = "BOBBY",
             .password = digestPassword("BOBBYPASS", DigestCost::cheap),
             .title = "Mr",
             .forename = "Robert",
             .surname = "Tables",
             .position = "Buyer",
             .telNo = "0117 496 0100",
             .email = "bobby@example.com",
             .accounts = true});
    }

    std::optional<Stored<UserRecord>> row(const QString& nameRef) const
    {
        // Reads the stored row afresh on each call, so a test sees what the form has just written.
        // It is empty when no user has that exact name.
        return pc.db()[BVTUSER].by(tags::BVTUSER1).find(Text<8>(nameRef));
    }
    void setRights(const QString& nameRef, std::function<void(UserRecord&)> rights)
    {
        // Clears the six flags before the callback sets its own, so the outcome does not depend on
        // an earlier case. A name without a row throws at value() instead of passing unnoticed.
        change(pc.db(), row(nameRef).value(), [&](UserRecord& user) {
            user.superUser = user.signatory = user.buySign = user.accounts = user.qa = user.smallOrder = false;
            rights(user);
        });
    }
    std::optional<Stored<CompanionUser>> twin(const Companions& companions, const QString& nameRef) const
    {
        // Looks up the same name in the companion register; empty means that no copy of the user
        // exists there.
        return companions.morrowdesk[QRVUSR].by(tags::QRVUSR).find(Text<8>(nameRef));
    }

    Workstation pc{{.nameRef = "ANN", .superUser = true}};
};

TEST_F(UserRegister, KeepsRightsConsistentAsTheyAreTicked)
{
    struct Case {
        QString user;
        std::function<void(UserRecord&)> before;
        QString heading;
        QString after;
        QString message;
    };
    // Each entry gives the rights before, the heading clicked, the rights after and the message,
    // if one is due. Admin excludes Signatory, Accounts and Buy Authority, and Buy Authority
    // excludes Signatory and Accounts, while QA and Small Order go with the others. For an
    // ordinary user the newest tick wins and clears what conflicts: Accounts plus a click on Buy
    // Authority leaves Buy Authority alone. For ADMIN the click is refused with a message and the
    // row stays as it was.
    const std::vector<Case> cases = {
        {"BOBBY", [](UserRecord& u) { u.signatory = u.accounts = true; }, "Admin", "Admin", ""},
        {"BOBBY", [](UserRecord& u) { u.accounts = true; }, "Signatory", "Signatory Accounts", ""},
        {"BOBBY", [](UserRecord& u) { u.accounts = u.signatory = true; }, "Buy Authority", "Buy Authority", ""},
        {"BOBBY", [](UserRecord& u) { u.superUser = true; }, "Accounts", "Accounts", ""},
        {"BOBBY", [](UserRecord& u) { u.buySign = u.qa = true; }, "Signatory", "Signatory QA", ""},
        {"BOBBY", [](UserRecord& u) { u.superUser = u.qa = true; }, "Small Order", "Admin QA Small Order", ""},
        {"BOBBY", [](UserRecord& u) { u.signatory = u.accounts = true; }, "Accounts", "Signatory", ""},
        {"ADMIN", [](UserRecord& u) { u.superUser = true; }, "Admin", "Admin", "Sorry, Admin is ALWAYS a SuperUser"},
        {"ADMIN", [](UserRecord& u) { u.superUser = true; }, "Signatory", "Admin",
         "[Admin] cannot be a 'Signatory' or 'Accounts' user"},
        {"ADMIN", [](UserRecord& u) { u.superUser = true; }, "Accounts", "Admin",
         "[Admin] cannot be a 'Signatory' or 'Accounts' user"},
        {"ADMIN", [](UserRecord& u) { u.superUser = true; }, "Buy Authority", "Admin",
         "[Admin] cannot be a 'Signatory' or 'Accounts' or 'Buy Authority' user"},
        {"ADMIN", [](UserRecord& u) { u.superUser = true; }, "QA", "Admin QA", ""},
        {"ADMINS", [](UserRecord& u) { u.superUser = true; }, "Admin", "", ""},
        {"ADMINS", [](UserRecord& u) { u.superUser = true; }, "Signatory", "Signatory", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE((test.user + " " + test.heading).toStdString());
        // The rights are stored before the register opens, so the grid loads the starting state of
        // this case.
        setRights(test.user, test.before);
        Driver user([&] { users::userRegister(pc.context); });
        GridSteps grid(user);
        grid.select(test.user, "ID");
        grid.click(test.heading);
        if (!test.message.isEmpty()) {
            EXPECT_EQ(user.expectMessage(test.message), "Problem");
        }
        // The row is checked while the register is still open, which shows that a click is stored
        // without a separate save. The cell is then compared too, as a refused click must not
        // leave a tick on the screen.
        EXPECT_EQ(rightsOf(row(test.user).value()), test.after);
        EXPECT_EQ(grid.cell(test.heading), test.after.contains(test.heading) ? "true" : "false");
        user.press(Qt::Key_Escape);
        user.expectFinished();
    }
}

TEST_F(UserRegister, ClosingGivesTheLoggedInUserTheRightsOfHisRow)
{
    Driver user([&] { users::userRegister(pc.context); });
    GridSteps grid(user);
    grid.select("ANN", "ID");
    grid.click("Signatory");
    user.press(Qt::Key_Escape);
    user.expectFinished();
    // Ticking Signatory cleared Admin in ANN's row, and both changes have reached the login by the
    // time the register has closed.
    EXPECT_TRUE(pc.context.user.signatory);
    EXPECT_FALSE(pc.context.user.superUser);

    // Deleting oneself leaves no rights until the next login.
    pc.logIn({.nameRef = "ADMINS", .superUser = true});
    Driver again([&] { users::userRegister(pc.context); });
    GridSteps rows(again);
    rows.select("ADMINS", "ID");
    again.click("Delete User");
    EXPECT_EQ(again.expectMessage("Are You Sure", "Yes"), "Delete User");
    EXPECT_EQ(again.expectMessage("User Deleted"), "Done");
    // After the deletion the grid stands on the row before the deleted one, and ADMIN comes just
    // before ADMINS in name order.
    EXPECT_EQ(rows.cell("ID"), "ADMIN");
    again.press(Qt::Key_Escape);
    again.expectFinished();
    EXPECT_FALSE(row("ADMINS"));
    // Comparing the whole User proves that each right is off. The name and the password digest of
    // the login are what remains.
    EXPECT_EQ(pc.context.user, (User{.nameRef = "ADMINS", .signPword = pc.context.user.signPword}));
}

TEST_F(UserRegister, AddsAUserWithTheSelectedOnesDetailsAndNoRights)
{
    for (const bool withCompanion : {false, true}) {
        SCOPED_TRACE(withCompanion ? "with the companion register" : "alone");
        std::optional<Companions> companions;
        if (withCompanion)
            companions.emplace(pc.db());
        // The form is opened anew in each pass, after the companion register has been set up, so
        // that it meets the register as it stands.
        Driver user([&] { users::userRegister(pc.context); });
        GridSteps grid(user);
        grid.select("BOBBY", "ID");
        user.click("Add User");
        user.expectForm("Add User");
        EXPECT_EQ(user.focused(), "Title");
        EXPECT_EQ(user.value("Surname"), "Tables");
        // The details come from the selected row, but the ID starts blank because it has to be
        // new. Saving without it is refused, and the focus moves to the field at fault.
        EXPECT_EQ(user.value("User ID"), "");
        user.click("Save");
        EXPECT_EQ(user.expectMessage("Sorry - You must complete the User ID"), "Error");
        EXPECT_EQ(user.focused(), "User ID");
        // Typed in small letters, it still clashes with BOBBY, so the ID is put into capitals
        // before it is compared.
        user.type("User ID", "bobby");
        user.click("Save");
        EXPECT_EQ(user.expectMessage("Sorry - User Already exists"), "Error");
        EXPECT_EQ(user.focused(), "User ID");
        // The second pass needs another name because BOB is still stored from the first. "bob"
        // also shows that the beginning of an existing ID is no duplicate.
        user.type("User ID", withCompanion ? "bill" : "bob");
        user.type("Mob. No.", "07700 900123");
        user.click("Save");
        user.expectForm("Users");
        EXPECT_EQ(grid.cell("ID"), withCompanion ? "BILL" : "BOB");
        user.press(Qt::Key_Escape);
        user.expectFinished();

        const auto added = row(withCompanion ? "BILL" : "BOB").value();
        EXPECT_EQ(added.surname, Text<20>("Tables"));
        EXPECT_EQ(added.position, Text<40>("Buyer"));
        EXPECT_EQ(added.mobile, Text<20>("07700 900123"));
        // BOBBY holds Accounts, yet the new user gets no right from him; rights have to be ticked
        // afterwards.
        EXPECT_EQ(rightsOf(added), "");
        EXPECT_TRUE(isDigest(added.password.str()));
        if (withCompanion) {
            const auto copy = twin(*companions, "BILL").value();
            EXPECT_EQ(copy.email, Text<50>("bobby@example.com"));
            // The new user gets a password of ten capitals. The companion holds it as plain text
            // while the row here holds a digest of it, so the two are compared through
            // passwordMatches and not for equality.
            EXPECT_THAT(copy.password.str().toStdString(), testing::MatchesRegex("[A-Z]{10}"));
            EXPECT_TRUE(passwordMatches(copy.password.str(), added.password.str()));
        }
    }
}

TEST_F(UserRegister, EditsDetailsAndCarriesThemToTheCompanion)
{
    Companions companions(pc.db());
    // BOBBY has a companion row with a different name and password, while ADMINS has none. The
    // loop below thus covers both an update of an existing copy and the creation of a new one.
    companions.addUser("BOBBY", "ROBERT", "Old Name");
    for (const QString nameRef : {"BOBBY", "ADMINS"}) {
        Driver user([&] { users::userRegister(pc.context); });
        GridSteps grid(user);
        grid.select(nameRef, "ID");
        user.click("Edit User");
        user.expectForm("Edit User");
        EXPECT_FALSE(user.isEnabled("User ID") && user.focused() == "User ID");
        user.type("Surname", "Droptables");
        user.type("Mobile", "07700 900999");
        user.click("Save");
        user.expectForm("Users");
        user.press(Qt::Key_Escape);
        user.expectFinished();
        EXPECT_EQ(row(nameRef)->surname, Text<20>("Droptables"));
        EXPECT_EQ(twin(companions, nameRef)->surname, Text<20>("Droptables"));
        EXPECT_EQ(twin(companions, nameRef)->mobile, Text<20>("07700 900999"));
    }
    // The edit carries the details across but not the password: BOBBY's companion password stays,
    // and the row created for ADMINS starts with a blank one.
    EXPECT_EQ(twin(companions, "BOBBY")->password, Text<10>("ROBERT"));
    EXPECT_EQ(twin(companions, "ADMINS")->password, Text<10>(""));

    // The blank that the new companion row got leaves the password here alone.
    const QString before = row("ADMINS")->password.str();
    Driver user([&] { users::password(pc.context); });
    user.press(Qt::Key_Escape);
    user.expectFinished();
    EXPECT_EQ(row("ADMINS")->password.str(), before);
}

TEST_F(UserRegister, AnEditOfAVanishedUserSaysSo)
{
    Driver user([&] { users::userRegister(pc.context); });
    GridSteps grid(user);
    grid.select("BOBBY", "ID");
    user.click("Edit User");
    // The row goes while the edit form is open, so the form still shows a user who no longer
    // exists. The save has to notice this and must not store him again, which the last check of
    // the test confirms.
    erase(pc.db(), row("BOBBY").value());
    user.type("Surname", "Ghost");
    user.click("Save");
    EXPECT_EQ(user.expectMessage("Sorry - User seems to have vanished?"), "Error");
    user.expectForm("Users");
    user.press(Qt::Key_Escape);
    user.expectFinished();
    EXPECT_FALSE(row("BOBBY"));
}

TEST_F(UserRegister, CopiesToTheCompanionOnlyWhileTheLayoutsAgree)
{
    Companions companions(pc.db());
    companions.morrowdesk.drop(QRVUSR.name());
    Structure layout = QRVUSR.structure();
    // Index 4 is the fifth column. The title still arrives, but surname and email stay blank
    // although their own columns are unchanged, so one wrong name also holds back columns that
    // agree.
    layout.columns[4].name = "GIVENNAME"; // where FORENAME should be
    companions.morrowdesk.create(QRVUSR.name(), layout);

    Driver user([&] { users::userRegister(pc.context); });
    GridSteps grid(user);
    grid.select("BOBBY", "ID");
    user.click("Edit User");
    user.click("Save");
    user.press(Qt::Key_Escape);
    user.expectFinished();

    const auto copy = twin(companions, "BOBBY").value();
    EXPECT_EQ(copy.title, Text<6>("Mr"));
    EXPECT_EQ(copy.surname, Text<20>(""));
    EXPECT_EQ(copy.email, Text<50>(""));
}

TEST_F(UserRegister, ResetsPasswordsHereAndInTheCompanion)
{
    for (const bool withCompanion : {false, true}) {
        SCOPED_TRACE(withCompanion ? "with the companion register" : "alone");
        std::optional<Companions> companions;
        if (withCompanion) {
            companions.emplace(pc.db());
            // The companion starts with the password that ANN logs in with, so both registers
            // agree before the reset.
            companions->addUser("ANN", "SECRET");
        }
        Driver user([&] { users::userRegister(pc.context); });
        GridSteps grid(user);
        grid.select("ANN", "ID");
        user.click("Reset Password");
        // The text is read before expectMessage answers the message, because the new password is
        // shown nowhere else in readable form.
        const QString shown = user.message();
        EXPECT_EQ(user.expectMessage("Password Set To ["), "Reset Password");
        EXPECT_THAT(shown.toStdString(), testing::MatchesRegex("Password Set To \\[[A-Z]{10}\\]"));
        // "Password Set To [" is 17 characters long, so the password starts at index 17 and runs
        // for ten letters.
        const QString password = shown.mid(17, 10);
        user.press(Qt::Key_Escape);
        user.expectFinished();

        EXPECT_TRUE(passwordMatches(password, row("ANN")->password.str()));
        if (withCompanion) {
            EXPECT_EQ(twin(*companions, "ANN")->password, Text<10>(password));
        }

        // Starts as true so that the check at the end depends on what the prompt returned; the old
        // password must first be refused, and the new one then passes even in small letters.
        bool accepted = true;
        Driver prompt([&] { accepted = users::approvalSignatory(pc.context); });
        prompt.type("Password", Workstation::password);
        prompt.click("Ok");
        prompt.expectMessage("Correct Password not entered");
        prompt.type("Password", password.toLower());
        prompt.click("Ok");
        prompt.expectFinished();
        EXPECT_TRUE(accepted);
        pc.logIn({.nameRef = "ANN", .superUser = true});
        // Puts the digest of the login back into ANN's row. Without this the second pass would
        // start from the password that the first one generated, and not from the usual one.
        change(pc.db(), row("ANN").value(), [&](UserRecord& ann) { ann.password = pc.context.user.signPword; });
    }
}

TEST_F(UserRegister, APasswordThatTheCompanionCannotHoldIsRefused)
{
    Companions companions(pc.db());
    companions.morrowdesk.drop(QRVUSR.name());
    Structure layout = QRVUSR.structure();
    // Six characters are enough for BOBBY, which is stored here, but not for a generated password
    // of ten letters. The reset must therefore fail before either register is written, or the two
    // would disagree about the password.
    layout.set(TableColumn{"PASSWORD", ColumnType::text, 6});
    companions.morrowdesk.create(QRVUSR.name(), layout);
    companions.addUser("BOBBY", "BOBBY");
    const auto before = row("BOBBY").value();

    Driver user([&] { users::userRegister(pc.context); });
    GridSteps grid(user);
    grid.select("BOBBY", "ID");
    user.click("Reset Password");
    user.expectMessage("The companion user register cannot hold the password of BOBBY, so nothing has been changed.");
    user.press(Qt::Key_Escape);
    user.expectFinished();
    EXPECT_EQ(row("BOBBY")->password, before.password);
    EXPECT_EQ(twin(companions, "BOBBY")->password, Text<10>("BOBBY"));
}

TEST_F(UserRegister, OnlyASuperuserAsHisRowIsNowChangesTheUsers)
{
    // This copy still says superUser after the row below has lost it, as the login of a desk that
    // stays open would.
    const User ann = pc.context.user;
    setRights("ANN", [](UserRecord&) {}); // taken at another desk while the register is open
    const auto bobby = row("BOBBY").value();
    const QString refused = "Only a superuser can change the users, so nothing has been changed.";
    // These call the rules directly, past the buttons of the form, so the refusal has to come from
    // the rule itself. Each is handed a login that still claims the right, and the row in the
    // database decides against it.
    const std::vector<std::pair<const char*, std::function<void()>>> acts{
        {"add", [&] { users::addUser(pc.db(), ann, {.nameRef = "CARL"}); }},
        {"edit", [&] { users::editUser(pc.db(), ann, bobby, {.nameRef = "BOBBY", .surname = "Changed"}); }},
        {"rights", [&] { users::storeRights(pc.db(), ann, bobby, {.nameRef = "BOBBY", .superUser = true}); }},
        {"reset", [&] { users::resetPassword(pc.db(), pc.context.user, bobby); }},
        {"delete", [&] { users::deleteUser(pc.db(), ann, bobby); }},
    };
    for (const auto& [name, act] : acts) {
        try {
            act();
            // An act that returns is recorded as a failure without ending the test, so the
            // remaining acts are still tried and named.
            ADD_FAILURE() << name << " was allowed";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.text(), refused) << name;
        }
    }
    EXPECT_EQ(row("BOBBY")->surname, bobby.surname);
    EXPECT_EQ(row("BOBBY")->password, bobby.password);
    EXPECT_FALSE(row("CARL"));
}

TEST_F(UserRegister, DeletesAnyoneButAdmin)
{
    for (const bool withCompanion : {false, true}) {
        SCOPED_TRACE(withCompanion ? "with the companion register" : "alone");
        std::optional<Companions> companions;
        if (withCompanion) {
            companions.emplace(pc.db());
            companions->addUser("BOBBY", "BOBBYPASS");
            companions->addUser("ADMIN", "ADMINPASS");
        }
        // The first pass deleted BOBBY, so the second needs him again. A bare row is enough
        // because only his presence is checked.
        if (!row("BOBBY"))
            add(pc.db(), BVTUSER, {.nameRef = "BOBBY"});
        Driver user([&] { users::userRegister(pc.context); });
        GridSteps grid(user);
        grid.select("ADMIN", "ID");
        user.click("Delete User");
        // ADMIN is refused before any question is asked, and his rows in both registers are still
        // there at the end.
        EXPECT_EQ(user.expectMessage("User [ADMIN] cannot be deleted."), "Admin cannot be removed");
        grid.select("BOBBY", "ID");
        user.click("Delete User");
        // Answering No must leave the row in place, so the same button is pressed again for the
        // real deletion.
        user.expectMessage("Are You Sure", "No");
        EXPECT_TRUE(row("BOBBY"));
        user.click("Delete User");
        user.expectMessage("Are You Sure", "Yes");
        user.expectMessage("User Deleted");
        // ANN is the row before BOBBY in name order, so the selection moves back and does not fall
        // on an empty line.
        EXPECT_EQ(grid.cell("ID"), "ANN");
        user.press(Qt::Key_Escape);
        user.expectFinished();

        EXPECT_TRUE(row("ADMIN"));
        EXPECT_FALSE(row("BOBBY"));
        if (withCompanion) {
            // The deletion takes the companion row along; a copy left behind would still carry the
            // password of a user who has gone.
            EXPECT_FALSE(twin(*companions, "BOBBY"));
            EXPECT_TRUE(twin(*companions, "ADMIN"));
        }
    }
}

} // namespace
} // namespace borvantis::test
