#include "platform/print/pdf.h"

#include "platform/print/glyphs.h"
#include "platform/print/painting.h"

#include <QDateTime>
#include <QIODevice>
#include <QThread>
#include <QThreadPool>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <set>

namespace borvantis::print {
namespace {

constexpr double pointsPerMillimetre = 72 / 25.4;
/// Font units are tenths of a point.
constexpr int fontUnitsPerPoint = 10;
/// Pages written and squeezed at once, each on its own core, while the next ones are laid out.
constexpr std::size_t pagesInFlight = 32;
/// Laying out the pages keeps a few workers busy; each more holds faces and memory of its own for little gain.
constexpr int workersAtMost = 4;

// ---------------------------------------------------------------------------------------------------------------
// Numbers and strings as a PDF file writes them

void append(QByteArray& out, double value, int decimals = 3)
{
    std::array<char, 32> digits{};
    auto [end, error] =
        std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return out.append('0'), void();
    char* last = end;
    if (std::find(digits.data(), end, '.') != end) {
        while (last[-1] == '0')
            --last;
        if (last[-1] == '.')
            --last;
    }
    if (last - digits.data() == 2 && digits[0] == '-' && digits[1] == '0')
        return out.append('0'), void();
    out.append(digits.data(), last - digits.data());
}

void append(QByteArray& out, qint64 value)
{
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    out.append(digits.data(), end - digits.data());
}

/// Whole font units as points: 1234 is "123.4".
void appendTenths(QByteArray& out, qint64 fontUnits)
{
    if (fontUnits < 0) {
        out.append('-');
        fontUnits = -fontUnits;
    }
    append(out, fontUnits / fontUnitsPerPoint);
    if (const qint64 tenth = fontUnits % fontUnitsPerPoint; tenth != 0) {
        out.append('.');
        out.append(char('0' + tenth));
    }
}

void appendColour(QByteArray& out, QRgb colour, const char* operation)
{
    append(out, qRed(colour) / 255.0);
    out.append(' ');
    append(out, qGreen(colour) / 255.0);
    out.append(' ');
    append(out, qBlue(colour) / 255.0);
    out.append(' ').append(operation).append('\n');
}

void appendHex(QByteArray& out, quint32 value, int digits)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::array<char, 8> text{};
    for (int digit = 0; digit < digits; ++digit)
        text[digit] = hex[(value >> (4 * (digits - 1 - digit))) & 0xf];
    out.append(text.data(), digits);
}

/// A text string of the document's information, in UTF-16 so that any title survives.
QByteArray textString(const QString& text)
{
    QByteArray out = "<FEFF";
    for (const QChar character : text)
        appendHex(out, character.unicode(), 4);
    return out + '>';
}

/// Only letters, figures and hyphens, so that a face's name needs no escaping as a PDF name.
QByteArray nameOf(const QString& text)
{
    QByteArray out;
    for (const QChar character : text)
        if ((character.isLetterOrNumber() || character == '-') && character.unicode() < 128)
            out.append(char(character.unicode()));
    return out;
}

QByteArray squeezed(const QByteArray& bytes)
{
    // Qt's compression puts the length in front of the zlib stream; a PDF reads the stream alone.
    return qCompress(bytes, 6).sliced(4);
}

// ---------------------------------------------------------------------------------------------------------------
// The house face, embedded with only the glyphs used

/// A glyph that stands for several characters, such as a space and a no-break space or a hyphen and a soft hyphen,
/// is read back from the file as the plainest of them, whichever a page used first, so that a copied reference or a
/// search for two words still matches. None is 0.
bool plainer(char16_t character, char16_t than)
{
    const auto privateUse = [](char16_t code) { return code >= 0xe000 && code <= 0xf8ff; };
    return than == 0 || (!privateUse(character) && (privateUse(than) || character < than));
}

quint16 word(const QByteArray& table, qsizetype at)
{
    return at + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + at) : 0;
}

quint32 longWord(const QByteArray& table, qsizetype at)
{
    return at + 4 <= table.size() ? qFromBigEndian<quint32>(table.constData() + at) : 0;
}

void putWord(QByteArray& table, qsizetype at, quint16 value)
{
    qToBigEndian(value, table.data() + at);
}

quint32 checksumOf(const QByteArray& table)
{
    quint32 sum = 0;
    for (qsizetype at = 0; at < table.size(); at += 4) {
        quint32 value = 0;
        for (qsizetype byte = at; byte < at + 4; ++byte)
            value = (value << 8) | (byte < table.size() ? quint8(table[byte]) : 0);
        sum += value;
    }
    return sum;
}

/// A TrueType file made of the tables given, each on a four-byte boundary, its head's checksum adjusted.
QByteArray trueTypeFile(std::map<QByteArray, QByteArray> tables)
{
    const auto count = quint16(tables.size());
    quint16 power = 1;
    quint16 exponent = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++exponent;
    }
    QByteArray file(12 + 16 * count, '\0');
    qToBigEndian<quint32>(0x00010000, file.data());
    putWord(file, 4, count);
    putWord(file, 6, power * 16);
    putWord(file, 8, exponent);
    putWord(file, 10, count * 16 - power * 16);
    qsizetype record = 12;
    qsizetype headAt = -1;
    for (auto& [tag, table] : tables) {
        if (tag == "head")
            headAt = file.size();
        memcpy(file.data() + record, tag.constData(), 4);
        qToBigEndian(checksumOf(table), file.data() + record + 4);
        qToBigEndian(quint32(file.size()), file.data() + record + 8);
        qToBigEndian(quint32(table.size()), file.data() + record + 12);
        record += 16;
        file.append(table);
        file.append((4 - table.size() % 4) % 4, '\0');
    }
    if (headAt >= 0)
        qToBigEndian(quint32(0xB1B0AFBA - checksumOf(file)), file.data() + headAt + 8);
    return file;
}

/// One face of the house type in the file: every size of it shares one font there.
class EmbeddedFace {
public:
    EmbeddedFace(const QRawFont& font, int number, int objectNumber)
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
        const int metrics = std::max<int>(1, word(hhea, 34));
        widths_.resize(glyphs);
        for (int glyph = 0; glyph < glyphs; ++glyph)
            widths_[glyph] =
                std::round(word(hmtx, 4 * std::min(glyph, metrics - 1)) * 1000.0 / unitsPerEm_ * 1000) / 1000;
        characters_.resize(glyphs);
        // A subset's tag tells it from the same face embedded whole by another file.
        name_ =
            "BVHSA" + QByteArray(1, char('A' + number % 26)) + '+' + nameOf(font.familyName() + '-' + font.styleName());
    }

    /// Whether the glyph data can be embedded as it is: outlines in TrueType form, within the face.
    bool embeddable() const { return embeddable_; }
    bool holds(quint32 glyph) const { return glyph < widths_.size(); }

    const QByteArray& resource() const { return resource_; }
    int object() const { return object_; }
    /// In thousandths of the type size, as the file's widths give it.
    double widthOf(quint32 glyph) const { return widths_[glyph]; }

    void use(quint32 glyph, QChar character)
    {
        if (plainer(character.unicode(), characters_[glyph]))
            characters_[glyph] = character.unicode();
    }

    /// The font's objects, numbered from its own on.
    void write(const std::function<void(int, const QByteArray&)>& writeObject,
               const std::function<int()>& reserve) const;

private:
    QByteArray subset() const;
    QByteArray widthsArray() const;
    QByteArray characterMap() const;

    QRawFont font_;
    QByteArray resource_;
    int object_;
    bool embeddable_;
    QByteArray name_;
    int unitsPerEm_ = 1000;
    std::vector<double> widths_;
    std::vector<char16_t> characters_; ///< what each glyph used stands for; 0 for one not used
};

/// Keeps the glyphs used and the parts that they are built of, each where it was, so that a glyph's number in the
/// text is its number in the font. The rest are left empty.
QByteArray EmbeddedFace::subset() const
{
    QByteArray head = font_.fontTable("head");
    const QByteArray loca = font_.fontTable("loca");
    const QByteArray glyf = font_.fontTable("glyf");
    const bool longOffsets = word(head, 50) == 1;
    const auto glyphCount = quint32(widths_.size());
    const auto extent = [&](quint32 glyph) {
        const auto offset = [&](quint32 at) {
            return longOffsets ? qsizetype(longWord(loca, 4 * at)) : qsizetype(word(loca, 2 * at)) * 2;
        };
        const qsizetype from = std::min<qsizetype>(offset(glyph), glyf.size());
        return std::pair(from, std::clamp<qsizetype>(offset(glyph + 1), from, glyf.size()));
    };

    std::set<quint32> kept = {0};
    for (quint32 glyph = 0; glyph < glyphCount; ++glyph)
        if (characters_[glyph] != 0)
            kept.insert(glyph);
    std::vector<quint32> toRead(kept.begin(), kept.end());
    while (!toRead.empty()) {
        const quint32 glyph = toRead.back();
        toRead.pop_back();
        const auto [from, to] = extent(glyph);
        if (to - from < 10 || qint16(word(glyf, from)) >= 0)
            continue;
        // A composite glyph: each part names another glyph.
        constexpr quint16 wordArguments = 0x1, oneScale = 0x8, moreParts = 0x20, twoScales = 0x40, matrix = 0x80;
        for (qsizetype at = from + 10; at + 4 <= to;) {
            const quint16 flags = word(glyf, at);
            const quint16 part = word(glyf, at + 2);
            if (part < glyphCount && kept.insert(part).second)
                toRead.push_back(part);
            at += 4 + ((flags & wordArguments) ? 4 : 2) +
                  ((flags & matrix)      ? 8
                   : (flags & twoScales) ? 4
                   : (flags & oneScale)  ? 2
                                         : 0);
            if (!(flags & moreParts))
                break;
        }
    }

    QByteArray newGlyf;
    QByteArray newLoca;
    for (quint32 glyph = 0; glyph <= glyphCount; ++glyph) {
        newLoca.append(4, '\0');
        qToBigEndian(quint32(newGlyf.size()), newLoca.data() + newLoca.size() - 4);
        if (glyph < glyphCount && kept.contains(glyph)) {
            const auto [from, to] = extent(glyph);
            newGlyf.append(glyf.sliced(from, to - from));
            newGlyf.append((4 - newGlyf.size() % 4) % 4, '\0');
        }
    }
    head.resize(std::max<qsizetype>(head.size(), 54));
    qToBigEndian<quint32>(0, head.data() + 8);
    putWord(head, 50, 1);

    // A reader places the glyphs by the file's widths; the metrics of those not kept are cleared, so that they
    // squeeze to almost nothing.
    QByteArray hmtx = font_.fontTable("hmtx");
    const qsizetype metrics = std::max<int>(1, word(font_.fontTable("hhea"), 34));
    for (quint32 glyph = 0; glyph < glyphCount; ++glyph)
        if (!kept.contains(glyph)) {
            const qsizetype at = glyph < metrics ? 4 * glyph : 4 * metrics + 2 * (glyph - metrics);
            const qsizetype length = glyph < metrics ? 4 : 2;
            if (at + length <= hmtx.size())
                memset(hmtx.data() + at, 0, length);
        }

    std::map<QByteArray, QByteArray> tables = {{"head", head}, {"loca", newLoca}, {"glyf", newGlyf}};
    if (!hmtx.isEmpty())
        tables.emplace("hmtx", std::move(hmtx));
    for (const char* tag : {"hhea", "maxp", "cvt ", "fpgm", "prep", "OS/2"})
        if (QByteArray table = font_.fontTable(tag); !table.isEmpty())
            tables.emplace(tag, std::move(table));
    return trueTypeFile(std::move(tables));
}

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

void EmbeddedFace::write(const std::function<void(int, const QByteArray&)>& writeObject,
                         const std::function<int()>& reserve) const
{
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
    const auto scaled = [&](const QByteArray& table, qsizetype at) {
        QByteArray out;
        append(out, std::round(qint16(word(table, at)) * 1000.0 / unitsPerEm_));
        return out;
    };
    const bool italic = font_.style() != QFont::StyleNormal;
    const QByteArray capHeight = word(os2, 0) >= 2 ? scaled(os2, 88) : scaled(hhea, 4);
    writeObject(descriptor, "<< /Type /FontDescriptor /FontName /" + name_ + " /Flags " +
                                QByteArray(italic ? "96" : "32") + " /FontBBox [" + scaled(head, 36) + ' ' +
                                scaled(head, 38) + ' ' + scaled(head, 40) + ' ' + scaled(head, 42) + "] /ItalicAngle " +
                                QByteArray(italic ? "-12" : "0") + " /Ascent " + scaled(hhea, 4) + " /Descent " +
                                scaled(hhea, 6) + " /CapHeight " + capHeight + " /StemV " +
                                QByteArray(font_.weight() >= QFont::Bold ? "120" : "80") + " /FontFile2 " +
                                QByteArray::number(program) + " 0 R >>");

    const QByteArray file = subset();
    const QByteArray packed = squeezed(file);
    writeObject(program, "<< /Length " + QByteArray::number(packed.size()) + " /Length1 " +
                             QByteArray::number(file.size()) + " /Filter /FlateDecode >>\nstream\n" + packed +
                             "\nendstream");
    const QByteArray map = squeezed(characterMap());
    writeObject(characters, "<< /Length " + QByteArray::number(map.size()) + " /Filter /FlateDecode >>\nstream\n" +
                                map + "\nendstream");
}

// ---------------------------------------------------------------------------------------------------------------
// The file

/// Ends the laying out of a long document early, once the file cannot be finished.
struct Stop {};

/// A page as a worker writes it: its instructions, squeezed, and the glyphs that it uses, each with the characters
/// that it stands for.
struct WrittenPage {
    struct Use {
        EmbeddedFace* face;
        quint32 glyph;
        QChar character;
    };

    QByteArray content;
    std::vector<Use> uses;
    bool anotherFace = false;
};

/// What the page's text needs of the file: the font that shows each text, found before the page is handed on.
struct PageToWrite {
    Page page;
    std::vector<EmbeddedFace*> fonts; ///< one for each text
    QByteArray drawnInFront;          ///< the watermark and the pictures, over the boxes and under the text
    double height = 0;                ///< of the paper, in points
};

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

/// Runs on a worker: the glyphs are looked up in the worker's own faces, the fonts are only read.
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

class PdfFile {
public:
    PdfFile(QIODevice& device, QSizeF paper) : device_(device), paper_(paper * pointsPerMillimetre)
    {
        workers_.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, workersAtMost));
    }

    PdfOutcome write(const Document& document);

private:
    using Waiting = std::pair<std::future<WrittenPage>, QByteArray>; ///< a page on its way, and its resources

    int reserve() { return nextObject_++; }
    void writeRaw(const QByteArray& bytes);
    void writeObject(int number, const QByteArray& body);

    /// Hands the page to a worker, once what it draws that the whole file shares is written.
    Waiting handOn(const Page& page);
    void addWatermark(QByteArray& out, const QString& text, QByteArray& resources);
    void addImage(QByteArray& out, const PlacedImage& image, QByteArray& resources);
    /// False when a text needs another face.
    bool finishPage(Waiting& waiting);

    EmbeddedFace& embedded(const Style& style);
    QByteArray alphaState(int alpha);

    QIODevice& device_;
    QSizeF paper_; ///< in points
    /// A short document is written by the caller's thread alone: a worker would first have to load the faces.
    bool alone_ = false;
    bool failed_ = false;
    qint64 written_ = 0;
    int nextObject_ = 1;
    std::map<int, qint64> offsets_;
    int fonts_ = 0;
    std::vector<int> pages_;
    std::map<std::pair<QString, QString>, EmbeddedFace> faces_;
    std::map<Style, EmbeddedFace*> styles_;
    std::map<qint64, int> images_;   ///< by the image's cache key
    std::map<int, int> alphaStates_; ///< by alpha
    QThreadPool workers_;            ///< last, so that it is done before what its work reads goes
};

void PdfFile::writeRaw(const QByteArray& bytes)
{
    if (failed_)
        return;
    if (device_.write(bytes) != bytes.size())
        failed_ = true;
    written_ += bytes.size();
}

void PdfFile::writeObject(int number, const QByteArray& body)
{
    offsets_[number] = written_;
    QByteArray object;
    append(object, qint64(number));
    object.append(" 0 obj\n").append(body).append("\nendobj\n");
    writeRaw(object);
}

/// One font in the file for each face, whatever the sizes and colours it is set in.
EmbeddedFace& PdfFile::embedded(const Style& style)
{
    auto known = styles_.find(style);
    if (known == styles_.end()) {
        const QRawFont& font = faceOf(style).font();
        const std::pair key(font.familyName(), font.styleName());
        auto face = faces_.find(key);
        if (face == faces_.end())
            face = faces_.try_emplace(key, font, int(faces_.size()) + 1, reserve()).first;
        known = styles_.emplace(style, &face->second).first;
    }
    return *known->second;
}

QByteArray PdfFile::alphaState(int alpha)
{
    auto state = alphaStates_.find(alpha);
    if (state == alphaStates_.end()) {
        const int number = reserve();
        QByteArray body = "<< /Type /ExtGState /ca ";
        append(body, alpha / 255.0);
        writeObject(number, body + " >>");
        state = alphaStates_.emplace(alpha, number).first;
    }
    return "/A" + QByteArray::number(state->first);
}

void PdfFile::addWatermark(QByteArray& out, const QString& text, QByteArray& resources)
{
    const QPainterPath outline = watermarkOutline(text, paper_ / pointsPerMillimetre);
    const QByteArray state = alphaState(qAlpha(watermarkInk));
    resources.append(" /ExtGState << " + state + ' ' + QByteArray::number(alphaStates_[qAlpha(watermarkInk)]) +
                     " 0 R >>");
    out.append("q " + state + " gs\n");
    appendColour(out, watermarkInk, "rg");
    const auto point = [&](const QPointF& at) {
        append(out, at.x() / fontUnitsPerPoint, 2);
        out.append(' ');
        append(out, paper_.height() - at.y() / fontUnitsPerPoint, 2);
        out.append(' ');
    };
    for (int at = 0; at < outline.elementCount(); ++at) {
        const QPainterPath::Element element = outline.elementAt(at);
        if (element.isMoveTo()) {
            point(element);
            out.append("m\n");
        } else if (element.isLineTo()) {
            point(element);
            out.append("l\n");
        } else if (element.isCurveTo() && at + 2 < outline.elementCount()) {
            point(element);
            point(outline.elementAt(at + 1));
            point(outline.elementAt(at + 2));
            out.append("c\n");
            at += 2;
        }
    }
    out.append(outline.fillRule() == Qt::OddEvenFill ? "f*\nQ\n" : "f\nQ\n");
}

void PdfFile::addImage(QByteArray& out, const PlacedImage& placed, QByteArray& resources)
{
    auto known = images_.find(placed.image.cacheKey());
    if (known == images_.end()) {
        const QImage image = placed.image.convertToFormat(QImage::Format_ARGB32);
        QByteArray colours;
        QByteArray alphas;
        colours.reserve(3 * image.width() * image.height());
        bool seeThrough = false;
        for (int row = 0; row < image.height(); ++row) {
            const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(row));
            for (int column = 0; column < image.width(); ++column) {
                const QRgb pixel = pixels[column];
                colours.append(char(qRed(pixel))).append(char(qGreen(pixel))).append(char(qBlue(pixel)));
                alphas.append(char(qAlpha(pixel)));
                seeThrough = seeThrough || qAlpha(pixel) != 255;
            }
        }
        const QByteArray size =
            " /Width " + QByteArray::number(image.width()) + " /Height " + QByteArray::number(image.height());
        QByteArray mask;
        if (seeThrough) {
            const int number = reserve();
            const QByteArray packed = squeezed(alphas);
            writeObject(number, "<< /Type /XObject /Subtype /Image" + size +
                                    " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode /Length " +
                                    QByteArray::number(packed.size()) + " >>\nstream\n" + packed + "\nendstream");
            mask = " /SMask " + QByteArray::number(number) + " 0 R";
        }
        const int number = reserve();
        const QByteArray packed = squeezed(colours);
        writeObject(number, "<< /Type /XObject /Subtype /Image" + size +
                                " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Interpolate true /Filter /FlateDecode"
                                " /Length " +
                                QByteArray::number(packed.size()) + mask + " >>\nstream\n" + packed + "\nendstream");
        known = images_.emplace(placed.image.cacheKey(), number).first;
    }
    const QByteArray name = "/I" + QByteArray::number(known->second);
    if (!resources.contains(name + ' '))
        resources.append(' ' + name + ' ' + QByteArray::number(known->second) + " 0 R");

    const QRectF area(placed.area.topLeft() * pointsPerMillimetre, placed.area.size() * pointsPerMillimetre);
    out.append("q ");
    append(out, area.width());
    out.append(" 0 0 ");
    append(out, area.height());
    out.append(' ');
    append(out, area.left());
    out.append(' ');
    append(out, paper_.height() - area.bottom());
    out.append(" cm " + name + " Do Q\n");
}

PdfFile::Waiting PdfFile::handOn(const Page& page)
{
    auto job = std::make_shared<PageToWrite>();
    job->page = page;
    job->height = paper_.height();
    job->fonts.reserve(page.marks.texts.size());
    for (const PlacedText& placed : page.marks.texts)
        job->fonts.push_back(&embedded(placed.style));

    QByteArray states;
    if (!page.watermark.isEmpty())
        addWatermark(job->drawnInFront, page.watermark, states);
    QByteArray images;
    for (const PlacedImage& image : page.marks.images)
        if (!image.image.isNull())
            addImage(job->drawnInFront, image, images);
    QByteArray resources = "<< /Font " + QByteArray::number(fonts_) + " 0 R" + states;
    if (!images.isEmpty())
        resources.append(" /XObject <<" + images + " >>");
    resources.append(" >>");

    if (alone_) {
        std::promise<WrittenPage> written;
        written.set_value(writePage(*job));
        return {written.get_future(), resources};
    }
    auto task = std::make_shared<std::packaged_task<WrittenPage()>>([job] { return writePage(*job); });
    std::future<WrittenPage> written = task->get_future();
    workers_.start([task] { (*task)(); });
    return {std::move(written), resources};
}

bool PdfFile::finishPage(Waiting& waiting)
{
    WrittenPage written = waiting.first.get();
    if (written.anotherFace)
        return false;
    for (const WrittenPage::Use& use : written.uses)
        use.face->use(use.glyph, use.character);

    const int number = reserve();
    const int contents = reserve();
    QByteArray body = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    append(body, paper_.width());
    body.append(' ');
    append(body, paper_.height());
    body.append("] /Resources " + waiting.second + " /Contents " + QByteArray::number(contents) + " 0 R >>");
    writeObject(number, body);
    writeObject(contents, "<< /Length " + QByteArray::number(written.content.size()) +
                              " /Filter /FlateDecode >>\nstream\n" + written.content + "\nendstream");
    pages_.push_back(number);
    return true;
}

PdfOutcome PdfFile::write(const Document& document)
{
    const int catalog = reserve();
    const int pageTree = reserve();
    const int information = reserve();
    fonts_ = reserve();
    writeRaw("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");

    // Laying out is one pass, since totals carry from page to page; writing and squeezing each page is not.
    alone_ = document.pageCount() <= pagesInFlight;
    std::deque<Waiting> waiting;
    const auto take = [&](const Page& page) {
        waiting.push_back(handOn(page));
        while (waiting.size() > pagesInFlight) {
            const bool written = finishPage(waiting.front());
            waiting.pop_front();
            if (!written || failed_)
                throw Stop();
        }
    };
    try {
        document.eachPage(take);
        if (document.pageCount() == 0)
            take(Page());
        for (; !waiting.empty(); waiting.pop_front())
            if (!finishPage(waiting.front()))
                throw Stop();
    } catch (const Stop&) {
        workers_.clear(); // the pages not yet begun are of no use now
        workers_.waitForDone();
        return failed_ ? PdfOutcome::failed : PdfOutcome::needsAnotherFace;
    }

    QByteArray fontList = "<<";
    for (const auto& [key, face] : faces_) {
        face.write([&](int number, const QByteArray& body) { writeObject(number, body); }, [&] { return reserve(); });
        fontList.append(" /" + face.resource() + ' ' + QByteArray::number(face.object()) + " 0 R");
    }
    writeObject(fonts_, fontList + " >>");

    QByteArray kids;
    for (const int page : pages_) {
        append(kids, qint64(page));
        kids.append(" 0 R ");
    }
    writeObject(pageTree, "<< /Type /Pages /Count " + QByteArray::number(pages_.size()) + " /Kids [" + kids + "] >>");
    writeObject(catalog, "<< /Type /Catalog /Pages 2 0 R >>");
    writeObject(information, "<< /Title " + textString(document.title) + " /Creator " + textString("Borvantis") +
                                 " /Producer " + textString("Borvantis") + " /CreationDate (D:" +
                                 QDateTime::currentDateTimeUtc().toString("yyyyMMddHHmmss").toLatin1() + "Z) >>");

    const qint64 table = written_;
    QByteArray references = "xref\n0 " + QByteArray::number(nextObject_) + "\n0000000000 65535 f \n";
    for (int number = 1; number < nextObject_; ++number) {
        const auto offset = offsets_.find(number);
        references.append(QByteArray::number(offset == offsets_.end() ? 0 : offset->second).rightJustified(10, '0'));
        references.append(offset == offsets_.end() ? " 00000 f \n" : " 00000 n \n");
    }
    references.append("trailer\n<< /Size " + QByteArray::number(nextObject_) + " /Root " + QByteArray::number(catalog) +
                      " 0 R /Info " + QByteArray::number(information) + " 0 R >>\nstartxref\n" +
                      QByteArray::number(table) + "\n%%EOF\n");
    writeRaw(references);
    return failed_ ? PdfOutcome::failed : PdfOutcome::written;
}

} // namespace

PdfOutcome writeHousePdf(const Document& document, QIODevice& device)
{
    return PdfFile(device, document.paper()).write(document);
}

} // namespace borvantis::print
