#pragma once

// The ready-made blocks of the house style. See docs/printing.md.

#include "platform/print/bands.h"
#include "platform/print/cell.h"

namespace borvantis::print {

namespace style {
constexpr Style body{};
constexpr Style strong{.bold = true};
constexpr Style small{.points = 8};
constexpr Style label{.points = 8, .colour = ink::quiet};
constexpr Style caption{.points = 7.5, .bold = true, .colour = ink::accent};
constexpr Style name{.points = 10.5, .bold = true};
} // namespace style

/// Between the blocks of a document.
constexpr Millimetres blockGap = 4.5;

/// Blocks one under the other.
Block stack(Blocks blocks, Millimetres gap = blockGap);

/// Blocks side by side in equal shares of the width. An empty block leaves its share blank.
Block beside(Blocks blocks);

/// Keeps a block on one page, if it fits one.
Block together(Block block);

inline Block when(bool condition, Block block)
{
    return condition ? std::move(block) : Block();
}

/// Text that grows and runs over pages. Nothing, if it is blank.
Block paragraph(QString text, Style style = style::body);

/// A ruled caption over some blocks. Nothing, if they are all empty.
Block section(QString caption, Blocks blocks);

/// A name and address under a caption. Left blank, it has lines to write on.
Block party(QString caption, QString name, QString address);

struct Fact {
    QString label;
    Cell value;
};

/// What facts() does with one that has no value.
enum class Blanks { leftOut, ruled };

/// Labels with their values beside them.
Block facts(std::vector<Fact> facts, Blanks blanks = Blanks::leftOut, Millimetres labelWidth = 32);

/// The one figure that a document is about, on a tinted bar.
Block keyFigure(QString label, QString figure);

/// A framed warning that the reader must not miss.
Block notice(QString text);

Block writingLines(int count);

/// Empty boxes to tick, in so many columns.
Block tickBoxes(QStringList choices, int columns = 1);

struct Signature {
    QString role;    ///< "First approval", "For the subcontractor"
    QString name;    ///< blank leaves a line to write on
    Date date;       ///< likewise
    QString missing; ///< if given, it is printed in red and there is nowhere to sign: "Not approved"
};

/// Boxes to sign in, side by side.
Block signatures(std::vector<Signature> signatures);

} // namespace borvantis::print
