/*
 * Builds a report sheet in memory and turns it into an .xlsx workbook through libxlsxwriter.
 * Values and looks gather in a map ordered by row, then column, while merges, widths and heights
 * are kept beside it; nothing reaches the library until workbook() runs SheetWriter over them. The
 * library writes to a temporary file, whose bytes are read back and returned, or put in place by
 * write(). Positions count from 1 up to the calls into the library, which counts from 0. Column
 * fitting looks at the cells and merges present at that moment, so it belongs after both.
 */
#include "platform/office/titled_sheet.h"

#include "platform/office/sheet_cells.h"
#include "platform/os/paths.h"
#include "platform/values/failure.h"

#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <cmath>

namespace borvantis::office {

// These set different points, so `boxed + money` keeps both in full.
const Look boxed{.left = Edge{}, .upper = Edge{}, .right = Edge{}, .lower = Edge{}};
const Look money{.numberFormat = QStringLiteral("£#,##0.00")};

namespace {

// Serves as the floor when fitting, as the width of columns given none and as the width assumed
// when counting wrapped lines; the three must agree or row heights come out wrong.
constexpr double defaultWidth = 2;
// The most characters that an Excel cell holds.
constexpr qsizetype longestText = 32'767;
/// The room that a character of Arial 8 takes, in the widths of the spreadsheet's own characters.
constexpr double characterWidth = 0.78;
/// The height of a line of text, in points for each point of its size.
constexpr double lineSpacing = 1.25;

// A point set to false or to a default still counts as set, so a look can switch off what a later
// operand would switch on.
template <class Value>
void fillIn(std::optional<Value>& point, const std::optional<Value>& other)
{
    if (!point)
        point = other;
}

lxw_color_t rgbOf(Colour colour)
{
    switch (colour) {
    case Colour::black: return 0x000000;
    case Colour::red: return 0xFF0000;
    case Colour::blue: return 0x0000FF;
    case Colour::turquoise: return 0x00FFFF;
    case Colour::lightYellow: return 0xFFFF99;
    case Colour::rose: return 0xFF99CC;
    }
    return 0x000000;
}

// An unset edge and one with Line::none both draw nothing, but they differ when looks are added:
// the second counts as set and keeps another look's edge out.
uint8_t lineOf(const std::optional<Edge>& edge)
{
    if (!edge)
        return LXW_BORDER_NONE;
    switch (edge->line) {
    case Line::none: return LXW_BORDER_NONE;
    case Line::thin: return LXW_BORDER_THIN;
    case Line::hair: return LXW_BORDER_HAIR;
    }
    return LXW_BORDER_NONE;
}

// Identifies a format for SheetWriter's cache. Defaults are filled in, so an unset size and 8
// points share one format. A point that format() reads must appear here as well, or two different
// looks would be given the same format.
QString keyOf(const Look& look)
{
    const auto edge = [](const std::optional<Edge>& e) {
        return e ? QString("%1/%2").arg(static_cast<int>(e->line)).arg(static_cast<int>(e->colour)) : QString("-");
    };
    return QStringList{QString::number(look.bold.value_or(false)),
                       QString::number(look.points.value_or(8)),
                       QString::number(static_cast<int>(look.align.value_or(Align::general))),
                       QString::number(look.top.value_or(false)),
                       QString::number(look.wrap.value_or(false)),
                       look.numberFormat.value_or(""),
                       look.fill ? QString::number(static_cast<int>(*look.fill)) : "-",
                       edge(look.left),
                       edge(look.upper),
                       edge(look.right),
                       edge(look.lower)}
        .join('|');
}

/// The longest line that the cell shows, in characters.
double widthOf(const TitledSheet::Value& cell)
{
    // What the cell will roughly show, not what it stores: a number with any number format is
    // measured as pounds with two decimals, and a date as a sample of 17 characters, which at 8
    // points gives 17 * 0.78 + 1 = 14.26, rounded up to 15.
    QString shown;
    if (const auto* text = std::get_if<QString>(&cell.value))
        shown = *text;
    else if (const auto* number = std::get_if<double>(&cell.value))
        shown = cell.look.numberFormat ? QString("£%L1").arg(*number, 0, 'f', 2) : QString::number(*number);
    else if (std::holds_alternative<Date>(cell.value))
        shown = "30 September 2026";
    qsizetype longest = 0;
    for (const QString& line : shown.split('\n'))
        longest = std::max(longest, line.size());
    // Relative to plain 8 points: bold 12 points gives 1.5 * 1.1 = 1.65, so ten characters need 10
    // * 0.78 * 1.65 + 1 = 13.87, rounded up to 14.
    const double scale = cell.look.points.value_or(8) / 8.0 * (cell.look.bold.value_or(false) ? 1.1 : 1.0);
    // An empty cell asks for no room, not even the extra 1, and leaves the column to
    // fitColumns()'s minimum.
    return longest == 0 ? 0 : std::ceil(longest * characterWidth * scale + 1);
}

/// The lines that a wrapped cell needs at the column's width: each of its own lines, and each again where it runs
/// past the edge. A cell that does not wrap shows one line, however many it holds.
int linesOf(const TitledSheet::Value& cell, double columnWidth)
{
    const auto* text = std::get_if<QString>(&cell.value);
    if (!text || text->isEmpty() || !cell.look.wrap.value_or(false))
        return 1;
    // The same measure as in widthOf(); the two must change together, or a column fitted to a line
    // would be reckoned too narrow for it.
    const double scale = cell.look.points.value_or(8) / 8.0 * (cell.look.bold.value_or(false) ? 1.1 : 1.0);
    int lines = 0;
    // At a width of 20, a line of 40 characters needs (40 * 0.78 + 1) / 20 = 1.61, so 2 lines. An
    // empty line between others still takes one.
    for (const QString& line : text->split('\n'))
        lines += std::max(1, static_cast<int>(std::ceil((line.size() * characterWidth * scale + 1) / columnWidth)));
    return lines;
}

} // namespace

QString columnName(int column)
{
    // The letters have no zero, hence the 1 taken off before each division: 28 gives "B" from 27 %
    // 26 = 1, then 27 / 26 = 1 gives "A", so "AB". A column below 1 gives an empty name.
    QString name;
    for (; column > 0; column = (column - 1) / 26)
        name.prepend(QChar('A' + (column - 1) % 26));
    return name;
}

Look Look::operator+(const Look& other) const
{
    // An edge is taken over as a unit, line and colour together. A point added to Look needs its
    // own line here, or it is lost from the right-hand look.
    Look sum = *this;
    fillIn(sum.bold, other.bold);
    fillIn(sum.points, other.points);
    fillIn(sum.align, other.align);
    fillIn(sum.top, other.top);
    fillIn(sum.wrap, other.wrap);
    fillIn(sum.numberFormat, other.numberFormat);
    fillIn(sum.fill, other.fill);
    fillIn(sum.left, other.left);
    fillIn(sum.upper, other.upper);
    fillIn(sum.right, other.right);
    fillIn(sum.lower, other.lower);
    return sum;
}

TitledSheet::TitledSheet(QString title, QString asAt) : TitledSheet(std::move(title), std::move(asAt), SetUp{}) {}

TitledSheet::TitledSheet(QString title, QString asAt, SetUp setUp)
    : title_(std::move(title)), asAt_(std::move(asAt)), setUp_(std::move(setUp))
{}

// Makes the cell if it is not there yet, so merely styling a place adds it to what is written and
// to lastRow(). The limits are the format's own, and LXW_ROW_MAX itself is the last row allowed.
// The reference stays good as further cells are made, since a map does not move its entries.
TitledSheet::Value& TitledSheet::cell(int row, int column)
{
    if (row < 1 || column < 1 || row > LXW_ROW_MAX || column > LXW_COL_MAX)
        throw std::out_of_range("no such cell on a sheet");
    return cells_[{row, column}];
}

void TitledSheet::text(int row, int column, const QString& text, const Look& look)
{
    Value& place = cell(row, column);
    // Line ends are reduced to "\n" first, so that the cut at the longest length counts characters
    // that are kept.
    place.value = QString(text).replace("\r\n", "\n").left(longestText);
    // Writing again replaces the value but only adds to the look; the new look stands on the left
    // because the left side wins.
    place.look = look + place.look;
}

void TitledSheet::number(int row, int column, Decimal value, const Look& look)
{
    Value& place = cell(row, column);
    place.value = value.toText().toDouble();
    place.look = look + place.look;
}

void TitledSheet::number(int row, int column, int value, const Look& look)
{
    number(row, column, Decimal(value), look);
}

void TitledSheet::date(int row, int column, Date value, const Look& look)
{
    Value& place = cell(row, column);
    // The empty date also clears a value written here earlier, while the look is still laid on.
    if (value.isEmpty())
        place.value = std::monostate{};
    else
        place.value = value;
    place.look = look + place.look;
}

void TitledSheet::style(const Range& range, const Look& look)
{
    // Both ends are included; a range whose last row or column lies before its first touches
    // nothing.
    for (int row = range.row; row <= range.lastRow; ++row) {
        for (int column = range.column; column <= range.lastColumn; ++column) {
            Value& place = cell(row, column);
            place.look = look + place.look;
        }
    }
}

void TitledSheet::underlay(const Range& range, const Look& look)
{
    for (int row = range.row; row <= range.lastRow; ++row) {
        for (int column = range.column; column <= range.lastColumn; ++column) {
            Value& place = cell(row, column);
            // The reverse order of style(): what the cell already has wins, and the new look fills
            // only the gaps.
            place.look = place.look + look;
        }
    }
}

void TitledSheet::outline(const Range& range, Edge edge)
{
    // Corners lie in two of the four strips and get both edges; a range of one cell gets all four.
    // Only the side named in each strip is replaced, so other edges and the fill stay.
    style({range.row, range.column, range.row, range.lastColumn}, {.upper = edge});
    style({range.lastRow, range.column, range.lastRow, range.lastColumn}, {.lower = edge});
    style({range.row, range.column, range.lastRow, range.column}, {.left = edge});
    style({range.row, range.lastColumn, range.lastRow, range.lastColumn}, {.right = edge});
}

void TitledSheet::merge(const Range& range)
{
    // Called for their check of the limits: with both corners on the sheet, the whole range is.
    // They also create the two corner cells.
    cell(range.row, range.column);
    cell(range.lastRow, range.lastColumn);
    merges_.push_back(range);
}

void TitledSheet::setWidth(int column, int lastColumn, double characters)
{
    for (int place = column; place <= lastColumn; ++place)
        widths_[place] = characters;
}

void TitledSheet::fitColumns(int column, int lastColumn)
{
    // Merged cells are left out, as their text spreads over the whole range and would blow up one
    // column. A merge made after fitting therefore comes too late to be left out.
    std::map<int, double> widest;
    for (const auto& [at, value] : cells_) {
        const auto [row, place] = at;
        if (place >= column && place <= lastColumn && !merged(row, place))
            widest[place] = std::max(widest[place], widthOf(value));
    }
    // Columns without cells are given a width as well: the lookup yields 0 and the minimum of 2
    // applies. An earlier setWidth() in this span is replaced.
    for (int place = column; place <= lastColumn; ++place)
        widths_[place] = std::max(widest[place], defaultWidth);
}

bool TitledSheet::merged(int row, int column) const
{
    return std::ranges::any_of(merges_, [&](const Range& r) {
        return row >= r.row && row <= r.lastRow && column >= r.column && column <= r.lastColumn;
    });
}

void TitledSheet::setHeight(int row, double points)
{
    heights_[row] = points;
}

const TitledSheet::Value* TitledSheet::at(int row, int column) const
{
    const auto found = cells_.find({row, column});
    return found == cells_.end() ? nullptr : &found->second;
}

int TitledSheet::lastRow() const
{
    // The map orders by row first, so its last key holds the greatest row, counting cells that
    // have only a look.
    return cells_.empty() ? 0 : cells_.rbegin()->first.first;
}

/// One pass over a finished sheet into a workbook, keeping the first error of the library.
class SheetWriter {
public:
    // Owns neither argument: the worksheet and the formats made here belong to the workbook and go
    // when workbook_close() frees it.
    SheetWriter(const TitledSheet& sheet, lxw_workbook* workbook)
        : sheet_(sheet), workbook_(workbook), worksheet_(workbook_add_worksheet(workbook, "Sheet1"))
    {}

    lxw_error write()
    {
        columns();
        for (const auto& [row, points] : heights())
            note(worksheet_set_row(worksheet_, row - 1, points, nullptr));
        // Merging writes an empty text and blanks over its range, so it must come before the
        // cells, which then put their own values and looks back.
        for (const Range& range : sheet_.merges_)
            note(worksheet_merge_range(worksheet_, range.row - 1, range.column - 1, range.lastRow - 1,
                                       range.lastColumn - 1, "", format(Look{})));
        for (const auto& [at, value] : sheet_.cells_)
            cell(at.first, at.second, value);
        // The title and its date come last, so that nothing written or fitted before them is disturbed.
        cell(3, 1, {sheet_.title_, sheet_.setUp_.title + Look{.align = Align::general}});
        // Alignment is set outright for both lines so that a sheet centred as a whole does not
        // centre them. The title's own alignment, if set, still wins; this line's is always
        // general.
        cell(4, 1, {sheet_.asAt_, {.align = Align::general}});
        pageSetUp();
        return error_;
    }

private:
    // Later calls still run after an error, but only the first is reported.
    void note(lxw_error result) { error_ = error_ == LXW_NO_ERROR ? result : error_; }

    /// The heights given, and a height for each row that a wrapped cell makes taller than one line: not every
    /// spreadsheet program fits a row to its cells as it opens the file, and a description cut off at its first line
    /// reads as the whole of it.
    std::map<int, double> heights() const
    {
        std::map<int, double> heights = sheet_.heights_;
        std::map<int, double> needed;
        for (const auto& [at, value] : sheet_.cells_) {
            const auto [row, column] = at;
            // A given height stands even if text is cut off. A merged cell has more room than its
            // first column shows, so its lines cannot be counted from one width.
            if (sheet_.heights_.contains(row) || sheet_.merged(row, column))
                continue;
            const auto width = sheet_.widths_.find(column);
            const int lines = linesOf(value, width == sheet_.widths_.end() ? defaultWidth : width->second);
            // The neediest cell decides the row: three lines of 8 points take 3 * 8 * 1.25 + 2 =
            // 32 points. Rows of one line are left to the spreadsheet program.
            if (lines > 1)
                needed[row] = std::max(needed[row], lines * value.look.points.value_or(8) * lineSpacing + 2);
        }
        heights.merge(needed);
        return heights;
    }

    lxw_format* format(const Look& own)
    {
        // The sheet's look comes last and fills only what the cell left unset.
        const Look look = own + sheet_.setUp_.whole;
        // A reference into the cache, so the assignment below also stores the new format. Cells
        // that look alike then share one format instead of adding one each to the workbook.
        lxw_format*& made = formats_[keyOf(look)];
        if (made)
            return made;
        made = workbook_add_format(workbook_);
        format_set_font_name(made, "Arial");
        format_set_font_size(made, look.points.value_or(8));
        if (look.bold.value_or(false))
            format_set_bold(made);
        switch (look.align.value_or(Align::general)) {
        case Align::general: break;
        case Align::left: format_set_align(made, LXW_ALIGN_LEFT); break;
        case Align::centre: format_set_align(made, LXW_ALIGN_CENTER); break;
        case Align::right: format_set_align(made, LXW_ALIGN_RIGHT); break;
        }
        if (look.top.value_or(false))
            format_set_align(made, LXW_ALIGN_VERTICAL_TOP);
        if (look.wrap.value_or(false))
            format_set_text_wrap(made);
        if (look.numberFormat)
            format_set_num_format(made, look.numberFormat->toUtf8());
        if (look.fill) {
            format_set_pattern(made, LXW_PATTERN_SOLID);
            format_set_bg_color(made, rgbOf(*look.fill));
        }
        // A colour is set only where a line is drawn. The test also guards the dereference of `e`,
        // since an unset edge counts as no line.
        const auto edge = [&](const std::optional<Edge>& e, auto setLine, auto setColour) {
            if (lineOf(e) != LXW_BORDER_NONE) {
                setLine(made, lineOf(e));
                setColour(made, rgbOf(e->colour));
            }
        };
        edge(look.left, format_set_left, format_set_left_color);
        edge(look.upper, format_set_top, format_set_top_color);
        edge(look.right, format_set_right, format_set_right_color);
        edge(look.lower, format_set_bottom, format_set_bottom_color);
        return made;
    }

    void cell(int row, int column, const TitledSheet::Value& value)
    {
        const auto r = static_cast<lxw_row_t>(row - 1);
        const auto c = static_cast<lxw_col_t>(column - 1);
        // An empty text falls through to the last branch and becomes a blank cell, which keeps its
        // fill and edges.
        if (const auto* text = std::get_if<QString>(&value.value); text && !text->isEmpty()) {
            note(worksheet_write_string(worksheet_, r, c, text->toUtf8(), format(value.look)));
        } else if (const auto* number = std::get_if<double>(&value.value)) {
            note(worksheet_write_number(worksheet_, r, c, *number, format(value.look)));
        } else if (const auto* date = std::get_if<Date>(&value.value)) {
            lxw_datetime day{
                date->year(), static_cast<uint8_t>(date->month()), static_cast<uint8_t>(date->day()), 0, 0, 0};
            // Without a date format the cell would show a bare day count. The default is added on
            // the right, so the cell's own number format wins, but it comes ahead of the whole
            // sheet's.
            note(worksheet_write_datetime(worksheet_, r, c, &day,
                                          format(value.look + Look{.numberFormat = "dd mmmm yyyy"})));
        } else {
            note(worksheet_write_blank(worksheet_, r, c, format(value.look)));
        }
    }

    /// Each column once, so that the spreadsheet program finds no two settings for one column.
    void columns()
    {
        // Given to the columns too, so that places no cell was made for also take the sheet's
        // look.
        lxw_format* whole = format(Look{});
        int next = 1;
        // Fills the gap up to a column with the default width. With widths for 3 and 5, the calls
        // cover 1 to 2, 3, 4, 5 and then 6 to the last; this relies on widths_ being in ascending
        // order.
        const auto rest = [&](int until) {
            if (until >= next)
                note(worksheet_set_column(worksheet_, next - 1, until - 1, defaultWidth, whole));
        };
        for (const auto& [column, width] : sheet_.widths_) {
            rest(column - 1);
            note(worksheet_set_column(worksheet_, column - 1, column - 1, width, whole));
            next = column + 1;
        }
        rest(LXW_COL_MAX);
    }

    void pageSetUp()
    {
        worksheet_set_landscape(worksheet_);
        // Counted from 0 with both ends included: rows 0 to 6 are the seven heading rows.
        note(worksheet_repeat_rows(worksheet_, 0, TitledSheet::headingRows - 1));
        // One page across; 0 lets the length run to as many pages as it needs.
        worksheet_fit_to_pages(worksheet_, 1, 0);
        worksheet_center_horizontally(worksheet_);
        worksheet_gridlines(worksheet_,
                            LXW_SHOW_SCREEN_GRIDLINES); // on the screen only, as the program shows every sheet
        worksheet_set_paper(worksheet_, 9);             // A4
    }

    const TitledSheet& sheet_;
    lxw_workbook* workbook_;
    lxw_worksheet* worksheet_;
    std::map<QString, lxw_format*> formats_;
    lxw_error error_ = LXW_NO_ERROR;
};

QByteArray TitledSheet::workbook() const
{
    // The folder and the draft in it are removed on leaving, by return or by exception, so the
    // bytes must be read before then.
    const QTemporaryDir folder;
    const QString draft = folder.filePath("draft.xlsx");
    lxw_workbook* workbook = folder.isValid() ? workbook_new(draft.toLocal8Bit()) : nullptr;
    if (!workbook)
        throw Failure("Unable to write the spreadsheet");
    const lxw_error filling = SheetWriter(*this, workbook).write();
    // Closing writes the file and frees the workbook, so it runs even when filling failed; both
    // results are looked at only afterwards, the filling error first.
    const lxw_error closing = workbook_close(workbook);
    if (filling != LXW_NO_ERROR)
        throw tooLargeForFormat(title_);
    if (closing != LXW_NO_ERROR)
        throw Failure(QString("Unable to write the spreadsheet\n\n%1").arg(lxw_strerror(closing)));
    return os::readFile(draft);
}

void TitledSheet::write(const QString& path) const
{
    // The workbook is complete in memory before the file is touched, so a failure while building
    // it leaves the old file as it was.
    os::replaceFile(path, workbook());
}

QString processingLine(const QString& code, int row, qsizetype gathered)
{
    // The row itself is counted: row 8 gives 1 and shows 1, row 12 gives 5 and shows (5 + 1) / 2 =
    // 3.
    const int above = row - (TitledSheet::firstRow - 1);
    return "Processing " + code + " (" + QString::number((above + 1) / 2) + " out of " + QString::number(gathered) +
           ")";
}

} // namespace borvantis::office
