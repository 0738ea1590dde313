// What the user does in a grid: keys, clicks and editing in place.

#include "platform/forms/form.h"
#include "platform/forms/grid_base.h"
#include "platform/forms/grid_editor.h"
#include "platform/forms/grid_view.h"
#include "platform/forms/grid_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>

#include <algorithm>

namespace borvantis {

void GridBase::connectView()
{
    // The open cell is stored before the rows move under it. If the entry is refused, nothing
    // scrolls and only draw() runs.
    const auto scrolls = [this](const Handler& scroll) {
        guard([&] {
            if (closeEditor())
                scroll();
            draw();
        });
    };
    view_->onScroll = [this, scrolls](int rows) { scrolls([&] { window_->scroll(rows); }); };
    view_->onScrollTo = [this, scrolls](double depth) { scrolls([&] { window_->scrollTo(depth); }); };
    view_->onClick = [this](int line, int column, int option) { clicked(line, column, option); };
    view_->onDoubleClick = [this](int column) { doubleClicked(column); };
    view_->onMenu = [this](int line, int column, QPoint onScreen) { offerMenu(line, column, onScreen); };
    view_->onHeadingClick = [this](int column) {
        if (spec(column).sorted)
            userActs([&] { sortByColumn(column); });
    };
    // The window is fitted again only when the number of rows it can hold has changed, but the
    // editor must follow its cell at each change of geometry.
    view_->onGeometryChange = [this] {
        if (form() && window_->capacity() != view_->capacity())
            guard([this] { fitView(); });
        placeEditor();
    };
}

void GridBase::entered()
{
    openEditor();
}

bool GridBase::commit()
{
    return closeEditor();
}

bool GridBase::keyPressed(const QKeyEvent& key)
{
    if (key.modifiers() & Qt::AltModifier)
        return false;
    // The first to take the key ends the chain. Movement comes before the open field, so that Up
    // and Down leave a one-line entry, and searching comes last, when no cell has a use for the
    // key.
    return moveKey(key) || (editor_ && editor_->keyPressed(key)) || cellKey(key) || findKey(key);
}

void GridBase::findsAsTyped(const QString& heading)
{
    // The heading must match exactly, and of two alike the first is taken.
    const auto found = std::ranges::find(columns_, heading, &GridColumnSpec::heading);
    if (found == columns_.end())
        throw std::logic_error("The grid has no column " + heading.toStdString());
    findColumn_ = static_cast<int>(found - columns_.begin());
}

/// Where typing looks: the column given, or else the one that the rows are sorted by, or else the first of text.
int GridBase::typedColumn() const
{
    if (findColumn_ >= 0)
        return findColumn_;
    if (sortColumn_ >= 0)
        return sortColumn_;
    const auto text = std::ranges::find_if(columns_, [](const GridColumnSpec& column) {
        return column.blank.kind == Cell::Kind::text || column.blank.kind == Cell::Kind::memo;
    });
    return text == columns_.end() ? -1 : static_cast<int>(text - columns_.begin());
}

bool GridBase::findKey(const QKeyEvent& key)
{
    const QString text = key.text();
    const int searched = typedColumn();
    if (searched < 0 || text.isEmpty() || !text.front().isPrint() || (key.modifiers() & Qt::ControlModifier))
        return false;
    // What is typed in a cell that takes typing is its new value.
    if (const ShownCell* cell = currentCell(); editor_ || (cell && cell->editable))
        return false;
    // The second runs from the last key, not the first: "s" and then "m" soon after look for "SM",
    // but after a longer pause "m" starts a new search.
    const auto now = std::chrono::steady_clock::now();
    if (now - typedAt_ > std::chrono::seconds(1))
        typed_.clear();
    typedAt_ = now;
    typed_ += text;
    const GridColumnSpec& column = spec(searched);
    // Capitals of a code or a name stand in the order of their tag, so a sorted register is not read past them.
    const bool inOrder = searched == sortColumn_ && column.blank.kind == Cell::Kind::text &&
                         !(column.style & (rightAligned | rightJustified));
    const QString wanted = typed_.toUpper();
    userActs([&] {
        selectFirst([&](const GridRow& row) { return column.cellOf(row).text.trimmed().toUpper().startsWith(wanted); },
                    [&](const GridRow& row) {
                        // A number right-justified with blanks does not sort by its first figure.
                        const QString shown = inOrder ? column.cellOf(row).text : QString();
                        // This ends the search early. With "SM" typed, a row "Slater" gives "SL"
                        // and the search goes on, while "Snow" gives "SN", which is past "SM".
                        return inOrder && !shown.startsWith(' ') &&
                               shown.trimmed().toUpper().left(wanted.size()) > wanted;
                    });
    });
    // The key counts as used even if no row matched or the open entry was refused.
    return true;
}

/// The cell being edited is stored first, and may refuse. If the action brings another row, the row handler runs.
bool GridBase::userActs(const Handler& action)
{
    // Stays false when the open entry is refused, in which case the action has not run.
    bool done = false;
    act([&] {
        if (!closeEditor())
            return;
        // Taken after closeEditor(), since store() runs the row handler itself if storing brings
        // another row; taken earlier, that change would run it twice.
        const auto before = currentRow() ? std::optional(currentRow()->id) : std::nullopt;
        action();
        draw();
        if (before != (currentRow() ? std::optional(currentRow()->id) : std::nullopt))
            runRowHandler();
        // A handler may have moved the focus elsewhere, and opening a cell would pull it back.
        if (hasFocus())
            openEditor();
        done = true;
    });
    return done;
}

bool GridBase::goToCell(int line, int column)
{
    // Taken now: a leave handler that runs first may change what is on that line.
    const GridRow row = window_->rows().at(static_cast<std::size_t>(line));
    bool found = false;
    userActs([&] {
        column_ = column;
        // The row may be gone by now. Then the window is reloaded and the caller hears false, so
        // that clicked() does not toggle a cell of some other row.
        found = window_->select(row);
        if (!found)
            window_->reload();
    });
    return found;
}

void GridBase::clicked(int line, int column, int option)
{
    if (goToCell(line, column))
        guard([&] { toggle(option); });
}

void GridBase::doubleClicked(int column)
{
    const ShownCell* cell = currentCell();
    const QString& heading = spec(column).heading;
    // A handler of the column's own comes before chooseHandler_ and shuts it out, even on an
    // editable cell, where neither runs.
    if (const auto own = std::ranges::find(doubleClickUnder_, heading, &std::pair<QString, Handler>::first);
        own != doubleClickUnder_.end()) {
        if (cell && !cell->editable)
            userActs(own->second);
        return;
    }
    // With no headings listed, each column counts. With only "Name" listed, "Total" counts just
    // while a condition given for it in chooseWhen_ holds.
    const bool counts =
        chooseHeadings_.isEmpty() || chooseHeadings_.contains(heading) ||
        std::ranges::any_of(chooseWhen_, [&](const auto& under) { return under.first == heading && under.second(); });
    if (chooseHandler_ && cell && !cell->editable && counts)
        userActs(chooseHandler_);
}

void GridBase::offerMenu(int line, int column, QPoint onScreen)
{
    // The cell is opened even if it is read-only, because the menu is the field's own. A tick,
    // picture or option cell gets no editor, and so no menu.
    if (!goToCell(line, column) || !guard([this] { openEditor(true); }) || !editor_)
        return;
    QWidget* target = &editor_->typingWidget();
    if (const auto* memo = qobject_cast<QAbstractScrollArea*>(target))
        target = memo->viewport();
    QContextMenuEvent click(QContextMenuEvent::Mouse, target->mapFromGlobal(onScreen), onScreen);
    QApplication::sendEvent(target, &click);
    // A read-only cell was opened for the menu alone, so its editor goes once the event has been
    // handled.
    if (const ShownCell* cell = currentCell(); cell && !cell->editable)
        dropEditor();
}

bool GridBase::moveKey(const QKeyEvent& key)
{
    const bool control = key.modifiers() & Qt::ControlModifier;
    // An open memo needs Up and Down for its cursor, and any open field needs Home and End. With
    // Ctrl, these keys move through the rows instead.
    const bool inMemo = editor_ && editor_->typed().kind == Cell::Kind::memo && !control;
    const bool inLine = editor_ && !control;
    // True even if the entry was refused, so that the key does not go on to the field or the
    // search.
    const auto moves = [this](const Handler& move) { return userActs(move), true; };
    const auto byRows = [&](int rows) { return moves([&] { window_->move(rows); }); };
    const auto across = [&](int step) {
        return moves([&] {
            column_ = std::clamp(column_ + step, 0, columnCount() - 1);
            view_->revealColumn(column_);
        });
    };
    // One row less than the window holds, 9 for 10, but at least 1, so that the key still moves in
    // a window of one row.
    const int page = std::max(window_->capacity() - 1, 1);
    switch (key.key()) {
    case Qt::Key_Up: return !inMemo && byRows(-1);
    case Qt::Key_Down: return !inMemo && byRows(1);
    case Qt::Key_PageUp: return byRows(-page);
    case Qt::Key_PageDown: return byRows(page);
    case Qt::Key_Home: return !inLine && moves([this] { window_->first(); });
    case Qt::Key_End: return !inLine && moves([this] { window_->last(); });
    case Qt::Key_Left: return !editor_ && across(-1);
    case Qt::Key_Right: return !editor_ && across(1);
    default: return false;
    }
}

bool GridBase::cellKey(const QKeyEvent& key)
{
    const ShownCell* cell = currentCell();
    if (!cell)
        return false;
    switch (key.key()) {
    case Qt::Key_Tab: return stepToEditable(key.modifiers() & Qt::ShiftModifier ? -1 : 1);
    case Qt::Key_Backtab: return stepToEditable(-1);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // In an open cell, Enter goes on to the next editable one instead of choosing the row.
        if (chooseHandler_ && !editor_)
            return userActs(chooseHandler_), true;
        return stepToEditable(1);
    case Qt::Key_Space:
        if (!editor_ && !CellEditor::suits(cell->cell)) {
            // Goes round the options: of three, 0 gives 1, 2 gives 3, and 3 gives 1 again. The
            // maximum keeps a tick, which has no options, from dividing by zero; toggle() ignores
            // the number for it.
            const int following = cell->cell.chosen % std::max(static_cast<int>(cell->cell.options.size()), 1) + 1;
            return guard([&] { toggle(following); }), true;
        }
        [[fallthrough]];
    default:
        // After scrolling or a button, the cell is current but no longer open.
        if (editor_ || key.text().isEmpty() || !key.text().front().isPrint() || !cell->editable)
            return false;
        // The key that opens the cell is also its first character, so a copy is sent on to the new
        // field.
        if (guard([this] { openEditor(); }) && editor_) {
            QKeyEvent again(key.type(), key.key(), key.modifiers(), key.text());
            QApplication::sendEvent(&editor_->typingWidget(), &again);
        }
        return true;
    }
}

/// Tab and Enter go through the row's editable cells, and then on through the form.
bool GridBase::stepToEditable(int step)
{
    // Needs a current line, which cellKey() has made sure of through currentCell().
    const auto& cells = view_->page().rows.at(static_cast<std::size_t>(window_->currentLine()));
    int column = column_ + step;
    while (column >= 0 && column < columnCount() && !cells[static_cast<std::size_t>(column)].editable)
        column += step;
    // False lets the form have the key. With columns 0 and 3 editable, Tab goes from 0 to 3, and
    // from 3 out of the grid.
    if (column < 0 || column >= columnCount())
        return false;
    userActs([&] {
        column_ = column;
        view_->revealColumn(column);
    });
    return true;
}

const ShownCell* GridBase::currentCell() const
{
    const ShownPage& page = view_->page();
    // Null without a current row or without columns, so callers test the result first.
    if (page.currentLine < 0 || page.columns.empty())
        return nullptr;
    return &page.rows.at(static_cast<std::size_t>(page.currentLine)).at(static_cast<std::size_t>(column_));
}

void GridBase::openEditor(bool evenToRead)
{
    const ShownCell* cell = currentCell();
    if (editor_ || !cell || !CellEditor::suits(cell->cell) || !(cell->editable || evenToRead))
        return;
    editor_ = new CellEditor(*this, *view_->viewport(), *currentRow(), spec(column_), cell->cell, cell->editable);
    editor_->onDoubleClick = [this] {
        if (otherLines_ > 0)
            guard([this] { setRowLines(otherLines_, lines_); });
    };
    // Placed before enter() shows it, so that the field does not appear at another spot first.
    placeEditor();
    editor_->enter();
    // From here on, focus given to the view goes to the field, until dropEditor() takes the proxy
    // away.
    view_->setFocusProxy(&editor_->typingWidget());
}

void GridBase::placeEditor()
{
    if (editor_)
        editor_->widget().setGeometry(view_->cellRect(view_->page().currentLine, column_));
}

void GridBase::dropEditor()
{
    if (!editor_)
        return;
    // Asked before the field is hidden, which would take its focus away. The view gets the focus
    // only if the field had it, so closing a cell does not take it from a control that the user
    // has gone to.
    const bool hadFocus = view_->window()->focusWidget() == &editor_->typingWidget();
    // With the proxy still set, setFocus() below would lead back to the field.
    view_->setFocusProxy(nullptr);
    if (hadFocus)
        view_->setFocus();
    // editor_ is null before retire() runs, so anything called from there finds no open cell.
    std::exchange(editor_, nullptr)->retire();
}

/// False if the entry was refused, in which case the cell stays open with what was typed.
bool GridBase::closeEditor()
{
    // While a store handler runs, the editor is still open. Without the test of storing_, an
    // action of that handler would store the same entry again.
    if (!editor_ || storing_)
        return true;
    // commit() comes first, because it completes the typed value that isChanged() compares. An
    // unchanged entry closes without calling the handler.
    if (!editor_->commit() || (editor_->isChanged() && !store(editor_->row(), Cell(editor_->typed()))))
        return false;
    dropEditor();
    return true;
}

/// Turns the current tick over, or chooses this option.
void GridBase::toggle(int option)
{
    const ShownCell* shown = currentCell();
    if (!shown || !shown->editable)
        return;
    // A changed copy goes to store(), so if the handler refuses, the page still holds the old tick
    // or option.
    Cell cell = shown->cell;
    if (cell.kind == Cell::Kind::tick)
        cell.ticked = !cell.ticked;
    else if (cell.kind == Cell::Kind::options && option > 0 && option != cell.chosen)
        cell.chosen = option;
    else
        return;
    store(*currentRow(), cell);
}

/// The row is a copy, since the handler may show other rows.
bool GridBase::store(GridRow row, const Cell& cell) // NOLINT(performance-unnecessary-value-param)
{
    // Put back however the function is left, also when the handler throws.
    const QScopedValueRollback storing(storing_, true);
    // A refusal leaves the rows and the page as they are, which keeps the open cell and its text.
    if (!spec(column_).store(row, cell))
        return false;
    forgetDrawn();
    window_->reload();
    draw();
    // Reloading may leave another row current, or none, if the change moved this one away; the ids
    // tell.
    if (!currentRow() || currentRow()->id != row.id)
        runRowHandler();
    return true;
}

} // namespace borvantis
