#pragma once

// The sheet that a report hands to the user in the spreadsheet program: a heading block in rows 1 to 7, with the
// title in A3 and the "As at: " line in A4, and the report's cells from row 8. It is built cell by cell, and written
// once, whole, when it is done:
//
//     TitledSheet sheet("Current 'Red Cards'", "As at: " + dToL(today));
//     sheet.text(6, 1, "Supplier", boxed);
//     sheet.number(8, 3, contract.finValue, boxed + money);
//     sheet.fitColumns(1, 7);
//     sheet.write(path);
//
// Rows and columns count from 1, as the spreadsheet program shows them: row 3, column 8 is H3. Every cell is Arial
// 8 unless its look says otherwise; a look laid on a cell later adds to what it had, and wins where they differ.

#include "platform/values/date.h"
#include "platform/values/decimal.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace borvantis::office {

/// The colours of the spreadsheet program's standard palette that reports use, for fills and edges.
enum class Colour {
    black,
    red,         ///< 255, 0, 0: the edge that marks today
    blue,        ///< 0, 0, 255: a bar from today on
    turquoise,   ///< 0, 255, 255: a bar before today
    lightYellow, ///< 255, 255, 153: today
    rose,        ///< 255, 153, 204: Saturdays and Sundays
};

enum class Line { none, thin, hair };

struct Edge {
    Line line = Line::thin;
    Colour colour = Colour::black;
};

enum class Align {
    general, ///< the spreadsheet's own: figures to the right, text to the left
    left,
    centre,
    right,
};

/// How a cell looks. What is left unset is taken from the looks laid on it before, or from the whole sheet.
struct Look {
    std::optional<bool> bold;
    std::optional<int> points;
    std::optional<Align> align;
    std::optional<bool> top; ///< the contents stand at the top of the cell, not at the foot
    std::optional<bool> wrap;
    std::optional<QString> numberFormat; ///< "£#,##0.00", "dd mmmm yyyy"
    std::optional<Colour> fill;
    std::optional<Edge> left, upper, right, lower;

    /// The first wins where both set a point.
    Look operator+(const Look& other) const;
};

/// A thin black edge on all four sides.
extern const Look boxed;
/// Money: "£#,##0.00".
extern const Look money;

/// A block of cells, from its upper left to its lower right cell.
struct Range {
    int row, column;
    int lastRow, lastColumn;

    static Range cell(int row, int column) { return {row, column, row, column}; }
};

/// "A" for column 1, "H" for 8, "GZ" for 208.
QString columnName(int column);

class TitledSheet {
public:
    /// The rows of the heading block, which are printed at the top of every page.
    static constexpr int headingRows = 7;
    /// The first row of the report's own cells.
    static constexpr int firstRow = headingRows + 1;

    struct SetUp {
        /// How every cell of the sheet stands, before a look says otherwise: at the top, or centred across.
        Look whole = {.align = Align::general, .top = true};
        /// The title's, written in A3, where it runs on to the right unless this says otherwise.
        Look title = {.bold = true, .points = 12, .align = Align::general};
    };

    /// Neither line widens column A, however long: they are placed after the columns are fitted.
    TitledSheet(QString title, QString asAt);
    TitledSheet(QString title, QString asAt, SetUp setUp);

    /// Always a text: a name beginning with "=" never becomes a formula. An empty text writes an empty cell, which
    /// still takes its look.
    void text(int row, int column, const QString& text, const Look& look = {});
    void number(int row, int column, Decimal value, const Look& look = {});
    void number(int row, int column, int value, const Look& look = {});
    /// A date the spreadsheet can reckon with, shown by the look's number format or as "dd mmmm yyyy"; the empty
    /// date leaves the cell empty.
    void date(int row, int column, Date value, const Look& look = {});

    /// Lays a look on every cell of the range, written or not.
    void style(const Range& range, const Look& look);
    /// Lays a look on every cell of the range where the cell has none of its own: a grid under edges already drawn.
    void underlay(const Range& range, const Look& look);
    /// Edges only round the outside of the range.
    void outline(const Range& range, Edge edge = {});
    /// The upper left cell's value fills the whole; each cell keeps its own look.
    void merge(const Range& range);

    /// In characters, as the spreadsheet program counts them. Every column is 2 wide until it is given a width.
    void setWidth(int column, int lastColumn, double characters);
    /// Widens or narrows the columns to the longest line that each holds now: what is written later does not count.
    void fitColumns(int column, int lastColumn);
    /// In points. A row that is given none is as tall as its wrapped cells need, or one line.
    void setHeight(int row, double points);

    /// The .xlsx workbook of this one sheet, "Sheet1": printed landscape on A4, one page wide, centred across the
    /// page, without grid lines, the heading block repeated on every page. Throws Failure if the format cannot hold
    /// it.
    QByteArray workbook() const;
    /// Replaces the file whole or not at all. Throws Failure, naming the file, if it cannot be written.
    void write(const QString& path) const;

    // What was written, for the tests of the reports that build sheets.
    struct Value {
        std::variant<std::monostate, QString, double, Date> value;
        Look look;
    };
    const Value* at(int row, int column) const;
    int lastRow() const;

private:
    friend class SheetWriter;

    Value& cell(int row, int column);
    bool merged(int row, int column) const;

    QString title_;
    QString asAt_;
    SetUp setUp_;
    std::map<std::pair<int, int>, Value> cells_;
    std::vector<Range> merges_;
    std::map<int, double> widths_;
    std::map<int, double> heights_;
};

/// Where a sheet tells how far it has come, for a message line; it may be empty.
using SheetProgress = std::function<void(const QString&)>;

/// "Processing " and a group's code as stored, then " (p out of n)": p is half the rows that stand above the
/// group's first row `row` below the heading block, halves upward, and n the rows gathered. A sign of life as a
/// long sheet is written, not a count of the groups.
QString processingLine(const QString& code, int row, qsizetype gathered);

} // namespace borvantis::office
