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
#include "platform/print/printers.h"
#include "tables/database.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

namespace borvantis {
namespace {

constexpr int shownAddresses = 100;

net::MailSecurity securityOf(const QString& tls)
{
    if (tls == "implicit")
        return net::MailSecurity::tls;
    return tls == "required" ? net::MailSecurity::startTls : net::MailSecurity::startTlsIfOffered;
}

/// The hidden name beside a document under which it is filled in, which no other workstation takes.
QString draftOf(const QString& document)
{
    const QFileInfo final(document);
    return final.dir().filePath('.' + final.fileName() + '.' + QUuid::createUuid().toString(QUuid::Id128));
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

MadeDocument makeEnquiryDocument(Context& context, const QString& templateFile, const QString& document,
                                 const Text<10>& supplier, const Text<10>& tenqNo, SentMark sentMark)
{
    using Result = MadeDocument::Result;
    if (myFile(document))
        return {Result::existed};
    const QString draft = draftOf(document);
    std::optional<Stored<Tenderer>> unsent;
    try {
        {
            // Each notice passes as the work goes on, so that a batch of letters is not held up by them.
            Progress working(context, "Copying Template...");
            os::makeFolder(myPathAbove(document));
            os::replaceFile(draft, os::readFile(os::foundRegardlessOfCase(templateFile)));
            working.setText("Creating Document...");
            const EnquiryMerge merge = enquiryMerge(context.db(), tenqNo, supplier, context.today());
            working.setText("Updating 'Tags'...");
            context.wordProcessor.replaceTexts(draft, merge.tags);
            working.setText("Saving Document...");
            unsent = merge.unsent;
        }
        // Another workstation may have made the letter meanwhile: its copy stands, and it stamped the date.
        if (!os::moveIntoPlace(draft, document)) {
            QFile::remove(draft);
            return {Result::existed};
        }
        if (unsent && sentMark == SentMark::whenMade)
            recordSent(context.db(), *unsent, context.today());
        return {.result = Result::made, .unsent = sentMark == SentMark::byCaller ? unsent : std::nullopt};
    } catch (const Failure& failure) {
        QFile::remove(draft);
        return {Result::failed, failure.text()};
    }
}

void printFile(Context& context, const QString& fileName)
{
    const QString printer = context.printers.current();
    if (printer == print::pdfFileEntry)
        throw Failure("There is no printer to print it on.");
    context.wordProcessor.print(fileName, printer);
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
        printFile(context, fileName);
    } catch (const Failure& failure) {
        warn(context, failure.text());
    }
}

namespace {

/// Under a name that no earlier workbook took, so that one the user still has open is never touched.
std::optional<QString> writeFresh(Context& context, const QByteArray& workbook, const QString& name)
{
    // A caption's slashes and points become blanks; one blank stands for each run of them.
    const QString safe = dosFile(name, ' ').simplified();
    constexpr int mostTries = 1000;
    for (int tries = 1; tries <= mostTries; ++tries) {
        const QString path = context.places.tempDir + safe + (tries == 1 ? "" : QString(" (%1)").arg(tries)) + ".xlsx";
        if (os::createFile(path, workbook))
            return path;
    }
    return std::nullopt;
}

} // namespace

QString showSheet(Context& context, const office::TitledSheet& sheet, const QString& name)
{
    const auto path = writeFresh(context, sheet.workbook(), name);
    if (!path)
        throw Failure("Unable to write " + context.places.tempDir + dosFile(name, ' ').trimmed() + ".xlsx");
    if (!context.desktop.open(*path))
        throw Failure("Unable to open " + *path);
    return *path;
}

std::optional<QString> openWorkbook(Context& context, const QByteArray& workbook, const QString& name)
{
    const auto path = writeFresh(context, workbook, name);
    if (!path || !context.desktop.open(*path))
        return std::nullopt;
    return path;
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
