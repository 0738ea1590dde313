#pragma once

#include "platform/print/printers.h"

namespace borvantis::print {

/// The queues of CUPS.
class SystemPrinters final : public Printers {
public:
    bool send(const QString& printer, const Document& document) override;

private:
    QStringList installed() const override;
    QString systemDefault() const override;

    bool saveAsPdf(const Document& document);

    QString lastPdfFolder_;
};

} // namespace borvantis::print
