#include "users/forms/approval_signatory.h"

#include "common/context.h"
#include "common/passwords.h"
#include "common/user_alignment.h"
#include "platform/forms/kit.h"
#include "users/rules/users.h"

namespace borvantis::users {
namespace {

class ApprovalSignatory : public Form {
public:
    ApprovalSignatory(Context& context)
        : Form(context, "ApprovalSignatory", "Signatory Password"),
          db_(context.db()),
          nameRef_(context.user.nameRef),
          master_(context.installation.masterSignatoryDigest)
    {
        layOut(Column{Fields{password_},
                      Item("You will need to enter the correct Password in order to continue with this function. To "
                           "do so, type in the password above and click on the 'Ok' button.",
                           fullWidth),
                      Buttons{ok_, Stretch{}, quit_}});
        submitOnEnter(password_, ok_);
    }

private:
    void check()
    {
        // The whole entry is tested against each stored form, so a password's first letters never pass. The user's
        // is read now, so that a password reset at another desk counts at once and the old one no longer signs.
        const auto user = userAsNow(db_, nameRef_);
        if (passwordMatches(entry_, master_) || (user && passwordMatches(entry_, user->signPword))) {
            accept();
            return;
        }
        warn("Correct Password not entered");
        password_.focus();
    }

    const Database& db_;
    Text<8> nameRef_;
    QString master_;
    QString entry_;
    PasswordField password_{"Password", entry_, upperCase, longestPassword};
    Button ok_{"Ok", [this] { check(); }, {.primary = true}};
    QuitButton quit_;
};

} // namespace

bool approvalSignatory(Context& context)
{
    alignMorrowdeskUsers(context.db(), context.user, context.user.nameRef);
    return ApprovalSignatory(context).run();
}

} // namespace borvantis::users
