#include "platform/print/system_printers.h"

#include "platform/print/painting.h"

#include <QApplication>
#include <QFileDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace borvantis::print {
namespace {

/// Titles hold references such as "1234/SC/17".
QString fileNameFor(QString title)
{
    return title.replace(QRegularExpression(R"([/\\:*?"<>|\x00-\x1f])"), "-") + ".pdf";
}

} // namespace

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
    if (printer == pdfFileEntry)
        return saveAsPdf(document);

    // Given a name that it does not know, QPrinter would silently use another printer.
    const QPrinterInfo queue = QPrinterInfo::printerInfo(printer);
    if (queue.isNull() || queue.state() == QPrinter::Error)
        throw PrinterFailure(printer);

    QPrinter device(queue, QPrinter::HighResolution);
    device.setDocName(document.title);
    device.setFullPage(true);
    // Copies go to different people, so one must never start on the back of another.
    device.setDuplex(QPrinter::DuplexNone);
    if (!device.isValid() || !paintDocument(device, document) || device.printerState() == QPrinter::Error)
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
    lastPdfFolder_ = QFileInfo(path).absolutePath();
    return true;
}

} // namespace borvantis::print
