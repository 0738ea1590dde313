/*
 * Prompts for a password and turns a right entry into a SignatoryConsent. The two public functions
 * differ in the Passes value they hand to ask, which aligns the user's row, runs the form and
 * takes the consent out of it. The form accepts in one place, after the consent is filled, so a
 * run that succeeds has a consent to give.
 */
#include "users/forms/approval_signatory.h"

#include "common/context.h"
#include "common/passwords.h"
#include "common/user_alignment.h"
#include "platform/forms/kit.h"
#include "users/rules/users.h"

namespace borvantis::users {
namespace {

/// Whose own password passes besides the master password.
enum class Passes { anyUser, signatoryOnly };

class ApprovalSignatory : public Form {
public:
    ApprovalSignatory(Context& context, Passes passes)
        : Form(context, "ApprovalSignatory", "Signatory Password"),
          db_(context.db()),
          nameRef_(context.user.nameRef),
          master_(context.installation.masterSignatoryDigest),
          passes_(passes)
    {
        layOut(Column{Fields{password_},
                      Item("You will need to enter the correct Password in order to continue with this function. To "
                           "do so, type in the password above and click on the 'Ok' button.",
                           fullWidth),
                      Buttons{ok_, Stretch{}, quit_}});
        submitOnEnter(password_, ok_);
    }

    std::optional<SignatoryConsent> consent;

private:
    void check()
    {
        // The whole entry is tested against each stored form, so a password's first letters never pass.
        auto given = checkSignatoryPassword(db_, nameRef_, master_, entry_);
        // With signatoryOnly, a matching entry is still turned down when it does not bind the firm
        // under the user's present rights, which are read now and not taken from the login. With
        // anyUser this test is skipped.
        if (given && passes_ == Passes::signatoryOnly &&
            !bindsTheFirm(*given, rightsAsNow(db_, {.nameRef = nameRef_}))) {
            warn("You are not a signatory, so your own password cannot allow this: the master signatory password is "
                 "needed.");
            password_.focus();
            return;
        }
        if (given) {
            consent = std::move(given);
            accept();
            return;
        }
        warn("Correct Password not entered");
        password_.focus();
    }

    const Database& db_;
    Text<8> nameRef_;
    QString master_;
    Passes passes_;
    // Declared before password_, which is bound to it while the form is being built.
    QString entry_;
    PasswordField password_{"Password", entry_, upperCase, longestPassword};
    Button ok_{"Ok", [this] { check(); }, {.primary = true}};
    QuitButton quit_;
};

std::optional<SignatoryConsent> ask(Context& context, Passes passes)
{
    // Comes before the prompt, whose check goes by the user's details in the database: aligned
    // later, a password just changed in the companion register would not count yet.
    alignMorrowdeskUsers(context.db(), context.user, context.user.nameRef);
    ApprovalSignatory prompt(context, passes);
    if (!prompt.run())
        return std::nullopt;
    return std::move(prompt.consent);
}

} // namespace

bool approvalSignatory(Context& context)
{
    return ask(context, Passes::anyUser).has_value();
}

std::optional<SignatoryConsent> signatoryConsent(Context& context)
{
    return ask(context, Passes::signatoryOnly);
}

} // namespace borvantis::users
