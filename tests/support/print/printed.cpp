/*
 * Turns documents into plain text by writing a PDF and having pdftotext read it, and stands in for
 * printers. pagesOf cuts up what textOf returns, while FakePrinters::send keeps the document
 * itself, whose text is worked out when a test asks for it.
 */
#include "support/print/printed.h"

#include "platform/print/painting.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace borvantis::test {

std::string textOf(const print::Document& document, const QString& name)
{
    const QTemporaryDir scratch;
    const QString gallery = qEnvironmentVariable("BORVANTIS_SCREENSHOTS");
    const bool kept = !name.isEmpty() && !gallery.isEmpty() && QDir().mkpath(gallery);
    const QString path = kept ? QDir(gallery).filePath(name + ".pdf") : scratch.filePath("document.pdf");
    print::writePdf(document, path);

    QProcess reader;
    reader.start("pdftotext", {"-layout", "-enc", "UTF-8", path, "-"});
    if (!reader.waitForFinished() || reader.exitCode() != 0)
        throw std::runtime_error("pdftotext failed: " + reader.readAllStandardError().toStdString());

    // Indents and empty lines go too: "Total  5 \n\n  VAT" becomes "Total 5\nVAT". A form feed
    // matches neither pattern, so the page ends survive for pagesOf.
    return QString::fromUtf8(reader.readAllStandardOutput())
        .replace(QRegularExpression("[ \t]+"), " ")
        .replace(QRegularExpression(" ?\n[ \n]*"), "\n")
        .toStdString();
}

std::vector<std::string> pagesOf(const print::Document& document, const QString& name)
{
    std::vector<std::string> pages;
    for (const QString& page : QString::fromStdString(textOf(document, name)).split('\f'))
        pages.push_back(page.toStdString());
    // The last page ends in a form feed as well, which leaves an empty piece after it.
    pages.pop_back();
    return pages;
}

bool FakePrinters::send(const QString& printer, const print::Document& document)
{
    // A refused job throws before anything is recorded in jobs.
    if (switchedOff || !names().contains(printer))
        throw print::PrinterFailure(printer);
    jobs.push_back({printer, document});
    // The file is named as the real file dialog proposes it; nothing is written.
    setWrittenFile(printer == print::pdfFileEntry ? document.title + ".pdf" : QString());
    return true;
}

} // namespace borvantis::test
