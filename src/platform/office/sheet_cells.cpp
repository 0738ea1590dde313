/*
 * Turns a sheet into a run of visits to its filled cells, so that each format's writer need not
 * walk the headings and rows itself. Column widths are measured over the same visits, with numbers
 * shown to the decimals that the number format gives, so the widths agree with what the cells
 * show. Nothing is kept between calls.
 */
#include "platform/office/sheet_cells.h"

namespace borvantis::office {

void visitCells(const Sheet& sheet, const CellVisitor& visitor)
{
    const auto visit = [&](int row, int column, const Cell& cell) {
        if (const auto* number = std::get_if<Decimal>(&cell))
            return visitor.number(row, column, number->toText().toDouble());
        const QString text = QString(std::get<QString>(cell)).replace("\r\n", "\n");
        if (!text.isEmpty())
            visitor.text(row, column, text);
    };
    for (int column = 0; column < sheet.headings.size(); ++column)
        visit(0, column, sheet.headings[column]);
    for (int row = 0; row < std::ssize(sheet.rows); ++row) {
        for (int column = 0; column < std::ssize(sheet.rows[row]); ++column)
            visit(row + 1, column, sheet.rows[row][column]);
    }
}

std::vector<int> columnWidths(const Sheet& sheet)
{
    // A line of 16 characters gives 16 * 9 / 8 + 3 = 21; one of 90 would give 104 and is held at
    // 100.
    constexpr qsizetype margin = 3;
    constexpr qsizetype widest = 100;

    std::vector<int> widths;
    const auto fit = [&](int column, const QString& text) {
        widths.resize(std::max<std::size_t>(widths.size(), column + 1), margin);
        for (const QString& line : text.split('\n'))
            widths[column] = std::max(widths[column], static_cast<int>(std::min(line.size() * 9 / 8 + margin, widest)));
    };
    // visitCells() passes over empty headings, so this pass makes sure that their columns get an
    // entry too, at least the margin of 3. Filled headings are measured twice, which changes
    // nothing.
    for (int column = 0; column < sheet.headings.size(); ++column)
        fit(column, sheet.headings[column]);
    visitCells(sheet, {[&](int, int column, const QString& text) { fit(column, text); },
                       [&](int, int column, double value) { fit(column, QString::number(value, 'f', sheet.places)); }});
    return widths;
}

QString numberFormat(const Sheet& sheet)
{
    // No decimals gives "0" without a point; three give "0.000".
    return sheet.places == 0 ? "0" : "0." + QString(sheet.places, '0');
}

Failure tooLargeForFormat(const QString& path)
{
    return Failure(QString("Unable to write %1\n\nThere is more than this kind of spreadsheet can hold.").arg(path));
}

} // namespace borvantis::office
