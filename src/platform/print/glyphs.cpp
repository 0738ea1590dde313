/*
 * Looks up glyphs and advances in a style's raw font and keeps the faces for reuse.
 */
#include "platform/print/glyphs.h"

#include "platform/print/painting.h"

#include <map>

namespace borvantis::print {

Face::Face(const Style& style) : font_(QRawFont::fromFont(fontOf(style))) {}

std::pair<quint32, double> Face::lookUp(QChar character) const
{
    quint32 glyph = 0;
    // Going in, the room at `glyph`; coming out, the number of glyphs.
    int glyphs = 1;
    if (!font_.glyphIndexesForChars(&character, 1, &glyph, &glyphs) || glyphs != 1)
        return {0, 0};
    QPointF advance;
    font_.advancesForGlyphIndexes(&glyph, &advance, 1);
    return {glyph, advance.x()};
}

Face& faceOf(const Style& style)
{
    // Map entries stay put, so references handed out earlier survive new styles.
    thread_local std::map<Style, Face> faces;
    auto face = faces.find(style);
    if (face == faces.end())
        face = faces.emplace(style, Face(style)).first;
    return face->second;
}

} // namespace borvantis::print
