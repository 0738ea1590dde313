#pragma once

// The print dialog of one document: the printer in use with "Change", and preview, printer and PDF buttons. It
// stays open, so a document can be previewed, printed and sent to PDF in turn. Orders, exchange orders and
// despatch notes share it.

#include "common/forms/print_output.h"

#include <QString>

namespace borvantis {

struct DocumentPrint {
    QString name;    ///< the form's own, "PrnOrder"
    QString caption; ///< "Order Print Options"
    /// Asked at each press, since the number of copies may follow a setting that changes meanwhile.
    std::function<int()> defaultCopies;
    /// Builds one copy; asked afresh for every output, so it shows the rows as they are then.
    Layout layout;
};

void printDocumentDialog(Context& context, const DocumentPrint& print);

} // namespace borvantis
