#include "platform/print/typesetter.h"

#include "platform/print/painting.h"

#include <cmath>

namespace borvantis::print {
namespace {

/// One kind of line end, and no other control character for the printer to draw as a box.
QString tidied(QString text)
{
    if (std::ranges::any_of(std::as_const(text), [](QChar character) { return character < ' '; })) {
        text.replace("\r\n", "\n").replace('\r', '\n').replace('\t', "    ");
        text.removeIf([](QChar character) { return character < ' ' && character != '\n'; });
    }
    while (!text.isEmpty() && std::as_const(text).back().isSpace())
        text.chop(1);
    return text;
}

/// A group of figures: "0117", "07899", "(0)1803", "31/05/2024". A word such as "Plot3" is no part of a number.
bool isFigures(QStringView word)
{
    const auto figure = [](QChar character) {
        return character.isDigit() || QStringView(u"/.,-+():").contains(character);
    };
    return std::ranges::any_of(word, [](QChar character) { return character.isDigit(); }) &&
           std::ranges::all_of(word, figure);
}

/// What stands between the groups of one number: "0117 496 0100", "01275 394 857 x 2104", "07899 / 859435".
bool joinsGroups(QStringView word)
{
    return word == u"/" || word == u"-" || word == u"+" || word == u"x" || word == u"ext" || word == u"ext.";
}

/// A part of a reference that runs on after a blank: "1234/SC/12/  7" ends in its cost code as stored, with the
/// blanks before its figures, and "/" alone joins the groups of a number.
bool runsOn(QStringView before)
{
    return before.size() > 1 && before.endsWith(u'/');
}

/// A telephone number, a reference or a date is read as one: the blanks at `at` between two of its groups are no
/// place to end a line.
bool breaksAt(QStringView line, qsizetype at)
{
    qsizetype blanksFrom = at;
    while (blanksFrom > 0 && line[blanksFrom - 1] == ' ')
        --blanksFrom;
    qsizetype blanksTo = at + 1;
    while (blanksTo < line.size() && line[blanksTo] == ' ')
        ++blanksTo;
    qsizetype start = blanksFrom;
    while (start > 0 && line[start - 1] != ' ')
        --start;
    qsizetype end = blanksTo;
    while (end < line.size() && line[end] != ' ')
        ++end;
    const QStringView before = line.sliced(start, blanksFrom - start);
    const QStringView after = line.sliced(blanksTo, end - blanksTo);
    if (after.isEmpty())
        return true;
    const bool figures = (isFigures(before) || joinsGroups(before)) && (isFigures(after) || joinsGroups(after)) &&
                         (isFigures(before) || isFigures(after));
    return !figures && !runsOn(before);
}

/// A line that is nothing but one number, such as "01249 394 857 x 2104": its groups belong together.
bool isOneNumber(QStringView line)
{
    bool hasFigures = false;
    for (const QStringView word : QStringTokenizer(line, u' ', Qt::SkipEmptyParts)) {
        if (!isFigures(word) && !joinsGroups(word))
            return false;
        hasFigures = hasFigures || isFigures(word);
    }
    return hasFigures;
}

} // namespace

Millimetres Typesetter::Face::widthOf(QChar character)
{
    const auto measure = [&] { return metrics.horizontalAdvance(character) / fontUnitsPerMillimetre; };
    if (character.unicode() >= widths.size())
        return measure();
    Millimetres& known = widths[character.unicode()];
    if (known == 0)
        known = measure();
    return known;
}

Typesetter::Face& Typesetter::faceOf(const Style& style)
{
    auto face = faces_.find(style);
    if (face == faces_.end())
        face = faces_.emplace(style, Face{QFontMetricsF(fontOf(style))}).first;
    return face->second;
}

Millimetres Typesetter::widthOf(QStringView line, const Style& style)
{
    Face& face = faceOf(style);
    Millimetres width = 0;
    for (const QChar character : line)
        width += face.widthOf(character);
    return width;
}

/// How many characters of a line fit the width; at least one.
qsizetype Typesetter::breakOf(QStringView line, const Style& style, Millimetres width)
{
    Face& face = faceOf(style);
    qsizetype afterWord = 0;
    for (qsizetype at = 0; at < line.size(); ++at) {
        if (line[at] == ' ' && breaksAt(line, at))
            afterWord = at;
        width -= face.widthOf(line[at]);
        if (width < 0 && at > 0)
            return afterWord > 0 ? afterWord : at;
    }
    return line.size();
}

QStringList Typesetter::wrap(const QString& text, const Style& style, Millimetres width)
{
    QStringList lines;
    const QString whole = tidied(text);
    for (QStringView rest : QStringTokenizer(whole, u'\n')) {
        do {
            const qsizetype length = breakOf(rest, style, width);
            lines << (length == whole.size() ? whole : rest.first(length).toString());
            rest = rest.sliced(length).trimmed();
        } while (!rest.isEmpty());
    }
    return lines;
}

void Typesetter::place(Marks& marks, const QString& line, const Style& style, const QRectF& area, Align align)
{
    if (line.isEmpty())
        return;
    const Millimetres spare = align == Align::left ? 0 : area.width() - widthOf(line, style);
    marks.texts.push_back({area.topLeft() + QPointF(align == Align::centre ? spare / 2 : spare, 0), line, style});
}

Millimetres Typesetter::set(Marks& marks, const QString& text, const Style& style, const QRectF& area, Align align)
{
    Millimetres height = 0;
    const QString whole = tidied(text);
    for (const QStringView paragraph : QStringTokenizer(whole, u'\n')) {
        // A number too wide for its column is set smaller, as a figure is, rather than broken over two lines.
        if (isOneNumber(paragraph) && widthOf(paragraph, style) > area.width()) {
            height += setLine(marks, paragraph.toString(), style, area.translated(0, height), align);
            continue;
        }
        for (const QString& line : wrap(paragraph.toString(), style, area.width())) {
            place(marks, line, style, area.translated(0, height), align);
            height += style.lineHeight();
        }
    }
    return height;
}

Millimetres Typesetter::setLine(Marks& marks, const QString& text, Style style, const QRectF& area, Align align)
{
    const QString line = tidied(text).replace('\n', ' ');
    const Style asked = style;
    if (const Millimetres width = widthOf(line, style); width > area.width())
        style.points = std::max(3.0, std::floor(style.points * area.width() / width * 10) / 10);
    place(marks, line, style, area.translated(0, asked.size() - style.size()), align);
    return asked.lineHeight();
}

} // namespace borvantis::print
