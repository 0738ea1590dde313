#include "users/forms/security.h"

#include "common/context.h"
#include "common/product.h"
#include "common/user_alignment.h"
#include "platform/forms/kit.h"
#include "tables/project.h"
#include "users/rules/users.h"

#include <QSysInfo>

namespace borvantis::users {
namespace {

/// Three wrong guesses and the program ends, so that passwords cannot be tried one after another at the desk.
constexpr int attemptsAllowed = 3;

class Security : public Form {
public:
    explicit Security(Context& context) : Form(context, "Security", "Security"), context_(context)
    {
        if (const auto project = context.db()[BVTPJ].by(tags::BVTPJ).first()) {
            number_ = project->projectNo.trimmed();
            title_ = project->projTitle.trimmed();
        }
        userId_ = context.settings.userName.trimmed().toUpper();
        layOut(Column{Item("Log-In To " + systemName, headingText),
                      Item("Version " + versionText() + "\n" + QSysInfo::prettyProductName(), mutedText),
                      Fields{database_, projectTitle_, userIdField_, passwordField_},
                      Buttons{enter_, Stretch{}, back_}});
        submitOnEnter(passwordField_, enter_);
        (userId_.isEmpty() ? static_cast<Control&>(userIdField_) : passwordField_).focus();
    }

    std::optional<User> loggedIn;

private:
    void enter()
    {
        loggedIn = logIn(context_.db(), userId_, password_);
        if (loggedIn) {
            accept();
            return;
        }
        if (--attemptsLeft_ == 0) {
            showMessage(context_, {.text = "Bye", .title = "Got To Go"});
            closeAllForms(context_);
            return;
        }
        userIdField_.focus();
    }

    Context& context_;
    int attemptsLeft_ = attemptsAllowed;
    QString number_;
    QString title_;
    QString userId_;
    QString password_;
    Shown database_{"Database", number_, plainStyle, 10};
    // Room for the whole title, typed in capitals, which run a fifth wider than the digits that a width counts.
    Shown projectTitle_{"Title", title_, plainStyle, Text<80>::width * 6 / 5};
    TextField userIdField_{"User I.D.", userId_, upperCase, 8};
    PasswordField passwordField_{"Password", password_, upperCase, passwordEntryLength, '#'};
    Button enter_{"Enter System", [this] { enter(); }, {.key = 'E', .primary = true}};
    Button back_{"Return To Database List", [this] { close(); }, {.icon = "close", .discards = true, .escape = true}};
};

} // namespace

bool security(Context& context)
{
    context.user = {};
    // A database that is only viewed is not written to, not even to bring its users into step.
    if (!context.viewOnly)
        alignMorrowdeskUsers(context.db(), context.user);
    Security form(context);
    if (!form.run() || !form.loggedIn)
        return false;
    context.user = *form.loggedIn;
    return true;
}

} // namespace borvantis::users
