/*
 * Spells numbers, colours, hex codes, names and compressed streams as PDF syntax. The number
 * functions add to the caller's buffer without any separator, so callers put in the spaces
 * themselves.
 */
#include "platform/print/pdf_syntax.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace borvantis::print::pdf {

void append(QByteArray& out, double value, int decimals)
{
    std::array<char, 32> digits{};
    auto [end, error] =
        std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return out.append('0'), void();
    char* last = end;
    // Zeros are stripped only where there is a point, or 100 written with no decimals would shrink
    // to 1. 12.300 becomes 12.3, while 12.000 loses its zeros and then the point.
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

void appendTenths(QByteArray& out, qint64 fontUnits)
{
    // The sign is written apart because -3 / 10 is 0, which would lose it; -3 gives -0.3.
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
    // The highest digit comes first, and whatever lies above the digits asked for is dropped. The
    // buffer holds at most 8 digits.
    for (int digit = 0; digit < digits; ++digit)
        text[digit] = hex[(value >> (4 * (digits - 1 - digit))) & 0xf];
    out.append(text.data(), digits);
}

QByteArray textString(const QString& text)
{
    QByteArray out = "<FEFF";
    for (const QChar character : text)
        appendHex(out, character.unicode(), 4);
    return out + '>';
}

QByteArray nameOf(const QString& text)
{
    QByteArray out;
    // isLetterOrNumber also accepts letters of other scripts, so the ASCII limit is a check of its
    // own.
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

} // namespace borvantis::print::pdf
