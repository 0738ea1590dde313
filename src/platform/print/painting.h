#pragma once

#include "platform/print/document.h"

#include <QFont>
#include <QPainterPath>

class QPainter;

namespace borvantis::print {

/// Text is measured and painted in tenths of a point, so that lines break alike on every device.
constexpr double fontUnitsPerMillimetre = 720 / 25.4;
QFont fontOf(const Style& style);

constexpr QRgb watermarkInk = 0x1eb3261e; ///< translucent
/// A watermark's letters as shapes across the paper, in font units, so that they are not mixed into text copied
/// from a PDF file.
QPainterPath watermarkOutline(const QString& text, QSizeF paper);

/// Paints one page with its corner at the painter's origin.
void paintPage(QPainter& painter, const Page& page, QSizeF paper, double dotsPerMillimetre);

/// Writes a PDF file, whole or not at all, with no window. Throws Failure.
void writePdf(const Document& document, const QString& path);
/// The same PDF in memory, for a caller that writes it out in its own way. Throws Failure.
QByteArray pdfBytes(const Document& document);

} // namespace borvantis::print
