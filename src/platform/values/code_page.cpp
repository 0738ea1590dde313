/*
 * Converts text to and from Windows-1252 one character at a time. characterOf() and byteOf() hold
 * the mapping and undo each other for each of the 256 byte values; the text conversions and the
 * case changes are built on them. Only the direction towards bytes can fail.
 */
#include "platform/values/code_page.h"

#include "platform/values/failure.h"

#include <algorithm>
#include <array>
#include <optional>

namespace borvantis {
namespace {

/// Bytes 0x80 to 0x9F, the only ones that differ from Latin-1. The five unassigned ones stand for themselves.
constexpr unsigned char firstSpecial = 0x80;
// The position is the byte less 0x80: the euro sign at 0 is byte 0x80, and Ÿ at 31 is 0x9F.
constexpr std::u16string_view specials = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
static_assert(specials.size() == 32);

constexpr bool isSpecial(unsigned code)
{
    return code >= firstSpecial && code < firstSpecial + specials.size();
}

QChar characterOf(char byte)
{
    // Where char is signed, bytes from 0x80 are negative and would miss the range test without
    // this cast.
    const auto code = static_cast<unsigned char>(byte);
    return isSpecial(code) ? specials[code - firstSpecial] : char16_t(code);
}

std::optional<char> byteOf(QChar character)
{
    const char16_t code = character.unicode();
    // Codes U+0080 to U+009F must be looked up too: U+0081 is in the table, but U+0080 has no
    // byte.
    if (code <= 0xFF && !isSpecial(code))
        return static_cast<char>(code);
    const auto at = specials.find(code);
    return at == specials.npos ? std::nullopt : std::optional(static_cast<char>(firstSpecial + at));
}

} // namespace

bool inCodePage(QChar character)
{
    return byteOf(character).has_value();
}

bool inCodePage(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar character) { return inCodePage(character); });
}

std::string toCodePage(QStringView text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (const QChar& character : text) {
        const auto byte = byteOf(character);
        if (!byte) {
            // The offset relies on the loop variable being a reference into the text. A surrogate
            // pair is shown whole.
            const auto shown = text.mid(&character - text.data(), character.isHighSurrogate() ? 2 : 1);
            throw Failure(QString("The character \"%1\" cannot be stored in the database.").arg(shown));
        }
        bytes.push_back(*byte);
    }
    return bytes;
}

QString fromCodePage(std::string_view bytes)
{
    QString text(std::ssize(bytes), Qt::Uninitialized);
    std::transform(bytes.begin(), bytes.end(), text.begin(), characterOf);
    return text;
}

char upperCased(char byte)
{
    // ÿ (0xFF) becomes Ÿ (0x9F); a byte whose capital has no byte is kept.
    return byteOf(characterOf(byte).toUpper()).value_or(byte);
}

char lowerCased(char byte)
{
    return byteOf(characterOf(byte).toLower()).value_or(byte);
}

QString upperCased(QString text)
{
    for (QChar& character : text) {
        // Characters already outside the code page are still capitalised; only a step from inside
        // to outside is refused.
        if (inCodePage(character.toUpper()) || !inCodePage(character))
            character = character.toUpper();
    }
    return text;
}

} // namespace borvantis
