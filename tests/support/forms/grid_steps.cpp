/*
 * Plays a user's mouse and keyboard steps in a grid and reads back what the grid shows. Every step
 * finds the grid afresh through grid(), turns a heading into a column index with columnOf() and,
 * unless it searches by text, takes the row from the page's current line. Actions go through
 * user_, while the readers take their texts from view().page(), which holds the rows on screen and
 * not the whole table. A position must be measured after its column has been revealed, since
 * scrolling moves the cells.
 */
#include "support/forms/grid_steps.h"

#include "platform/forms/form.h"
#include "platform/forms/grid_base.h"
#include "platform/forms/grid_view.h"

#include <QHeaderView>

namespace borvantis::test {

namespace {

// Both indexes count within the page on screen. at() throws on one that is out of range, and a
// negative one turns into a huge unsigned number and throws too.
const ShownCell& cellAt(const GridBase& grid, int line, int column)
{
    return grid.view().page().rows.at(static_cast<std::size_t>(line)).at(static_cast<std::size_t>(column));
}

} // namespace

void GridSteps::select(const QString& text, const QString& heading)
{
    const GridView& view = grid().view();
    // The whole text must agree, case included, with blanks at the ends ignored: "ACME" finds "
    // ACME " but not "ACME Ltd".
    const auto matches = [&](const std::vector<ShownCell>& cells) {
        if (!heading.isEmpty())
            return cells[static_cast<std::size_t>(columnOf(heading))].text.trimmed() == text.trimmed();
        return std::ranges::any_of(cells, [&](const ShownCell& cell) { return cell.text.trimmed() == text.trimmed(); });
    };
    // Scrolling, unlike the arrow keys, makes no other row current on the way.
    user_.perform([&] { view.onScrollTo(0); });
    while (std::ranges::none_of(view.page().rows, matches)) {
        // Tested only after the page has been searched, so the last page is looked through as well
        // before the step fails.
        if (view.page().bottomDepth >= 1)
            user_.fail("No row of the grid reads \"" + text + "\". It ends with:\n" + rows().join('\n'));
        user_.perform([&] { view.onScroll(view.capacity()); });
    }
    const auto line = static_cast<int>(std::ranges::find_if(view.page().rows, matches) - view.page().rows.begin());
    int column = 0;
    // Looks for a cell that cannot be edited, because a click in an editable one could change it,
    // as with a tick box. The last column is taken untested: if all of three columns are editable,
    // the click lands in column 2.
    while (column + 1 < std::ssize(view.page().columns) && cellAt(grid(), line, column).editable)
        ++column;
    user_.perform([&] { grid().view().revealColumn(column); });
    user_.clickAt(*view.viewport(), view.cellRect(line, column).center());
}

void GridSteps::click(const QString& heading)
{
    const QPoint place = reach(columnOf(heading));
    user_.clickAt(*grid().view().viewport(), place);
}

void GridSteps::doubleClick(const QString& heading)
{
    const QPoint place = reach(columnOf(heading));
    user_.doubleClickAt(*grid().view().viewport(), place);
}

void GridSteps::clickHeading(const QString& heading)
{
    // Does without reach(), which fails when no row is current; a heading can be clicked in an
    // empty grid too.
    const int column = columnOf(heading);
    user_.perform([&] { grid().view().revealColumn(column); });
    const QHeaderView& header = *grid().view().horizontalHeader();
    // The position allows for sideways scrolling: a section that starts at 120 and is 80 wide is
    // clicked at 160.
    const int across = header.sectionViewportPosition(column) + header.sectionSize(column) / 2;
    user_.clickAt(*header.viewport(), {across, header.height() / 2});
}

void GridSteps::type(const QString& heading, const QString& text)
{
    if (!isEditable(heading))
        user_.fail("The cell under \"" + heading + "\" cannot be edited");
    click(heading);
    user_.press(QKeyCombination(Qt::ControlModifier, Qt::Key_A));
    // Everything in the cell is selected by now, so typing replaces it. An empty text would type
    // nothing and leave the old value, hence Delete.
    text.isEmpty() ? user_.press(Qt::Key_Delete) : user_.typeText(text);
}

void GridSteps::edit(const QString& heading, const QString& text)
{
    type(heading, text);
    user_.press(Qt::Key_Tab);
}

void GridSteps::chooseOption(const QString& heading, const QString& option)
{
    const int column = columnOf(heading);
    // Called for its scrolling alone; the click goes to the option's own rectangle, not to the
    // middle of the cell.
    reach(column);
    const GridView& view = grid().view();
    const Cell& cell = cellAt(grid(), currentRow(), column).cell;
    // Options count from 1 here: the first gives 0 + 1 = 1, and a missing one gives -1 + 1 = 0.
    const auto number = static_cast<int>(cell.options.indexOf(option)) + 1;
    if (number == 0)
        user_.fail("The cell under \"" + heading + "\" has no option \"" + option + '"');
    user_.clickAt(*view.viewport(), optionRect(cell, number, view.cellRect(currentRow(), column), view).center());
}

QString GridSteps::cell(const QString& heading) const
{
    // An empty grid is dealt with first, because currentRow() would fail the test there.
    return grid().isEmpty() ? QString() : cellAt(grid(), currentRow(), columnOf(heading)).text.trimmed();
}

QColor GridSteps::colour(const QString& heading) const
{
    return cellAt(grid(), currentRow(), columnOf(heading)).background;
}

bool GridSteps::isEditable(const QString& heading) const
{
    return cellAt(grid(), currentRow(), columnOf(heading)).editable;
}

QStringList GridSteps::column(const QString& heading) const
{
    QStringList texts;
    for (const auto& cells : grid().view().page().rows)
        texts << cells[static_cast<std::size_t>(columnOf(heading))].text.trimmed();
    return texts;
}

QStringList GridSteps::rows() const
{
    QStringList lines;
    for (const auto& cells : grid().view().page().rows) {
        QStringList texts;
        for (const ShownCell& cell : cells)
            texts << cell.text.trimmed();
        lines << texts.join('|');
    }
    return lines;
}

QStringList GridSteps::headings() const
{
    QStringList texts;
    for (const ShownColumn& column : grid().view().page().columns)
        texts << column.heading;
    return texts;
}

QString GridSteps::sortHeading() const
{
    return grid().sortHeading();
}

GridBase& GridSteps::grid() const
{
    if (const Form* form = user_.form()) {
        for (Control* control : form->controls()) {
            auto* grid = dynamic_cast<GridBase*>(control);
            // The first match in the order of the form's controls wins, so a form with several
            // visible grids needs a name to reach a later one.
            if (grid && grid->view().isVisible() && (name_.isEmpty() || grid->name() == name_))
                return *grid;
        }
    }
    user_.fail("There is no grid " + name_);
}

int GridSteps::columnOf(const QString& heading) const
{
    // An empty heading means the first column and is not looked up. Where two columns share a
    // heading, the left one is found.
    const auto column = heading.isEmpty() ? 0 : static_cast<int>(headings().indexOf(heading));
    if (column < 0)
        user_.fail("The grid has no heading \"" + heading + "\", only " + headings().join(", "));
    return column;
}

int GridSteps::currentRow() const
{
    const int line = grid().view().page().currentLine;
    if (line < 0)
        user_.fail("The grid shows no current row");
    return line;
}

QPoint GridSteps::reach(int column)
{
    user_.perform([&] { grid().view().revealColumn(column); });
    // Measured after the scrolling and relative to the viewport, so the point holds only until the
    // grid scrolls again.
    return grid().view().cellRect(currentRow(), column).center();
}

} // namespace borvantis::test
