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

/// The format that a document's content shows, whatever its name says: users keep the ".doc" names of templates that
/// they saved from any word processor, and a document goes back in the format it came in.
QString formatOf(const QByteArray& content, const QString& name)
{
    const QByteArrayView start = QByteArrayView(content).first(std::min<qsizetype>(content.size(), 4096));
    if (start.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return "doc";
    if (start.startsWith("PK\x03\x04"))
        // An OpenDocument package begins with its type, unpacked; a Word package names its parts.
        return start.contains("application/vnd.oasis.opendocument.text") ? "odt" : "docx";
    if (start.startsWith("{\\rtf"))
        return "rtf";
    if (start.contains("<office:document"))
        return "fodt";
    const QString suffix = QFileInfo(name).suffix().toLower();
    return suffix.isEmpty() ? QString("doc") : suffix;
}

/// Stands for a merge tag between the two rounds of replacing. It holds characters that no stored value can hold, so
/// a value that happens to read like a tag is never replaced in its turn.
QString placeholder(std::size_t index)
{
    return QString("\u2983%1\u2984").arg(index);
}

} // namespace

/// The work is done on a private copy, so that no lock file or half-saved document is ever left in a shared folder.
QByteArray LibreOfficeWriter::convert(const QString& document, const QString& format, const QJsonArray& replacements)
{
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw failed(document, folder.errorString());
    const QByteArray content = os::readFile(document);
    const QString source = folder.filePath("source." + formatOf(content, document));
    const QString target = folder.filePath("target." + (format.isEmpty() ? formatOf(content, document) : format));
    os::replaceFile(source, content);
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
    for (std::size_t index = 0; index < replacements.size(); ++index)
        list.append(QJsonObject{{"find", replacements[index].find}, {"text", placeholder(index)}});
    for (std::size_t index = 0; index < replacements.size(); ++index)
        list.append(QJsonObject{{"find", placeholder(index)}, {"text", replacements[index].text}});
    os::replaceFile(document, convert(document, {}, list));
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
