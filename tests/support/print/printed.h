#pragma once

#include "platform/print/document.h"
#include "platform/print/printers.h"

#include <string>
#include <vector>

namespace borvantis::test {

/// The text of a document as pdftotext reads it from its PDF file: a line for each printed line, every run of blanks
/// as one blank, and a form feed after each page. With BORVANTIS_SCREENSHOTS set to a folder, a document that is given
/// a name is also kept there as NAME.pdf.
std::string textOf(const print::Document& document, const QString& name = {});

/// The same, page by page.
std::vector<std::string> pagesOf(const print::Document& document, const QString& name = {});

/// Printers that keep what they are sent. A job to the PDF file counts as written to "TITLE.pdf".
class FakePrinters final : public print::Printers {
public:
    struct Job {
        QString printer;
        print::Document document;

        std::string text() const { return textOf(document); }
    };

    QStringList queues{"Office Laser", "Site Inkjet", "Office PDF"}; ///< the first is the system's default
    bool switchedOff = false;
    std::vector<Job> jobs;

    bool send(const QString& printer, const print::Document& document) override;

private:
    QStringList installed() const override { return queues; }
    QString systemDefault() const override { return names().first(); }
};

} // namespace borvantis::test
