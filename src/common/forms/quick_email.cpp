/*
 * Sends a message as separate mails, one for each address line that is not blank, so no mail names
 * the other recipients. The server and the mail are built once, and the loop changes only the
 * recipient.
 */
#include "common/forms/quick_email.h"

#include "common/context.h"
#include "platform/forms/messages.h"
#include "platform/net/mail.h"

#include <QFileInfo>

namespace borvantis {
namespace {

using namespace std::chrono_literals;

net::MailServer serverOf(const Context& context)
{
    const auto& mail = context.installation.mail;
    net::MailServer server{.host = context.settings.smtpServer, .port = mail.port};
    // Only these two exact spellings change the security; any other value leaves the default of
    // MailServer.
    if (mail.tls == "required")
        server.security = net::MailSecurity::startTls;
    else if (mail.tls == "implicit")
        server.security = net::MailSecurity::tls;
    // The user name and password are used only when both are set.
    if (!context.settings.smtpUserName.isEmpty() && !context.settings.smtpPassword.isEmpty()) {
        server.userName = context.settings.smtpUserName;
        server.password = context.settings.smtpPassword;
    }
    return server;
}

} // namespace

void quickEmail(Context& context, const QString& addresses, const QString& message, const QString& attachment)
{
    const QString list = addresses.trimmed();
    if (list.isEmpty())
        return;
    waitMessage(context, "Sending Emails to :" + (list.size() > 100 ? list.left(100) + "..." : list), 2s);
    const net::MailServer server = serverOf(context);
    // The first line becomes the subject and stays in the body too. An attachment that does not
    // exist is dropped, and the mail goes without it.
    net::Mail mail{.senderAddress = context.settings.smtpName,
                   .senderName = systemName + " Alert ",
                   .subject = message.section('\n', 0, 0).remove('\r'),
                   .body = message,
                   .attachment = !attachment.isEmpty() && QFileInfo::exists(attachment) ? attachment : QString()};
    for (const QString& line : addresses.split('\n')) {
        const QString address = QString(line).remove('\r').trimmed();
        // Blank lines between addresses, or after the last, are skipped.
        if (address.isEmpty())
            continue;
        mail.recipients = {address};
        if (const auto error = context.mailer.send(server, mail))
            waitMessage(context, *error, 20s);
    }
}

} // namespace borvantis
