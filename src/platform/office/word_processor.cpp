#include "platform/office/word_processor.h"

#include "platform/os/paths.h"
#include "platform/values/failure.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace borvantis::office {
namespace {

/// How long the print queue may take to accept a document.
constexpr std::chrono::seconds spoolTime{30};

Failure failed(const QString& document, const QString& reason)
{
    return Failure(QString("The word processor could not finish %1\n\n%2").arg(document, reason));
}

/// Why a run of the writer or the spooler failed, for the user.
QString reasonFor(const os::Ran& ran)
{
    if (ran.end == os::Ran::End::timedOut)
        return "It took too long and was stopped.";
    if (ran.end == os::Ran::End::crashed)
        return "It ended unexpectedly.";
    const QString reason = QString::fromUtf8(ran.output).trimmed();
    return reason.isEmpty() ? "It ended unexpectedly." : reason;
}

} // namespace

/// The work is done on a private copy, so that no lock file or half-saved document is ever left in a shared folder.
QByteArray LibreOfficeWriter::convert(const QString& document, const QString& format, const QJsonArray& replacements)
{
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw failed(document, folder.errorString());
    const QString source = folder.filePath("source." + QFileInfo(document).suffix());
    const QString target = folder.filePath("target." + format);
    os::replaceFile(source, os::readFile(document));
    const QJsonObject job{{"profile", folder.filePath("profile")},
                          {"source", source},
                          {"target", target},
                          {"replacements", replacements}};
    const os::Ran ran = programs_.run({.program = options_.program.isEmpty()
                                                      ? QCoreApplication::applicationDirPath() + "/borvantis-writer"
                                                      : options_.program,
                                       .input = QJsonDocument(job).toJson(),
                                       .timeLimit = options_.timeLimit});
    if (ran.end == os::Ran::End::notStarted)
        throw failed(document, "The program borvantis-writer is not installed.");
    if (!ran.succeeded())
        throw failed(document, reasonFor(ran));
    return os::readFile(target);
}

void LibreOfficeWriter::replaceTexts(const QString& document, const std::vector<Replacement>& replacements)
{
    QJsonArray list;
    for (const auto& [find, text] : replacements)
        list.append(QJsonObject{{"find", find}, {"text", text}});
    os::replaceFile(document, convert(document, QFileInfo(document).suffix().toLower(), list));
}

void LibreOfficeWriter::makeDocument(const QString& skeleton, const QString& document)
{
    os::replaceFile(document, convert(skeleton, "doc"));
}

void LibreOfficeWriter::print(const QString& document, const QString& printer)
{
    const QByteArray pages = convert(document, "pdf");
    QStringList arguments{"-t", QFileInfo(document).fileName()};
    if (!printer.isEmpty())
        arguments << "-d" << printer;

    const os::Ran ran =
        programs_.run({.program = "lp", .arguments = arguments, .input = pages, .timeLimit = spoolTime});
    if (ran.end == os::Ran::End::notStarted)
        throw failed(document, "No printing system is installed.");
    if (!ran.succeeded())
        throw failed(document, "The printer did not take it. " + QString::fromLocal8Bit(ran.errors));
}

} // namespace borvantis::office
