#include "users/forms/approval_signatory.h"

#include "common/context.h"
#include "common/passwords.h"
#include "common/user_alignment.h"
#include "platform/forms/kit.h"

namespace borvantis::users {
namespace {

class ApprovalSignatory : public Form {
public:
    ApprovalSignatory(Context& context)
        : Form(context, "ApprovalSignatory", "Signatory Password"),
          signPword_(context.user.signPword),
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
        // The whole entry is tested against each stored form, so a password's first letters never pass.
        if (passwordMatches(entry_, master_) || passwordMatches(entry_, signPword_)) {
            accept();
            return;
        }
        warn("Correct Password not entered");
        password_.focus();
    }

    QString signPword_;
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
