#include "platform/print/system_printers.h"

#include "platform/print/painting.h"

#include <QApplication>
#include <QFileDialog>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace borvantis::print {
namespace {

/// Titles hold references such as "1234/SC/17".
QString fileNameFor(QString title)
{
    return title.replace(QRegularExpression(R"([/\\:*?"<>|\x00-\x1f])"), "-") + ".pdf";
}

} // namespace

/// Whether the queue took the job. QPrinter cannot tell: it reports success for a job that CUPS refused.
bool SystemPrinters::spool(const QString& printer, const Document& document)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("job.pdf");
    writePdf(document, path);

    // Copies go to different people, so one must never start on the back of another. Labels must not be scaled.
    return programs_
        .run({.program = "lp",
              .arguments = {"-d", printer, "-t", document.title, "-o", "media=A4", "-o", "sides=one-sided", "-o",
                            "print-scaling=none", "--", path},
              .timeLimit = std::chrono::seconds(30)})
        .succeeded();
}

QStringList SystemPrinters::installed() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString SystemPrinters::systemDefault() const
{
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? names().first() : name;
}

bool SystemPrinters::send(const QString& printer, const Document& document)
{
    setWrittenFile({});
    if (printer == pdfFileEntry)
        return saveAsPdf(document);

    // A paused queue would take the job and print nothing.
    const QPrinterInfo queue = QPrinterInfo::printerInfo(printer);
    if (queue.isNull() || queue.state() == QPrinter::Error || !spool(printer, document))
        throw PrinterFailure(printer);
    return true;
}

bool SystemPrinters::saveAsPdf(const Document& document)
{
    if (lastPdfFolder_.isEmpty())
        lastPdfFolder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);

    QFileDialog dialog(QApplication::activeModalWidget(), pdfFileEntry, lastPdfFolder_, "PDF files (*.pdf)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("pdf");
    dialog.selectFile(fileNameFor(document.title));
    if (dialog.exec() != QDialog::Accepted)
        return false;

    const QString path = dialog.selectedFiles().first();
    writePdf(document, path);
    setWrittenFile(path);
    lastPdfFolder_ = QFileInfo(path).absolutePath();
    return true;
}

} // namespace borvantis::print
