#include "common/context.h"
#include "common/forms/documents.h"
#include "common/forms/notices.h"
#include "common/product.h"
#include "maintenance/forms/maintenance_forms.h"
#include "platform/forms/kit.h"
#include "platform/net/mail.h"

namespace borvantis::maintenance {
namespace {

/// Why a test message failed, chosen by the reply code that the error begins with.
struct Explanation {
    QString code;
    QString first;
    QString second;
};

const std::vector<Explanation>& explanations()
{
    static const std::vector<Explanation> known{
        {"-3",
         "THIS PROBLEM GENERALLY MEANS THE NAME OF THE SMTP SERVER IS NOT CORRECT, IT IS NOT CURRENTLY RUNNING OR "
         "NOT VISIBLE FROM THIS WORKSTATION.",
         "THIS CAN SOMETIMES BE CAUSED BY ENTHUSIASTIC ANTI-VIRUS SOFTWARE - TRYING TO STOP SPAM BEING SENT FROM YOUR "
         "PC."},
        {"500",
         "THIS PROBLEM GENERALLY MEANS THE SMTP SERVER IS CONFIGURED NOT TO ACCEPT E-MAILS FOR THE SPECIFIED "
         "RECIPIENT (OR THEIR DOMAIN (the part after the @).",
         "YOU WILL PROBABLY NEED TO GET THE SMTP SERVER'S ADMINISTRATOR TO HELP YOU."},
        {"530", "THIS PROBLEM GENERALLY MEANS THE SMTP SERVER IS CONFIGURED TO EXPECT AUTHENTICATION.",
         "YOU WILL PROBABLY NEED TO GET A USERNAME AND A PASSWORD FROM THE SMTP SERVER'S ADMINISTRATOR."},
        {"535", "YOU HAVE PROBABLY ENTERED YOUR SMTP SERVER USERNAME OR PASSWORD INCORRECTLY.",
         "YOU SHOULD CHECK THEM - THEY MAY BE CASE SENSITIVE."},
        {"550", "THIS PROBLEM GENERALLY MEANS THE SMTP SERVER IS NOT SET-UP TO ACCEPT E-MAILS FROM THIS WORKSTATION.",
         "YOU WILL PROBABLY NEED TO GET THE SMTP SERVER'S ADMINISTRATOR TO HELP YOU."},
    };
    return known;
}

bool holdsLineBreak(const QString& text)
{
    return text.contains('\r') || text.contains('\n');
}

class MailLoc : public Form {
public:
    explicit MailLoc(Context& context)
        : Form(context, "MailLoc", "Mail Server Details"),
          context_(context),
          server_(context.settings.smtpServer),
          sender_(context.settings.smtpName),
          userName_(context.settings.smtpUserName),
          password_(context.settings.smtpPassword)
    {
        for (Control* box : {static_cast<Control*>(&serverField_), static_cast<Control*>(&senderField_),
                             static_cast<Control*>(&userField_), static_cast<Control*>(&passwordField_)})
            box->enabledWhen([this] { return !armed_; });
        save_.enabledWhen([this] { return !armed_; });
        recipientField_.visibleWhen([this] { return armed_; });
        layOut(Column{
            Item{"Mail Server Details", headingText},
            message_,
            Fields{serverField_, senderField_, userField_, passwordField_, recipientField_},
            Buttons{save_, test_, Stretch{}, quit_},
        });
    }

private:
    /// A line break would let a value add commands of its own to the conversation with the server.
    bool soundLines()
    {
        if (!holdsLineBreak(server_) && !holdsLineBreak(sender_) && !holdsLineBreak(userName_))
            return true;
        warn("The server, the sender and the user name may not hold a line break.");
        return false;
    }

    void save()
    {
        if (!soundLines())
            return;
        Settings& settings = context_.settings;
        settings.smtpProg = settings.smtpServer = server_.trimmed();
        settings.smtpName = sender_.trimmed();
        settings.smtpUserName = userName_.trimmed();
        settings.smtpPassword = password_.trimmed();
        saveSettings(context_);
        accept();
    }

    void test()
    {
        if (server_.trimmed().isEmpty()) {
            warn("Please enter the name or IP Address of the SMTP Server to communicate with.", "Enter SMTP Server");
            serverField_.focus();
            return;
        }
        if (sender_.trimmed().isEmpty()) {
            warn("Please enter the E-Mail address of the person sending messages from this machine",
                 "Enter Sender E-Mail");
            senderField_.focus();
            return;
        }
        if (!soundLines())
            return;
        if (!armed_) {
            armed_ = true;
            if (recipient_.isEmpty())
                recipient_ = sender_;
            refresh();
            warn("Please enter the E-Mail address of someone to send the test message to.\n\nThen click on "
                 "the test button again.",
                 "Enter Recipient E-Mail");
            recipientField_.focus();
            return;
        }
        send();
        armed_ = false;
        refresh();
    }

    void send()
    {
        const net::MailServer server = mailServer(context_, server_, userName_, password_.trimmed());
        const net::Mail mail{
            .senderAddress = sender_.trimmed(),
            // The number keeps its padding, as the database holds it, so the test names the database exactly.
            .senderName = systemName + " (" + context_.project.number.padded() + ")",
            .recipients = {recipient_.trimmed().replace(';', ',')},
            .subject = systemName + " E-Mail Connectivity Test",
            .body = "This is a simple e-mail connectivity test for " + systemName + ".",
        };
        std::optional<QString> error;
        {
            const Progress sending(desk(), "Testing Communication... Please Wait");
            net::MailServer limited = server;
            limited.timeLimit = std::chrono::seconds(10);
            error = context_.mailer.send(limited, mail);
        }
        if (!error) {
            warn("Test Message Sent - Use your E-Mail client to verify receipt", "No Out-Going Problem");
            return;
        }
        QString text = "Problem Occurred during Test:\n\n" + *error;
        const QString code = error->trimmed().left(3).trimmed();
        for (const Explanation& known : explanations()) {
            if (known.code == code) {
                warn(text + "\n\n" + known.first + "\n\n" + known.second, "Problem");
                return;
            }
        }
        warn(text, "Unexpected Problem");
    }

    Context& context_;
    QString server_;
    QString sender_;
    QString userName_;
    QString password_;
    QString recipient_;
    bool armed_ = false;

    Label message_{"", redText, "Message"};
    TextField serverField_{"Name or IP address of SMTP Server (e.g. 192.168.0.10 or mail.yourfirm.local)", server_};
    TextField senderField_{"Name of Sender (e.g. accounts@yourfirm.local)", sender_};
    TextField userField_{"SMTP Server User Name (if required for Authentication)", userName_};
    PasswordField passwordField_{"SMTP Server User Password (if required for Authentication)", password_, plainStyle, 0,
                                 '#'};
    TextField recipientField_{"E-Mail Address of Recipient", recipient_};
    QuitButton quit_;
    Button test_{"Test Mail Server Connectivity", [this] { test(); }, {.key = 'T'}};
    SaveButton save_{"Save", [this] { save(); }, 'S'};
};

} // namespace

void mailLoc(Context& context)
{
    MailLoc(context).run();
}

} // namespace borvantis::maintenance
