#pragma once

// What the writers of every spreadsheet format share.

#include "platform/office/sheet.h"
#include "platform/values/failure.h"

#include <functional>

namespace borvantis::office {

struct CellVisitor {
    std::function<void(int row, int column, const QString& text)> text; ///< lines end in "\n"
    /// Spreadsheets know no other numbers. The value is the double nearest to the exact one.
    std::function<void(int row, int column, double value)> number;
};

/// Visits the cells that are not empty, row by row, the headings being row 0.
void visitCells(const Sheet& sheet, const CellVisitor& visitor);

/// In characters, fitted to the longest line.
std::vector<int> columnWidths(const Sheet& sheet);

/// "0.00".
QString numberFormat(const Sheet& sheet);

Failure tooLargeForFormat(const QString& path);

} // namespace borvantis::office
