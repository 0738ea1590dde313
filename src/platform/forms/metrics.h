#pragma once

// The few distances from which every form is spaced, in device-independent pixels.

#include <QFontMetrics>
#include <QString>

namespace borvantis::metrics {

inline constexpr int controlHeight = 26;
inline constexpr int margin = 14;
inline constexpr int inset = 10;
inline constexpr int gap = 6;
inline constexpr int wideGap = 16;

/// The width of a box for so many characters. Short codes are capitals, which run wider than prose.
inline int boxWidth(const QFontMetrics& font, int characters)
{
    const int digit = font.horizontalAdvance('0');
    return characters * digit + std::min(characters, 8) * digit / 3 + 16;
}

} // namespace borvantis::metrics
