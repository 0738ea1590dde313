/*
 * Helpers that join names, break and encode memo text, and build or compare search keys.
 * memoLines() is the centre of the memo functions: padLine(), lastLineBarOne() and memoTrim() all
 * work on its lines. encodeText() calls memoTrim(), which decodes before it trims, so text that is
 * already encoded is not encoded a second time.
 */
#include "common/text_functions.h"

#include "platform/values/text.h"

#include <QRegularExpression>

namespace borvantis {
namespace {

constexpr std::pair<const char*, const char*> escapes[] = {
    {"%/C%", "\r"}, {"%/N%", "\n"}, {"%/L%", "'"}, {"%/Q%", "\""}};

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

QString labelled(const QString& label, const QString& value, const QString& after = {})
{
    return isBlank(value) ? QString() : label + value.trimmed() + after;
}

} // namespace

QString fullName(const QString& title, const QString& forename, const QString& surname, int length)
{
    const QString name = labelled({}, title, " ") + fullNameSansTitle(title, forename, surname);
    // A positive length gives exactly that many characters, padded or cut; 0 or less leaves the
    // name as it is.
    return length > 0 ? name.leftJustified(length, ' ', true) : name;
}

QString fullNameSansTitle(const QString& /*title*/, const QString& forename, const QString& surname)
{
    // The outer trimming removes the joining blank when either part is empty.
    return (forename.trimmed() + ' ' + surname.trimmed()).trimmed();
}

QString telPref(const QString& first, const QString& second)
{
    return isBlank(first) ? second.trimmed() : first;
}

QString contactDetails(const QString& telephone, const QString& fax, const QString& contact)
{
    return labelled("Tel: ", telephone, " ") + labelled("Fax: ", fax, " ") + labelled("Contact: ", contact);
}

QString getDesc(const QString& item, const QString& alternative)
{
    return isBlank(item) ? alternative : item;
}

std::optional<qint64> codeNumber(const QString& code)
{
    const QString digits = code.trimmed();
    // The plain comparison refuses signs, inner blanks and the digits of other scripts, which
    // QChar::isDigit() would accept.
    if (digits.isEmpty() || !std::ranges::all_of(digits, [](QChar c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return digits.toLongLong();
}

bool readsTheSame(const QString& one, const QString& other)
{
    const auto plain = [](QString text) {
        text.replace("\r\n", "\n");
        // Only white space at the very end is ignored; blanks before an inner line end still make
        // two texts differ.
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        return text;
    };
    return plain(one) == plain(other);
}

QStringList memoLines(const QString& text, int width)
{
    static const QRegularExpression lineEnd("\r\n|\r|\n");
    QStringList paragraphs = text.split(lineEnd);
    // split() gives at least one part, so last() is valid. A closing line end starts no further
    // line, and an empty text has no lines at all.
    if (paragraphs.last().isEmpty())
        paragraphs.removeLast();

    QStringList lines;
    for (QString rest : paragraphs) {
        while (rest.size() > width) {
            // The search goes back from the last place that fits. At width 10, "alpha beta gamma"
            // breaks into "alpha " and "beta gamma". The blank stays on its line, so no character
            // is lost, and a word without a blank is cut at the width, which must be positive.
            const qsizetype blank = rest.lastIndexOf(' ', width - 1);
            lines << rest.left(blank < 0 ? width : blank + 1);
            rest.remove(0, lines.last().size());
        }
        lines << rest;
    }
    return lines;
}

QString padLine(const QString& text, int lineNo, int length)
{
    // Lines count from 1; a number past the end gives a line of blanks.
    return memoLines(text).value(lineNo - 1).leftJustified(length, ' ', true);
}

QString lastLineBarOne(const QString& text)
{
    QStringList lines = memoLines(text);
    lines.removeIf(isBlank);
    // With fewer than two lines that are not blank the index is negative, and value() then gives
    // an empty text.
    return lines.value(lines.size() - 2);
}

QString memoTrim(const QString& text)
{
    // Decoding comes first so that encoded line ends also break lines and blank ones at the end
    // are found.
    QStringList lines = memoLines(uncodeText(text));
    while (!lines.isEmpty() && isBlank(lines.last()))
        lines.removeLast();
    return lines.isEmpty() ? QString() : lines.join("\r\n") + "\r\n";
}

QString encodeText(const QString& text)
{
    QString encoded = memoTrim(text);
    for (const auto& [escape, character] : escapes)
        encoded.replace(character, escape);
    return encoded;
}

QString uncodeText(QString text)
{
    for (const auto& [escape, character] : escapes)
        text.replace(escape, character, Qt::CaseInsensitive);
    return text;
}

QString q(const QString& text)
{
    return '"' + text + '"';
}

QString yes_(const QString& flag)
{
    // A flag that starts with "Y" comes back whole, and anything else, even an empty one, becomes
    // "N".
    return flag.startsWith('Y') ? flag : "N";
}

QString no_(const QString& flag)
{
    return flag.startsWith('Y') ? "N" : "Y";
}

QString justPast(const QString& key)
{
    // The result sorts after every key that begins with this one, byte by byte in the code page:
    // "AB" gives "AC". A last byte of FF cannot be raised, so it is dropped and the one before it
    // is raised. A key of nothing else, or an empty one, gives an empty text.
    std::string bytes = toCodePage(key);
    while (bytes.ends_with('\xFF'))
        bytes.pop_back();
    if (!bytes.empty())
        ++bytes.back();
    return fromCodePage(bytes);
}

bool worksOut(MatchMode mode, const QString& target, const QString& text)
{
    if (target.isEmpty())
        return true;
    if (mode == MatchMode::starts)
        return text.startsWith(target, Qt::CaseInsensitive);
    // Blanks that pad the text would otherwise hide its real end.
    if (mode == MatchMode::ends)
        return withoutTrailingBlanks(text).endsWith(target, Qt::CaseInsensitive);
    return text.contains(target, Qt::CaseInsensitive);
}

} // namespace borvantis
