#pragma once

#include "platform/forms/grid_cell.h"
#include "platform/forms/style.h"

#include <QRect>

class QPainter;
class QWidget;

namespace borvantis {

/// A cell made ready for the screen, so that painting never reads a table and never fails.
struct ShownCell {
    Cell cell;
    /// As it reads: an amount or a date formatted, a tick as "true" or "false", options as the one chosen.
    QString text;
    QColor background;
    Style style = plainStyle;
    bool editable = false;
};

/// The room left and right of a cell's content, in pixels.
inline constexpr int cellPadding = 6;

Qt::Alignment alignmentOf(Cell::Kind kind, Style style);

/// Where one of a cell's option buttons, counted from 1, stands with its caption.
QRect optionRect(const Cell& cell, int option, const QRect& cellRect, const QWidget& view);

/// Whether the cell's text fits its room, or is cut and should be offered whole in a tooltip.
bool showsWhole(const QRect& rect, const ShownCell& shown, const QWidget& view);

/// The lettering on a coloured cell: black, or white where black would not read.
QColor inkOn(const QColor& background);

/// The current row keeps its status colour and is marked by lines above and below.
void paintCell(QPainter& painter, const QRect& rect, const ShownCell& shown, bool inCurrentRow, const QWidget& view);

} // namespace borvantis
