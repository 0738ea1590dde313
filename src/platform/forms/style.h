#pragma once

namespace borvantis {

/// How a field or a label takes and shows its value. Combine with |.
enum Style : unsigned {
    plainStyle = 0,
    upperCase = 1U << 0,
    rightJustified = 1U << 1, ///< stored right-justified in its width, as record and job numbers are
    zeroPadded = 1U << 2,     ///< stored with leading zeros, unless blank
    digitsOnly = 1U << 3,
    readOnly = 1U << 4,  ///< can be read and copied from, and is no tab stop
    noLabel = 1U << 5,   ///< its name is not shown
    fullWidth = 1U << 6, ///< takes the spare width; a label wraps in it
    boldText = 1U << 7,
    redText = 1U << 8,
    blueText = 1U << 9,
    mutedText = 1U << 10,
    headingText = 1U << 11,
    centredText = 1U << 12,
    rightAligned = 1U << 13,
    blankZero = 1U << 14, ///< an amount of zero shows as nothing
    typable = 1U << 15,   ///< a drop-down that also takes a value which its list lacks
    /// The first character any, the others digits: a trade or material code such as "A12" or " 42". Blanks pass
    /// too, since a right-justified code is shown with them.
    leadThenDigits = 1U << 16,
    /// A date without its calendar button, where a form keeps the button for one date among several: the shortcut
    /// menu still offers the calendar.
    noCalendarButton = 1U << 17,
    italicText = 1U << 18,
};

constexpr Style operator|(Style left, Style right)
{
    return static_cast<Style>(static_cast<unsigned>(left) | static_cast<unsigned>(right));
}

} // namespace borvantis
