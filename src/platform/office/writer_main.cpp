// borvantis-writer: loads one document into LibreOffice, replaces texts, and saves it under another name.
// The job comes as JSON on the standard input; the reason for a failure goes to the standard output.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSemaphore>
#include <QUrl>

#define LOK_USE_UNSTABLE_API
#include <LibreOfficeKit/LibreOfficeKit.hxx>
#include <LibreOfficeKit/LibreOfficeKitEnums.h>

#include <cstdio>
#include <cstdlib>

namespace {

/// Without LibreOffice's own shutting down, which is slow and can hang. Its profile is thrown away in any case.
[[noreturn]] void end(int status, const char* reason = "")
{
    std::fputs(reason, stdout);
    std::fflush(stdout);
    std::_Exit(status);
}

QByteArray urlOf(const QJsonValue& path)
{
    return QUrl::fromLocalFile(path.toString()).toEncoded();
}

QByteArray replaceAll(const QJsonObject& replacement)
{
    constexpr int replaceAllCommand = 3;
    constexpr int ignoreCase = 256;

    QString text = replacement["text"].toString();
    // The pair stands first in the pattern, so a Windows line break becomes one line feed and not
    // two.
    text.replace(QRegularExpression("\r\n|\r|\n"), "\n");

    QJsonObject arguments;
    const auto add = [&](const QString& name, const char* type, const QJsonValue& value) {
        arguments["SearchItem." + name] = QJsonObject{{"type", type}, {"value", value}};
    };
    add("SearchString", "string", replacement["find"]);
    add("ReplaceString", "string", text);
    add("TransliterateFlags", "long", ignoreCase);
    add("Command", "unsigned short", replaceAllCommand);
    return QJsonDocument(arguments).toJson();
}

// LibreOffice calls this with the semaphore that main registered. Results of other commands arrive
// here too, and releasing for one of those would let main go on before its search is done.
void noteFinished(int type, const char* payload, void* finished)
{
    if (type == LOK_CALLBACK_UNO_COMMAND_RESULT && QByteArrayView(payload).contains("ExecuteSearch"))
        static_cast<QSemaphore*>(finished)->release();
}

} // namespace

int main()
{
    QFile input;
    input.open(stdin, QIODevice::ReadOnly);
    const QJsonObject job = QJsonDocument::fromJson(input.readAll()).object();
    // Input that is empty, is not JSON or is not an object ends up here as an empty job.
    if (job.isEmpty())
        end(EXIT_FAILURE, "This program is run by Borvantis.\n");

    const QByteArray installation =
        qEnvironmentVariable("BORVANTIS_LIBREOFFICE", "/usr/lib/libreoffice/program").toLocal8Bit();
    lok::Office* office = lok::lok_cpp_init(installation, urlOf(job["profile"]));
    if (!office)
        end(EXIT_FAILURE, "LibreOffice Writer is not installed.");

    lok::Document* document = office->documentLoad(urlOf(job["source"]), "Batch=true,EnableMacrosExecution=false");
    if (!document || document->getDocumentType() != LOK_DOCTYPE_TEXT)
        end(EXIT_FAILURE, "LibreOffice Writer cannot open it.");

    // Outlives every callback, since main leaves only through end, which runs no destructors.
    QSemaphore finished;
    document->initializeForRendering();
    document->registerCallback(noteFinished, &finished);
    // Posting returns before the work is done, so each search is waited for, and the last argument
    // asks for the result that ends the wait. The order matters: a later replacement may look for
    // text that an earlier one put in, as the placeholders of LibreOfficeWriter::replaceTexts do,
    // and saving must find them all finished. The wait has no limit of its own; the time limit of
    // the calling program ends a hang.
    for (const QJsonValue replacement : job["replacements"].toArray()) {
        document->postUnoCommand(".uno:ExecuteSearch", replaceAll(replacement.toObject()), true);
        finished.acquire();
    }

    if (!document->saveAs(urlOf(job["target"])))
        end(EXIT_FAILURE, "LibreOffice Writer cannot save it.");
    end(EXIT_SUCCESS);
}
