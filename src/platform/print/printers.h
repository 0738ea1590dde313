#pragma once

#include "platform/values/failure.h"

#include <QStringList>

namespace borvantis::print {

struct Document;

/// The entry of the printer choice that saves a PDF file. It is always there, even on a machine with no printer.
inline const QString pdfFileEntry = QStringLiteral("Save as PDF File");

/// A printer that is unknown, cannot be reached or refused the job.
class PrinterFailure : public Failure {
public:
    explicit PrinterFailure(const QString& printer) : Failure("Error accessing printer " + printer) {}
};

/// The workstation's printers, and the one to which every print goes until another is selected.
/// The program uses SystemPrinters; tests use test::FakePrinters.
class Printers {
public:
    virtual ~Printers() = default;

    /// Every printer that can be chosen, pdfFileEntry last.
    QStringList names() const { return installed() << pdfFileEntry; }

    QString current() const { return selected_.isEmpty() ? systemDefault() : selected_; }

    /// False, with nothing changed, if there is no such printer.
    bool select(const QString& name)
    {
        const bool known = names().contains(name);
        if (known)
            selected_ = name;
        return known;
    }
    void selectSystemDefault() { selected_.clear(); }

    /// Prints the document as one job. False if the user declined to name the file for pdfFileEntry.
    /// Throws PrinterFailure, or Failure for a file that cannot be written.
    [[nodiscard]] virtual bool send(const QString& printer, const Document& document) = 0;

    /// The file that the last job sent to pdfFileEntry was written to, so that the user can be told where it is;
    /// empty after a job to a queue, whose files are the queue's business.
    const QString& writtenFile() const { return writtenFile_; }

protected:
    void setWrittenFile(const QString& file) { writtenFile_ = file; }

    virtual QStringList installed() const = 0;
    /// Never empty: pdfFileEntry on a machine with no printer.
    virtual QString systemDefault() const = 0;

private:
    QString selected_;
    QString writtenFile_;
};

} // namespace borvantis::print
