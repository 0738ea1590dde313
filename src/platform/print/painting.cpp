/*
 * Paints placed pages through a QPainter and turns documents into PDF files or bytes. Everything
 * is drawn in font units, to which paintPage scales the painter, so the same page code serves the
 * screen and a PDF device. The PDF functions try writeHousePdf first; if that needs another face,
 * they lay the document out again and paint it through QPdfWriter, where the painter can find one.
 */
#include "platform/print/painting.h"

#include "platform/print/glyphs.h"
#include "platform/print/pdf.h"
#include "platform/values/failure.h"

#include <QBuffer>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTransform>

#include <cmath>
#include <map>

namespace borvantis::print {
namespace {

QRectF inFontUnits(const QRectF& area)
{
    return {area.topLeft() * fontUnitsPerMillimetre, area.size() * fontUnitsPerMillimetre};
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
    // A rectangle without height would be stroked along both of its long edges, so a rule is drawn
    // as a single line.
    if (area.height() == 0)
        painter.drawLine(area.topLeft(), area.topRight());
    else
        painter.drawRect(area);
}

/// The glyphs of one style on a page, placed where the typesetter measured them.
struct Run {
    QList<quint32> glyphs;
    QList<QPointF> positions;
};

/// Each style's text on a page is painted as one run of glyphs: a PDF then sets up the style once a page, not once a
/// line, which makes a whole firm's report a fraction of the size and the time. A glyph stands on a whole font unit,
/// a fortieth of a millimetre, which the eye cannot tell and which a PDF writes shortest. Text that the face cannot
/// show is left to the painter, which finds another face for it.
void paintTexts(QPainter& painter, const std::vector<PlacedText>& texts)
{
    std::map<Style, Run> runs;
    std::vector<const PlacedText*> others;
    for (const PlacedText& placed : texts) {
        Face& face = faceOf(placed.style);
        Run& run = runs[placed.style];
        // Where this text's glyphs begin in the run, so that they can be taken out again if one is
        // missing.
        const qsizetype before = run.glyphs.size();
        double x = placed.at.x() * fontUnitsPerMillimetre;
        // The baseline, not the top of the line: 9 point type at the top of the page has its
        // baseline at 0.98 of 90 units, which is 88.2 and is rounded to 88.
        const double y = std::round((placed.at.y() + placed.style.size() * baseline) * fontUnitsPerMillimetre);
        bool shown = true;
        for (const QChar character : placed.text) {
            const auto [glyph, advance] = face.of(character);
            if (glyph == 0) {
                shown = false;
                break;
            }
            run.glyphs.push_back(glyph);
            run.positions.push_back({std::round(x), y});
            // The sum stays unrounded and just the placed positions are rounded, so rounding
            // errors do not pile up along a line.
            x += advance;
        }
        // One missing glyph sends the whole text to the painter, so a line is not split between
        // two ways of drawing.
        if (!shown) {
            run.glyphs.resize(before);
            run.positions.resize(before);
            others.push_back(&placed);
        }
    }
    for (const auto& [style, run] : runs) {
        // A style's run is left empty when each of its texts went to the others.
        if (run.glyphs.isEmpty())
            continue;
        QGlyphRun glyphs;
        glyphs.setRawFont(faceOf(style).font());
        glyphs.setGlyphIndexes(run.glyphs);
        glyphs.setPositions(run.positions);
        painter.setPen(QColor(style.colour));
        painter.drawGlyphRun({}, glyphs);
    }
    for (const PlacedText* placed : others) {
        painter.setFont(fontOf(placed->style));
        painter.setPen(QColor(placed->style.colour));
        painter.drawText((placed->at + QPointF(0, placed->style.size() * baseline)) * fontUnitsPerMillimetre,
                         placed->text);
    }
}

/// False if the device failed.
bool paintDocument(QPdfWriter& device, const Document& document)
{
    const bool upright = document.orientation == Orientation::portrait;
    // Size and orientation are set before the painter begins, because beginning already opens the
    // first page with them.
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(upright ? QPageLayout::Portrait : QPageLayout::Landscape);

    QPainter painter;
    if (!painter.begin(&device))
        return false;
    bool first = true;
    bool failed = false;
    document.eachPage([&](const Page& page) {
        // The first page is open from the start, so newPage is called before the later ones. After
        // a failure the remaining pages are still laid out but no longer drawn, as eachPage has no
        // return value to stop it.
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

QPainterPath watermarkOutline(const QString& text, QSizeF paper)
{
    QPainterPath letters;
    letters.addText(0, 0, fontOf({.points = 72, .bold = true}), text);
    const QRectF bounds = letters.boundingRect();
    const QRectF sheet = inFontUnits({{}, paper});
    // The letters span nine tenths of the paper's shorter side, 189 mm on A4, before they are
    // turned. The text must not be empty, since its width is the divisor; paintPage checks that.
    const double scale = 0.9 * std::min(sheet.width(), sheet.height()) / bounds.width();

    // The steps work on the letters in the reverse of the order written: centred on the origin,
    // scaled, turned to rise towards the right, then moved to the middle of the sheet.
    QTransform placing;
    placing.translate(sheet.center().x(), sheet.center().y());
    placing.rotate(-35);
    placing.scale(scale, scale);
    return placing.map(letters.translated(-bounds.center()));
}

QFont fontOf(const Style& style)
{
    QFont font(QStringLiteral("Liberation Sans"));
    // Ten pixels to a point, so that a pixel of the font is one font unit: 9 points give 90.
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
    // Without a brush, drawRect strokes the outline and leaves the fill beneath it as it is.
    painter.setBrush(Qt::NoBrush);

    for (const auto& box : page.marks.boxes)
        paintBox(painter, box);
    // The watermark covers the boxes but lies beneath images and text, which stay readable.
    if (!page.watermark.isEmpty())
        painter.fillPath(watermarkOutline(page.watermark, paper), QColor::fromRgba(watermarkInk));
    for (const auto& [area, image] : page.marks.images)
        painter.drawImage(inFontUnits(area), image);
    paintTexts(painter, page.marks.texts);
    painter.restore();
}

void writePdf(const Document& document, const QString& path)
{
    const auto failure = [&](const QSaveFile& file) {
        return Failure(QString("Unable to write the file %1\n%2").arg(path, file.errorString()));
    };
    {
        // QSaveFile replaces the file at the path on commit, so leaving by a throw keeps what was
        // there before. The block ends this file's life before a second one is opened on the same
        // path.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            throw failure(file);
        switch (writeHousePdf(document, file)) {
        case PdfOutcome::written:
            if (!file.commit())
                throw failure(file);
            return;
        case PdfOutcome::failed: throw failure(file);
        case PdfOutcome::needsAnotherFace: file.cancelWriting();
        }
    }
    QSaveFile file(path);
    QPdfWriter writer(&file);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Borvantis"));
    // With no margins the painter's origin is the corner of the paper, from which the marks are
    // measured.
    writer.setPageMargins({});
    // Each step runs if the one before it succeeded, so a half painted file is not committed.
    if (!file.open(QIODevice::WriteOnly) || !paintDocument(writer, document) || !file.commit())
        throw failure(file);
}

QByteArray pdfBytes(const Document& document)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Any outcome but `written` falls through to the second writer. The block ends the
        // buffer's hold on `bytes` before they are cleared of a partial result and filled afresh.
        if (writeHousePdf(document, buffer) == PdfOutcome::written)
            return bytes;
    }
    bytes.clear();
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
