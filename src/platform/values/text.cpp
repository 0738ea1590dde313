/*
 * Strips, pads and compares texts in which only the blank counts as padding. The two QString
 * functions take blanks off, and the two byte functions serve columns of fixed width.
 */
#include "platform/values/text.h"

#include <algorithm>

namespace borvantis {

QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

QString withoutBlanksAround(QString text)
{
    text = withoutTrailingBlanks(std::move(text));
    // A text of blanks alone is already empty here, so first is the end and mid gives an empty
    // text.
    const auto first = std::find_if(text.cbegin(), text.cend(), [](QChar character) { return character != ' '; });
    return text.mid(first - text.cbegin());
}

void fillPadded(std::span<char> target, std::string_view bytes)
{
    const auto copied = bytes.copy(target.data(), target.size());
    std::fill(target.begin() + static_cast<std::ptrdiff_t>(copied), target.end(), ' ');
}

std::strong_ordering comparePadded(std::string_view left, std::string_view right)
{
    const auto byteAt = [](std::string_view bytes, std::size_t at) {
        // Unsigned, so that bytes above 127 sort after the ASCII letters whether or not char is
        // signed.
        return static_cast<unsigned char>(at < bytes.size() ? bytes[at] : ' ');
    };
    for (std::size_t at = 0; at < std::max(left.size(), right.size()); ++at) {
        if (const auto order = byteAt(left, at) <=> byteAt(right, at); order != 0)
            return order;
    }
    return std::strong_ordering::equal;
}

} // namespace borvantis
