#include "platform/print/pdf_page.h"

#include "platform/print/glyphs.h"
#include "platform/print/painting.h"
#include "platform/print/pdf_syntax.h"

#include <cmath>
#include <functional>
#include <map>

namespace borvantis::print::pdf {
namespace {

void addBox(QByteArray& out, const PlacedBox& box, double height)
{
    const QRectF area(box.area.topLeft() * pointsPerMillimetre, box.area.size() * pointsPerMillimetre);
    const auto rectangle = [&] {
        append(out, area.left());
        out.append(' ');
        append(out, height - area.bottom());
        out.append(' ');
        append(out, area.width());
        out.append(' ');
        append(out, area.height());
        out.append(" re ");
    };
    if (box.fill != ink::none) {
        appendColour(out, box.fill, "rg");
        rectangle();
        out.append("f\n");
    }
    if (box.outline == ink::none)
        return;
    appendColour(out, box.outline, "RG");
    append(out, box.weight * pointsPerMillimetre);
    out.append(" w ");
    if (area.height() == 0) {
        append(out, area.left());
        out.append(' ');
        append(out, height - area.top());
        out.append(" m ");
        append(out, area.right());
        out.append(' ');
        append(out, height - area.top());
        out.append(" l S\n");
    } else {
        rectangle();
        out.append("S\n");
    }
}

/// The text of one style on a page, set up once.
struct StyleText {
    QByteArray operations;
    qint64 x = 0; ///< where the last line started, in font units from the top left corner
    qint64 y = 0;
    bool started = false;
};

/// One line of text: where it starts, then its glyphs, each where the painter would put it, so that the file
/// agrees with the preview. The file's own widths place them; a nudge is written only where the two part by more
/// than half a font unit. False if the house face lacks a character.
bool addText(StyleText& text, const PlacedText& placed, const EmbeddedFace& file, double height,
             const std::function<void(quint32, QChar)>& use)
{
    if (!file.embeddable())
        return false;
    Face& face = faceOf(placed.style);
    const qint64 size = qRound(placed.style.points * fontUnitsPerPoint);
    const double start = placed.at.x() * fontUnitsPerMillimetre;
    const qint64 startX = std::llround(start);
    const qint64 startY = std::llround((placed.at.y() + placed.style.size() * baseline) * fontUnitsPerMillimetre);

    QByteArray& out = text.operations;
    if (!text.started) {
        out.append("BT /" + file.resource() + ' ');
        appendTenths(out, size);
        out.append(" Tf ");
        appendColour(out, placed.style.colour, "rg");
        append(out, double(startX) / fontUnitsPerPoint, 1);
        out.append(' ');
        append(out, height - double(startY) / fontUnitsPerPoint, 2);
        text.started = true;
    } else {
        appendTenths(out, startX - text.x);
        out.append(' ');
        appendTenths(out, text.y - startY);
    }
    out.append(" Td [<");
    text.x = startX;
    text.y = startY;

    double wanted = start;
    double written = double(startX);
    for (const QChar character : placed.text) {
        const auto [glyph, advance] = face.of(character);
        if (glyph == 0 || !file.holds(glyph))
            return false;
        use(glyph, character);
        if (const double apart = std::round(wanted) - written; std::abs(apart) > 0.5) {
            const qint64 nudge = std::llround(-apart * 1000 / double(size));
            out.append('>');
            append(out, nudge);
            out.append('<');
            written -= double(nudge) * double(size) / 1000;
        }
        appendHex(out, glyph, 4);
        wanted += advance;
        written += file.widthOf(glyph) * double(size) / 1000;
    }
    out.append(">] TJ\n");
    return true;
}

} // namespace

WrittenPage writePage(const PageToWrite& job)
{
    WrittenPage written;
    QByteArray out;
    for (const PlacedBox& box : job.page.marks.boxes)
        addBox(out, box, job.height);
    out.append(job.drawnInFront);

    std::map<const EmbeddedFace*, std::vector<char16_t>> seen; ///< the character that each glyph stands for so far
    std::map<Style, StyleText> texts;
    for (std::size_t at = 0; at < job.page.marks.texts.size(); ++at) {
        const PlacedText& placed = job.page.marks.texts[at];
        EmbeddedFace* file = job.fonts[at];
        std::vector<char16_t>& known = seen[file];
        const auto use = [&](quint32 glyph, QChar character) {
            if (known.size() <= glyph)
                known.resize(glyph + 1);
            if (plainer(character.unicode(), known[glyph])) {
                known[glyph] = character.unicode();
                written.uses.push_back({file, glyph, character});
            }
        };
        if (!addText(texts[placed.style], placed, *file, job.height, use)) {
            written.anotherFace = true;
            return written;
        }
    }
    for (const auto& [style, text] : texts)
        out.append(text.operations).append("ET\n");
    written.content = squeezed(out);
    return written;
}

} // namespace borvantis::print::pdf
