#pragma once

// A PDF file of our own making. A whole firm's report runs to many thousands of pages, and a general writer spends
// most of its time placing every letter on its own and squeezing each page hard on one core. Ours writes each line
// of text as one instruction, embeds the house face with only the letters used, and squeezes the pages side by side.

#include "platform/print/document.h"

class QIODevice;

namespace borvantis::print {

enum class PdfOutcome {
    written,
    /// A text holds a character that the house face lacks: a writer that looks for another face must do it.
    needsAnotherFace,
    failed, ///< the device refused the bytes
};

/// Writes the document to the device, from its start. Anything but `written` leaves the device's bytes unfit to keep.
PdfOutcome writeHousePdf(const Document& document, QIODevice& device);

} // namespace borvantis::print
