/*
 * Turns one face into the PDF objects that embed it, holding only the glyphs that pages used. The
 * constructor reads the metrics, use marks glyphs in characters_, and write builds the subset
 * font, the widths and the character map from that one array, so the glyphs must all be marked
 * before write is called. A glyph keeps its number from the page's text through the widths to the
 * subset, so nothing has to translate it.
 */
#include "platform/print/pdf_face.h"

#include "platform/print/pdf_syntax.h"

#include <QtEndian>

#include <hb-subset.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace borvantis::print::pdf {
namespace {

// Reads 16 unsigned bits, high byte first; a caller that needs a signed value casts it. Past the
// end of a table, or in one that the face lacks, the answer is 0, so callers guard what they
// divide by or index with.
quint16 word(const QByteArray& table, qsizetype at)
{
    return at + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + at) : 0;
}

/// What a reader needs of a TrueType face to draw its glyphs with their hinting. The names, the character map and
/// the tables for shaping stay out: the pages name each glyph by its number, and the file says what each stands for.
constexpr std::array drawingTables = {"head", "hhea", "hmtx", "maxp", "loca", "glyf", "cvt ", "fpgm", "prep", "OS/2"};

/// A HarfBuzz object, handed back when it goes.
template <typename T>
using Held = std::unique_ptr<T, void (*)(T*)>;

} // namespace

// A private-use code is taken only while the glyph has no character yet. Otherwise the lower code
// wins: a space (0x20) replaces a no-break space (0xa0), but not the reverse.
bool plainer(char16_t character, char16_t than)
{
    const auto privateUse = [](char16_t code) { return code >= 0xe000 && code <= 0xf8ff; };
    return than == 0 || (!privateUse(character) && (privateUse(than) || character < than));
}

EmbeddedFace::EmbeddedFace(const QRawFont& font, int number, int objectNumber)
    : font_(font),
      resource_("F" + QByteArray::number(number)),
      object_(objectNumber),
      embeddable_(!font.fontTable("glyf").isEmpty() && !font.fontTable("loca").isEmpty())
{
    const QByteArray head = font.fontTable("head");
    unitsPerEm_ = std::max<int>(1, word(head, 18));
    const QByteArray hhea = font.fontTable("hhea");
    const QByteArray hmtx = font.fontTable("hmtx");
    const int glyphs = word(font.fontTable("maxp"), 4);
    // The metrics may list fewer entries than there are glyphs, and the glyphs beyond them share
    // the last advance: with 3 entries, glyph 10 reads entry 2. The minimum of 1 keeps the index
    // from going below 0.
    const int metrics = std::max<int>(1, word(hhea, 34));
    widths_.resize(glyphs);
    // Rounded to the three decimals that append writes, so that nudges worked out from widthOf
    // agree with the widths in the file: 1229 units of 2048 give 600.098.
    for (int glyph = 0; glyph < glyphs; ++glyph)
        widths_[glyph] = std::round(word(hmtx, 4 * std::min(glyph, metrics - 1)) * 1000.0 / unitsPerEm_ * 1000) / 1000;
    characters_.resize(glyphs);
    // A subset's tag tells it from the same face embedded whole by another file.
    name_ = "BVHSA" + QByteArray(1, char('A' + number % 26)) + '+' + nameOf(font.familyName() + '-' + font.styleName());
}

/// Keeps the glyphs used and the parts that composite glyphs are built of, each under its own number, so that a
/// glyph's number in the text is its number in the font. Empty when the face cannot be subset.
QByteArray EmbeddedFace::subset() const
{
    // Qt hands over a face's tables one by one; the subsetter reads a font file, so the face is put together again.
    const Held<hb_face_t> builder(hb_face_builder_create(), hb_face_destroy);
    for (const char* name : drawingTables) {
        const QByteArray table = font_.fontTable(name);
        if (table.isEmpty())
            continue;
        // The blob takes its own copy, since the table's bytes may go at the end of this turn
        // while the builder still needs them.
        const Held<hb_blob_t> blob(
            hb_blob_create(table.constData(), uint(table.size()), HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr),
            hb_blob_destroy);
        hb_face_builder_add_table(builder.get(), hb_tag_from_string(name, 4), blob.get());
    }
    const Held<hb_blob_t> whole(hb_face_reference_blob(builder.get()), hb_blob_destroy);
    const Held<hb_face_t> face(hb_face_create(whole.get(), 0), hb_face_destroy);

    const Held<hb_subset_input_t> input(hb_subset_input_create_or_fail(), hb_subset_input_destroy);
    if (!input)
        return {};
    // Retained numbers are what let write declare /CIDToGIDMap as /Identity; renumbered glyphs
    // would make the text show the wrong shapes. The second flag keeps the outline of glyph 0.
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
    hb_set_t* glyphs = hb_subset_input_glyph_set(input.get());
    for (quint32 glyph = 0; glyph < characters_.size(); ++glyph)
        if (characters_[glyph] != 0)
            hb_set_add(glyphs, glyph);
    const Held<hb_face_t> subset(hb_subset_or_fail(face.get(), input.get()), hb_face_destroy);
    if (!subset)
        return {};
    const Held<hb_blob_t> file(hb_face_reference_blob(subset.get()), hb_blob_destroy);
    unsigned int length = 0;
    const char* bytes = hb_blob_get_data(file.get(), &length);
    // Copied, because the bytes belong to the blob, which is released on return.
    return QByteArray(bytes, qsizetype(length));
}

// Lists each used glyph as its number and its width, such as 36 [600.098]. Unused glyphs fall to
// the default width of 0 that write sets with /DW.
QByteArray EmbeddedFace::widthsArray() const
{
    QByteArray out = "[";
    for (quint32 glyph = 0; glyph < widths_.size(); ++glyph) {
        if (characters_[glyph] == 0)
            continue;
        append(out, qint64(glyph));
        out.append(" [");
        append(out, widths_[glyph]);
        out.append("] ");
    }
    return out + ']';
}

/// What each glyph stands for, so that text can be found and copied from the file.
QByteArray EmbeddedFace::characterMap() const
{
    QByteArray entries;
    int inBlock = 0;
    QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // A block's count stands before its entries, so they wait here until it is known. The format
    // allows at most 100 to a block: 250 glyphs make blocks of 100, 100 and 50, and after exactly
    // 200 the last call writes nothing.
    const auto endBlock = [&] {
        if (inBlock == 0)
            return;
        append(map, qint64(inBlock));
        map.append(" beginbfchar\n").append(entries).append("endbfchar\n");
        entries.clear();
        inBlock = 0;
    };
    for (quint32 glyph = 0; glyph < characters_.size(); ++glyph) {
        if (characters_[glyph] == 0)
            continue;
        entries.append('<');
        appendHex(entries, glyph, 4);
        entries.append("> <");
        appendHex(entries, characters_[glyph], 4);
        entries.append(">\n");
        if (++inBlock == 100)
            endBlock();
    }
    endBlock();
    return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

bool EmbeddedFace::write(const std::function<void(int, const QByteArray&)>& writeObject,
                         const std::function<int()>& reserve) const
{
    const QByteArray file = subset();
    if (file.isEmpty())
        return false;
    // Reserved before anything is written, as the objects refer to one another by number.
    const int descendant = reserve();
    const int descriptor = reserve();
    const int program = reserve();
    const int characters = reserve();

    writeObject(object_, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name_ +
                             " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(descendant) +
                             " 0 R] /ToUnicode " + QByteArray::number(characters) + " 0 R >>");
    writeObject(descendant, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name_ +
                                " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                                " /FontDescriptor " +
                                QByteArray::number(descriptor) + " 0 R /CIDToGIDMap /Identity /DW 0 /W " +
                                widthsArray() + " >>");

    const QByteArray head = font_.fontTable("head");
    const QByteArray hhea = font_.fontTable("hhea");
    const QByteArray os2 = font_.fontTable("OS/2");
    // Scales a signed value from font units to thousandths of the type size: a descent of -434 in
    // a face of 2048 units gives -212.
    const auto scaled = [&](const QByteArray& table, qsizetype at) {
        QByteArray out;
        append(out, std::round(qint16(word(table, at)) * 1000.0 / unitsPerEm_));
        return out;
    };
    const bool italic = font_.style() != QFont::StyleNormal;
    // OS/2 holds a capital height from version 2 on; with an older or absent table the ascender
    // stands in.
    const QByteArray capHeight = word(os2, 0) >= 2 ? scaled(os2, 88) : scaled(hhea, 4);
    // The italic flag, 64, is added to 32. The slant and the stem width are fixed values picked by
    // style and weight, not measured from the face.
    writeObject(descriptor, "<< /Type /FontDescriptor /FontName /" + name_ + " /Flags " +
                                QByteArray(italic ? "96" : "32") + " /FontBBox [" + scaled(head, 36) + ' ' +
                                scaled(head, 38) + ' ' + scaled(head, 40) + ' ' + scaled(head, 42) + "] /ItalicAngle " +
                                QByteArray(italic ? "-12" : "0") + " /Ascent " + scaled(hhea, 4) + " /Descent " +
                                scaled(hhea, 6) + " /CapHeight " + capHeight + " /StemV " +
                                QByteArray(font_.weight() >= QFont::Bold ? "120" : "80") + " /FontFile2 " +
                                QByteArray::number(program) + " 0 R >>");

    const QByteArray packed = squeezed(file);
    writeObject(program, "<< /Length " + QByteArray::number(packed.size()) + " /Length1 " +
                             QByteArray::number(file.size()) + " /Filter /FlateDecode >>\nstream\n" + packed +
                             "\nendstream");
    const QByteArray map = squeezed(characterMap());
    writeObject(characters, "<< /Length " + QByteArray::number(map.size()) + " /Filter /FlateDecode >>\nstream\n" +
                                map + "\nendstream");
    return true;
}

} // namespace borvantis::print::pdf
