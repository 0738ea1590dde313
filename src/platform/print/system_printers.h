/*
 * Prints a document on a CUPS queue or saves it as a PDF file, as the name passed to send()
 * decides.
 */
#pragma once

#include "platform/os/programs.h"
#include "platform/print/printers.h"

namespace borvantis::print {

/// The queues of CUPS.
class SystemPrinters final : public Printers {
public:
    explicit SystemPrinters(os::Programs& programs = os::systemPrograms()) : programs_(programs) {}

    bool send(const QString& printer, const Document& document) override;

private:
    QStringList installed() const override;
    QString systemDefault() const override;

    bool saveAsPdf(const Document& document);
    bool spool(const QString& printer, const Document& document);

    os::Programs& programs_;

    // Empty until saveAsPdf() first runs; after a save, the folder of that file.
    QString lastPdfFolder_;
};

} // namespace borvantis::print
