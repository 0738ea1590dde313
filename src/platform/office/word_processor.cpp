#include "platform/office/word_processor.h"

#include "platform/os/paths.h"
#include "platform/os/waiting.h"
#include "platform/values/failure.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace borvantis::office {
namespace {

Failure failed(const QString& document, const QString& reason)
{
    return Failure(QString("The word processor could not finish %1\n\n%2").arg(document, reason));
}

void runWriter(const LibreOfficeWriter::Options& options, const QString& document, const QJsonObject& job)
{
    QProcess writer;
    writer.setStandardErrorFile(QProcess::nullDevice());
    writer.start(options.program.isEmpty() ? QCoreApplication::applicationDirPath() + "/borvantis-writer"
                                           : options.program,
                 QStringList());
    if (!writer.waitForStarted())
        throw failed(document, "The program borvantis-writer is not installed.");
    writer.write(QJsonDocument(job).toJson());
    writer.closeWriteChannel();

    const QDeadlineTimer deadline(options.timeLimit);
    while (writer.state() != QProcess::NotRunning && !writer.waitForFinished(os::repaintInterval.count())) {
        if (deadline.hasExpired()) {
            writer.kill();
            writer.waitForFinished();
            throw failed(document, "It took too long and was stopped.");
        }
        os::keepWindowsPainted();
    }
    if (writer.exitStatus() != QProcess::NormalExit || writer.exitCode() != 0) {
        const QString reason = QString::fromUtf8(writer.readAllStandardOutput()).trimmed();
        throw failed(document, reason.isEmpty() ? "It ended unexpectedly." : reason);
    }
}

/// The work is done on a private copy, so that no lock file or half-saved document is ever left in a shared folder.
QByteArray convert(const LibreOfficeWriter::Options& options, const QString& document, const QString& format,
                   const QJsonArray& replacements = {})
{
    const QTemporaryDir folder;
    if (!folder.isValid())
        throw failed(document, folder.errorString());
    const QString source = folder.filePath("source." + QFileInfo(document).suffix());
    const QString target = folder.filePath("target." + format);
    os::replaceFile(source, os::readFile(document));
    runWriter(options, document,
              {{"profile", folder.filePath("profile")},
               {"source", source},
               {"target", target},
               {"replacements", replacements}});
    return os::readFile(target);
}

} // namespace

void LibreOfficeWriter::replaceTexts(const QString& document, const std::vector<Replacement>& replacements)
{
    QJsonArray list;
    for (const auto& [find, text] : replacements)
        list.append(QJsonObject{{"find", find}, {"text", text}});
    os::replaceFile(document, convert(options_, document, QFileInfo(document).suffix().toLower(), list));
}

void LibreOfficeWriter::makeDocument(const QString& skeleton, const QString& document)
{
    os::replaceFile(document, convert(options_, skeleton, "doc"));
}

void LibreOfficeWriter::print(const QString& document, const QString& printer)
{
    const QByteArray pages = convert(options_, document, "pdf");
    QStringList arguments{"-t", QFileInfo(document).fileName()};
    if (!printer.isEmpty())
        arguments << "-d" << printer;

    QProcess spooler;
    spooler.start("lp", arguments);
    if (!spooler.waitForStarted())
        throw failed(document, "No printing system is installed.");
    spooler.write(pages);
    spooler.closeWriteChannel();
    if (!spooler.waitForFinished() || spooler.exitStatus() != QProcess::NormalExit || spooler.exitCode() != 0)
        throw failed(document,
                     "The printer did not take it. " + QString::fromLocal8Bit(spooler.readAllStandardError()));
}

} // namespace borvantis::office
