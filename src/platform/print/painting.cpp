#include "platform/print/painting.h"

#include "platform/values/failure.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>

#include <map>

namespace borvantis::print {
namespace {

constexpr QRgb watermarkInk = 0x1eb3261e; ///< translucent
/// Where the baseline lies below the top of a line, as a share of the type size.
constexpr double baseline = 0.98;

QRectF inFontUnits(const QRectF& area)
{
    return {area.topLeft() * fontUnitsPerMillimetre, area.size() * fontUnitsPerMillimetre};
}

/// Drawn as shapes, so that it is not mixed into text copied from a PDF file.
void paintWatermark(QPainter& painter, const QString& text, QSizeF paper)
{
    QPainterPath letters;
    letters.addText(0, 0, fontOf({.points = 72, .bold = true}), text);
    const QRectF bounds = letters.boundingRect();
    const QRectF sheet = inFontUnits({{}, paper});
    const double scale = 0.9 * std::min(sheet.width(), sheet.height()) / bounds.width();

    painter.save();
    painter.translate(sheet.center());
    painter.rotate(-35);
    painter.scale(scale, scale);
    painter.fillPath(letters.translated(-bounds.center()), QColor::fromRgba(watermarkInk));
    painter.restore();
}

void paintBox(QPainter& painter, const PlacedBox& box)
{
    const QRectF area = inFontUnits(box.area);
    if (box.fill != ink::none)
        painter.fillRect(area, QColor(box.fill));
    if (box.outline == ink::none)
        return;
    painter.setPen(
        QPen(QColor(box.outline), box.weight * fontUnitsPerMillimetre, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    if (area.height() == 0)
        painter.drawLine(area.topLeft(), area.topRight());
    else
        painter.drawRect(area);
}

void paintTexts(QPainter& painter, const std::vector<PlacedText>& texts)
{
    std::map<Style, QFont> fonts;
    const Style* inUse = nullptr;
    for (const auto& [at, text, style] : texts) {
        if (!inUse || *inUse != style) {
            if (!fonts.contains(style))
                fonts.emplace(style, fontOf(style));
            painter.setFont(fonts.at(style));
            painter.setPen(QColor(style.colour));
            inUse = &style;
        }
        painter.drawText((at + QPointF(0, style.size() * baseline)) * fontUnitsPerMillimetre, text);
    }
}

/// False if the device failed.
bool paintDocument(QPdfWriter& device, const Document& document)
{
    const bool upright = document.orientation == Orientation::portrait;
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(upright ? QPageLayout::Portrait : QPageLayout::Landscape);

    QPainter painter;
    if (!painter.begin(&device))
        return false;
    bool first = true;
    bool failed = false;
    document.eachPage([&](const Page& page) {
        if (failed || (!first && !device.newPage())) {
            failed = true;
            return;
        }
        first = false;
        paintPage(painter, page, document.paper(), device.logicalDpiX() / 25.4);
    });
    return painter.end() && !failed;
}

} // namespace

QFont fontOf(const Style& style)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(qRound(style.points * 10));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    // With no hinting, kerning or ligatures a line is exactly as wide as its characters.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    font.setStyleHint(QFont::SansSerif, QFont::StyleStrategy(QFont::PreferNoShaping | QFont::NoSubpixelAntialias));
    return font;
}

void paintPage(QPainter& painter, const Page& page, QSizeF paper, double dotsPerMillimetre)
{
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::LosslessImageRendering);
    const double scale = dotsPerMillimetre / fontUnitsPerMillimetre;
    painter.scale(scale, scale);
    painter.setBrush(Qt::NoBrush);

    for (const auto& box : page.marks.boxes)
        paintBox(painter, box);
    if (!page.watermark.isEmpty())
        paintWatermark(painter, page.watermark, paper);
    for (const auto& [area, image] : page.marks.images)
        painter.drawImage(inFontUnits(area), image);
    paintTexts(painter, page.marks.texts);
    painter.restore();
}

void writePdf(const Document& document, const QString& path)
{
    QSaveFile file(path);
    QPdfWriter writer(&file);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Borvantis"));
    writer.setPageMargins({});
    if (!file.open(QIODevice::WriteOnly) || !paintDocument(writer, document) || !file.commit())
        throw Failure(QString("Unable to write the file %1\n%2").arg(path, file.errorString()));
}

QByteArray pdfBytes(const Document& document)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Borvantis"));
    writer.setPageMargins({});
    if (!paintDocument(writer, document))
        throw Failure("Unable to make the PDF of " + document.title);
    return bytes;
}

} // namespace borvantis::print
