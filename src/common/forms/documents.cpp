#include "common/forms/documents.h"

#include "common/context.h"
#include "common/enquiry_merge.h"
#include "common/file_functions.h"
#include "common/text_functions.h"
#include "platform/forms/kit.h"
#include "platform/net/mail.h"
#include "platform/office/titled_sheet.h"
#include "platform/office/word_processor.h"
#include "platform/os/desktop.h"
#include "platform/os/paths.h"
#include "tables/database.h"

#include <QRegularExpression>

namespace borvantis {
namespace {

constexpr int shownAddresses = 100;

net::MailSecurity securityOf(const QString& tls)
{
    if (tls == "implicit")
        return net::MailSecurity::tls;
    return tls == "required" ? net::MailSecurity::startTls : net::MailSecurity::startTlsIfOffered;
}

QString printerOf(const Context& context)
{
    const QString chosen = context.settings.printerName.trimmed();
    return chosen.compare("DEFAULT", Qt::CaseInsensitive) == 0 ? QString() : chosen;
}

} // namespace

net::MailServer mailServer(const Context& context, const QString& host, const QString& userName,
                           const QString& password)
{
    const Installation::Mail& site = context.installation.mail;
    const QString name = userName.trimmed();
    return {
        .host = host.trimmed().isEmpty() ? site.server : host.trimmed(),
        .port = site.port,
        .security = securityOf(site.tls),
        .userName = name,
        .password = name.isEmpty() ? QString() : (password.isEmpty() ? site.password : password),
        .certificateFile = site.certificate,
    };
}

net::MailServer mailServer(const Context& context)
{
    const Settings& settings = context.settings;
    return mailServer(context, settings.smtpServer, settings.smtpUserName, settings.smtpPassword);
}

bool updateDocument(Context& context, const QString& fileName, const Text<10>& supplier, const Text<10>& tenqNo)
{
    if (!myFile(fileName))
        return true;
    const EnquiryMerge merge = enquiryMerge(context.db(), tenqNo, supplier, context.today());
    try {
        Progress working(context, "Creating Document...");
        working.setText("Updating 'Tags'...");
        context.wordProcessor.replaceTexts(fileName, merge.tags);
        working.setText("Saving Document...");
    } catch (const Failure& failure) {
        warn(context, failure.text());
        return false;
    }
    if (merge.unsent)
        recordSent(context.db(), *merge.unsent, context.today());
    return true;
}

void browser(Context& context, const QString& fileName, Browsing how)
{
    if (how.testFile && !myFile(fileName)) {
        warn(context, "Unable to locate the File/Page:\n" + fileName);
        return;
    }
    if (how.operation == DesktopAction::open) {
        context.desktop.open(fileName);
        return;
    }
    try {
        context.wordProcessor.print(fileName, printerOf(context));
    } catch (const Failure& failure) {
        warn(context, failure.text());
    }
}

QString showSheet(Context& context, const office::TitledSheet& sheet, const QString& name)
{
    const QByteArray workbook = sheet.workbook();
    const QString safe = dosFile(name, ' ').trimmed();
    constexpr int mostTries = 1000;
    for (int tries = 1; tries <= mostTries; ++tries) {
        const QString path = context.places.tempDir + safe + (tries == 1 ? "" : QString(" (%1)").arg(tries)) + ".xlsx";
        if (os::createFile(path, workbook)) {
            if (!context.desktop.open(path))
                throw Failure("Unable to open " + path);
            return path;
        }
    }
    throw Failure("Unable to write " + context.places.tempDir + safe + ".xlsx");
}

void quickEmail(Context& context, const QString& emailAddress, const QString& messageString, const QString& attFile1)
{
    const QString shown = emailAddress.left(shownAddresses) + (emailAddress.size() > shownAddresses ? "..." : "");
    const Progress sending(context, "Sending Emails to :\n" + shown);
    const net::MailServer server = mailServer(context);
    const QString sender = context.settings.smtpName.trimmed();
    net::Mail mail{
        .senderAddress = sender.isEmpty() ? context.installation.mail.sender : sender,
        .senderName = systemName + " Alert ",
        .subject = messageString.section(QRegularExpression("\r\n|\r|\n"), 0, 0),
        .body = messageString,
        .attachment = !attFile1.isEmpty() && myFile(attFile1) ? attFile1 : QString(),
    };
    for (const QString& line : emailAddress.split(QRegularExpression("\r\n|\r|\n"))) {
        if (line.trimmed().isEmpty())
            continue;
        mail.recipients = {line};
        if (const auto error = context.mailer.send(server, mail))
            waitMessage(context, *error, std::chrono::seconds(20));
    }
}

bool maxLines(Form& form, const QString& text, int limit, bool warn)
{
    const auto count = memoLines(text).size();
    if (count <= limit)
        return true;
    if (!warn)
        return false;
    if (memoLines(memoTrim(text)).size() <= limit)
        return true;
    borvantis::warn(form.desk(), "Sorry this field is limited to " + QString::number(limit) + " Lines",
                    "Currently " + QString::number(count) + " Lines");
    return form.leavingByEscape();
}

} // namespace borvantis
