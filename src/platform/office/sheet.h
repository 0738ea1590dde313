#pragma once

#include "platform/values/decimal.h"

#include <QString>
#include <QStringList>

#include <map>
#include <variant>
#include <vector>

namespace borvantis::office {

/// Text is always written as a text cell, so that a name beginning with "=" never becomes a formula.
/// It keeps its padding, as the registers hold it; an empty text leaves the cell empty.
using Cell = std::variant<QString, Decimal>;

/// A list for the spreadsheet program: the headings in the first row, then the rows.
struct Sheet {
    QStringList headings;
    std::vector<std::vector<Cell>> rows;
    int places = 2; ///< the decimals shown of every number
    /// Widths of columns, counted from 0, in characters, in place of fitting them. Used only by writeWorkbook().
    std::map<int, double> widths;
    /// As the spreadsheet program leaves a new sheet: the columns without a width keep its own width and the headings
    /// its own look, unwrapped. The cells still stand at the top.
    bool plain = false;
};

// Each of these replaces the file whole or not at all. Each throws Failure, naming the file, if it cannot be written
// or the format cannot hold so many rows.

/// An .xlsx workbook of one sheet, "Sheet1": cells aligned to the top, their lines kept, rows and columns fitted.
/// Blanks after a heading widen its column.
void writeWorkbook(const QString& path, const Sheet& sheet);
/// The same workbook, as the file would hold it.
QByteArray workbookOf(const Sheet& sheet);

/// An Excel 2.x worksheet (BIFF2). Both old formats cut a text at 255 characters.
void writeExcel2(const QString& path, const Sheet& sheet);

/// An Excel 5.0 workbook (BIFF5).
void writeExcel5(const QString& path, const Sheet& sheet);

} // namespace borvantis::office
