#pragma once

#include "platform/values/code_page.h"

#include <QString>

#include <array>
#include <compare>
#include <span>
#include <string_view>

namespace borvantis {

/// Bytes without the blanks that pad them on the right.
constexpr std::string_view unpadded(std::string_view bytes)
{
    return bytes.substr(0, bytes.find_last_not_of(' ') + 1);
}

/// A text without blanks on the right, or on both sides. Unlike QString::trimmed(), line ends and tabs stay.
QString withoutTrailingBlanks(QString text);
QString withoutBlanksAround(QString text);

/// Copies bytes into a fixed width: cut if longer, padded with blanks if shorter.
void fillPadded(std::span<char> target, std::string_view bytes);

/// Compares in the order of a tag, as if the shorter were padded to the length of the longer.
std::strong_ordering comparePadded(std::string_view left, std::string_view right);

/// The value of a text column: exactly Width bytes of the code page, padded with blanks.
/// A longer text is cut; one with a character that the code page lacks throws Failure.
template <std::size_t Width>
class Text {
public:
    static constexpr int width = static_cast<int>(Width);

    constexpr Text() { bytes_.fill(' '); }
    Text(const QString& text) { fillPadded(bytes_, toCodePage(QStringView(text).left(width))); }
    Text(const char* text) : Text(QString(text)) {}
    /// Cutting to a narrower column has to be asked for.
    template <std::size_t Other>
    explicit(Other > Width) Text(const Text<Other>& other)
    {
        fillPadded(bytes_, other.bytes());
    }

    static Text fromBytes(std::string_view bytes)
    {
        Text text;
        fillPadded(text.bytes_, bytes);
        return text;
    }
    /// As record and job numbers are held: "        12".
    static Text rightJustified(const QString& text) { return withoutBlanksAround(text).rightJustified(width); }
    /// As variation, payment and item numbers are held: "012".
    static Text zeroPadded(const QString& text) { return withoutBlanksAround(text).rightJustified(width, '0'); }

    /// Without the padding on the right; blanks on the left belong to the value and stay.
    QString str() const { return fromCodePage(unpadded(bytes())); }
    /// Without blanks on either side, as it reads in a sentence.
    QString trimmed() const { return withoutBlanksAround(str()); }
    QString padded() const { return fromCodePage(bytes()); }

    constexpr std::string_view bytes() const { return {bytes_.data(), Width}; }
    constexpr bool isBlank() const { return unpadded(bytes()).empty(); }
    bool startsWith(const QString& prefix) const { return padded().startsWith(prefix); }

    /// Texts are equal when they differ only in their padding.
    template <std::size_t Other>
    constexpr bool operator==(const Text<Other>& other) const
    {
        return unpadded(bytes()) == unpadded(other.bytes());
    }
    bool operator==(const QString& text) const { return str() == withoutTrailingBlanks(text); }
    bool operator==(const char* text) const { return *this == QString(text); }

    template <std::size_t Other>
    std::strong_ordering operator<=>(const Text<Other>& other) const
    {
        return comparePadded(bytes(), other.bytes());
    }

private:
    std::array<char, Width> bytes_;
};

} // namespace borvantis
