/*
 * Runs the register of users and the form on which a user changes his own password. The register
 * lists the rows, opens the details form to add or edit one, and reloads its grid afterwards; a
 * tick in the grid stores a right at once, without the details form. The details form works on a
 * copy, and the storing is left to the user rules, which are given the acting user as well as the
 * row concerned. The password form stands apart from the register and aligns the users before it
 * opens.
 */
#include "users/forms/user_register.h"

#include "common/context.h"
#include "common/text_functions.h"
#include "common/user_alignment.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "users/rules/users.h"

namespace borvantis::users {
namespace {

enum class Purpose { add, edit };

/// The personal details of one user: a new one, starting from the details of the user selected in the register, or
/// an existing one, whose ID stays.
class UserDetails : public Form {
public:
    UserDetails(Context& context, Purpose purpose, const Stored<UserRecord>& current)
        : Form(context, purpose == Purpose::add ? "AddUser" : "EditUser",
               purpose == Purpose::add ? "Add User" : "Edit User"),
          user(current),
          acting_(context.user),
          db_(context.db()),
          purpose_(purpose),
          loaded_(current)
    {
        edits(user);
        // The copied details are just a starting point for a new user, so the ID is blanked and
        // must be typed. An existing user's ID is locked instead, since the row is known by it.
        if (purpose == Purpose::add)
            user.nameRef = {};
        else
            userIdField_.setReadOnly();
        mobileField_.setLabel(purpose == Purpose::add ? "Mob. No." : "Mobile");
        layOut(Column{Fields{titleField_, forenameField_, surnameField_, userIdField_, positionField_, telNoField_,
                             faxNoField_, mobileField_, emailField_, webField_},
                      commentsField_, Buttons{save_, Stretch{}, quit_}});
        titleField_.focus();
    }

    // The fields below are bound to this copy, so it is declared before them, and leaving the form
    // without saving drops what was typed.
    UserRecord user;
    std::optional<Stored<UserRecord>> added;

private:
    void save()
    {
        if (purpose_ == Purpose::add) {
            if (!passes(newUserChecks(db_, user)))
                return;
            added = addUser(db_, acting_, user);
        } else {
            if (!passes({require(user, &UserRecord::nameRef, "Sorry - You must complete the User ID").titled("Error")}))
                return;
            if (!editUser(db_, acting_, loaded_, user))
                warn("Sorry - User seems to have vanished?", "Error");
        }
        accept();
    }

    // Refers to the context's own user, while loaded_ is a copy; the context must outlive the
    // form.
    const User& acting_;
    Database& db_;
    Purpose purpose_;
    Stored<UserRecord> loaded_;

    TextField titleField_{"Title", user.title};
    TextField forenameField_{"Forename", user.forename};
    TextField surnameField_{"Surname", user.surname};
    TextField userIdField_{"User ID", user.nameRef, upperCase};
    TextField positionField_{"Position", user.position};
    TextField telNoField_{"Tel No", user.telNo};
    TextField faxNoField_{"Fax No.", user.faxNo};
    TextField mobileField_{"Mobile", user.mobile};
    TextField emailField_{"E-Mail", user.email};
    TextField webField_{"Web Address", user.web};
    MemoField commentsField_{"Comments", user.comments};
    SaveButton save_{"Save", [this] { save(); }, 'S'};
    QuitButton quit_;
};

class Users : public Form {
public:
    explicit Users(Context& context) : Form(context, "Users", "Users"), context_(context), db_(context.db())
    {
        grid.column("ID", &UserRecord::nameRef);
        grid.column("Full Name",
                    [](const UserRecord& user) {
                        return fullName(user.title.str(), user.forename.str(), user.surname.str());
                    })
            .width(34);
        tickColumn("Admin", &UserRecord::superUser, Right::superUser);
        tickColumn("Signatory", &UserRecord::signatory, Right::signatory);
        tickColumn("Buy Authority", &UserRecord::buySign, Right::buySign);
        tickColumn("Accounts", &UserRecord::accounts, Right::accounts);
        tickColumn("QA", &UserRecord::qa, Right::qa);
        tickColumn("Small Order", &UserRecord::smallOrder, Right::smallOrder);
        grid.setRowsWanted(16);
        grid.show(db_[BVTUSER].by(tags::BVTUSER1));
        layOut(Column{grid, Buttons{add_, edit_, reset_, delete_, Stretch{}, quit_}});
        // The user may have changed his own rights; they count from now, not from the next login.
        onClosed([this] { refreshRights(db_, context_.user); });
    }

    Grid<Stored<UserRecord>> grid{"Users"};

private:
    // One handler serves the six rights: flag says which field the column shows and right which
    // one a tick changes, so a call must give a matching pair.
    void tickColumn(const QString& heading, bool UserRecord::*flag, Right right)
    {
        grid.column(heading, flag).onEdit([this, right](const Stored<UserRecord>& shown, bool ticked) {
            // The row in change.user is stored even when a refusal came with it, and the refusal
            // is told afterwards. If the user has gone, just that is said.
            const RightsChange change = withRight(shown, right, ticked);
            if (!storeRights(db_, context_.user, shown, change.user))
                warn("This user has been deleted by another user.");
            else if (!change.refusal.isEmpty())
                warn(change.refusal);
        });
    }

    void add()
    {
        // In an empty register there is no current row, so the form starts from a blank one.
        UserDetails form(context_, Purpose::add, grid.current().value_or(Stored<UserRecord>{}));
        form.run();
        // The grid must take in the new row before it can be selected, so the reload comes first.
        grid.reload();
        grid.select(form.added);
        grid.focus();
    }

    void edit()
    {
        if (const auto current = grid.current())
            UserDetails(context_, Purpose::edit, *current).run();
        // Reloaded whether or not the form saved, since a save may have found that the user had
        // gone.
        grid.reload();
    }

    void reset()
    {
        const auto current = grid.current();
        if (!current)
            return;
        const QString password = resetPassword(db_, context_.user, *current);
        // Padded to ten characters inside the brackets: a password of six letters is followed by
        // four blanks. A longer one is not cut.
        warn("Password Set To [" + password.leftJustified(10) + "]", "Reset Password");
    }

    void remove()
    {
        const auto current = grid.current();
        if (!current)
            return;
        // Comes before the question, so nobody is asked to confirm a deletion that is then turned
        // down.
        if (isAdmin(*current)) {
            warn("User [ADMIN] cannot be deleted.", "Admin cannot be removed");
            return;
        }
        if (!confirm("Are You Sure", "Delete User", MessageIcon::exclamation))
            return;
        deleteUser(db_, context_.user, *current);
        warn("User Deleted", "Done");
        grid.reload();
        grid.focus();
    }

    Context& context_;
    Database& db_;
    Button add_{"Add User", [this] { add(); }, {.key = 'A', .icon = "add"}};
    Button edit_{"Edit User", [this] { edit(); }, {.key = 'E', .icon = "edit"}};
    Button reset_{"Reset Password", [this] { reset(); }, {.key = 'R', .icon = "password"}};
    Button delete_{"Delete User", [this] { remove(); }, {.key = 'D', .icon = "delete"}};
    QuitButton quit_;
};

class Password : public Form {
public:
    explicit Password(Context& context) : Form(context, "Password", "Security"), context_(context)
    {
        layOut(Column{message_, Fields{oldField_, newField_, confirmationField_}, Buttons{change_, Stretch{}, quit_}});
        onShown([this] {
            message_.setText("Enter Old & New Passwords");
            oldField_.focus();
        });
    }

private:
    void change()
    {
        // Two outcomes end the form: a user who is not found closes it, since typing again would
        // not help, and a change accepts it. The other three say what was wrong and leave it open
        // for another try.
        switch (changePassword(context_.db(), context_.user, old_, new_, confirmation_)) {
        case PasswordChange::userNotFound:
            say("User Not Found!", "Sorry");
            close();
            return;
        case PasswordChange::oldWrong: say("Old Password not Typed Correctly", "Try Again"); return;
        case PasswordChange::newMismatch: say("New Password not Typed Correctly", "Try Again"); return;
        case PasswordChange::newBlank: say("New Password cannot be Blank", "Try Again"); return;
        case PasswordChange::changed:
            say("Password Changed", "Done");
            accept();
            return;
        }
    }

    void say(const QString& text, const QString& title) const
    {
        showMessage(context_, {.text = text, .title = title, .icon = MessageIcon::none});
    }

    Context& context_;
    // These three stand before the fields that are bound to them, because members are built in the
    // order of their declaration.
    QString old_;
    QString new_;
    QString confirmation_;
    Label message_{"", boldText};
    PasswordField oldField_{"Old Password", old_, upperCase, passwordEntryLength};
    PasswordField newField_{"New Password", new_, upperCase, passwordEntryLength};
    PasswordField confirmationField_{"New Password (to confirm)", confirmation_, upperCase, passwordEntryLength};
    Button change_{"Change Password", [this] { change(); }, {.key = 'C', .primary = true}};
    QuitButton quit_;
};

} // namespace

void userRegister(Context& context)
{
    Users(context).run();
}

void password(Context& context)
{
    // A password changed in the companion register is the old one that must be typed here.
    alignMorrowdeskUsers(context.db(), context.user);
    Password(context).run();
}

} // namespace borvantis::users
