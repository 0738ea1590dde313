// What a grid shows. What the user does in it is in grid_input.cpp.

#include "platform/forms/grid_base.h"

#include "platform/forms/form.h"
#include "platform/forms/grid_editor.h"
#include "platform/forms/grid_view.h"
#include "platform/forms/grid_window.h"
#include "platform/forms/theme.h"
#include "platform/store/rows.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <QTimer>

namespace borvantis {

namespace {

// Yields to a fill that the cell itself carries, but goes before the colour of the row.
constexpr QColor editableCyan{128, 255, 255};
// Counted in characters. A text column without a width of its own stops here, and a memo column
// always takes this much.
constexpr int widestText = 30;

/// Calls a handler as a window comes on the screen.
class ShowWatcher : public QObject {
public:
    // The watcher is a child of `owner`, so it goes when the owner goes, and Qt then drops the
    // filter from the window. That keeps the two handlers from being called after the owner's end.
    ShowWatcher(QWidget& window, QObject& owner, Handler shown, Handler hidden)
        : QObject(&owner), shown_(std::move(shown)), hidden_(std::move(hidden))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // Spontaneous events come from the window system, as when a minimised window is restored.
        // Only a show or hide made by the program counts.
        if (event->type() == QEvent::Show && !event->spontaneous())
            shown_();
        else if (event->type() == QEvent::Hide && !event->spontaneous())
            hidden_();
        return false;
    }

private:
    Handler shown_;
    Handler hidden_;
};

// A width set on the column wins over everything else. Otherwise it follows from the kind of the
// blank cell: a text of width 8 gets 9 characters, one of width 40 is cut to 30, and one of width
// 0 gets 10.
int charactersFor(const GridColumnSpec& column)
{
    const Cell& blank = column.blank;
    if (column.characters > 0)
        return column.characters;
    switch (blank.kind) {
    case Cell::Kind::number: return column.picture.empty() ? blank.width : static_cast<int>(column.picture.size());
    case Cell::Kind::date: return column.store ? 14 : 10;
    case Cell::Kind::tick: return 3;
    case Cell::Kind::memo: return widestText;
    // Short codes are in capitals, which are wider than figures.
    default: return blank.width == 0 ? 10 : std::min(blank.width + 1, widestText);
    }
}

QString textOf(const Cell& cell, const GridColumnSpec& column, DateOrder order)
{
    switch (cell.kind) {
    case Cell::Kind::number:
        // A zero is blanked before the picture is applied, so this style holds for columns with a
        // picture too.
        if ((column.style & blankZero) && cell.number.isZero())
            return {};
        if (!column.picture.empty())
            return cell.number.toPicture(column.picture).trimmed();
        return cell.places > 0 ? cell.number.toGrouped(cell.places) : cell.number.toText(0);
    case Cell::Kind::date: return cell.date.toText(order);
    case Cell::Kind::tick: return cell.ticked ? "true" : "false";
    case Cell::Kind::picture: return cell.icon;
    // `chosen` counts from 1, so 1 shows the first option. With 0 the index is -1, for which
    // value() gives an empty text and not an error.
    case Cell::Kind::options: return cell.options.value(cell.chosen - 1);
    case Cell::Kind::memo: return cell.text;
    case Cell::Kind::text: break;
    }
    return cell.text.trimmed();
}

} // namespace

GridBase::GridBase(const QString& name)
    : Control(new GridView, name), view_(static_cast<GridView*>(widget())), window_(std::make_unique<GridWindow>())
{
    connectView();
}

GridBase::~GridBase()
{
    // The view can still change its geometry after the grid has gone, so its callback is replaced
    // with one that touches nothing. If the widget has gone first, `view_` dangles and must not be
    // used.
    if (widget())
        view_->onGeometryChange = [] {};
}

void GridBase::first()
{
    change([this] { window_->first(); });
}

void GridBase::last()
{
    change([this] { window_->last(); });
}

void GridBase::reload()
{
    // Only the first reload of a step empties the kept cells. A second one reads the rows again
    // but reuses the cells of each row whose stamp is unchanged.
    if (!*drawnThisTurn_)
        forgetDrawn();
    change([this] { window_->reload(); });
}

void GridBase::redraw()
{
    draw();
}

void GridBase::sortBy(GridColumnHandle column)
{
    // The handle is matched by the address of its spec, not by heading, so a handle from another
    // grid is not found even if the headings are equal.
    const auto found =
        std::ranges::find_if(columns_, [&](const GridColumnSpec& spec) { return &spec == column.spec(); });
    if (found == columns_.end() || !found->sorted)
        throw std::logic_error("The grid " + name().toStdString() + " has no such column that sorts");
    sortByColumn(static_cast<int>(found - columns_.begin()));
}

GridColumnHandle GridBase::sortColumn() const
{
    return sortColumn_ < 0 ? GridColumnHandle() : GridColumnHandle(spec(sortColumn_));
}

QString GridBase::sortHeading() const
{
    return sortColumn_ < 0 ? QString() : spec(sortColumn_).heading;
}

void GridBase::onChoose(Handler handler, QStringList headings)
{
    chooseHandler_ = std::move(handler);
    chooseHeadings_ = std::move(headings);
}

void GridBase::chooseUnder(const QString& heading, std::function<bool()> when)
{
    // These add up with each call, whereas onChoose() replaces the headings given before.
    chooseWhen_.emplace_back(heading, std::move(when));
}

void GridBase::onDoubleClickUnder(const QString& heading, Handler handler)
{
    doubleClickUnder_.emplace_back(heading, std::move(handler));
}

void GridBase::setRowLines(int lines, int tall)
{
    lines_ = lines;
    otherLines_ = tall;
    view_->setRowLines(lines);
    // Taller rows can change how many fit, so the capacity is compared again at once.
    fitView();
}

void GridBase::setRowsWanted(int rows)
{
    view_->setRowsWanted(rows);
}

void GridBase::keepWidth()
{
    view_->setSizePolicy(QSizePolicy::Preferred, view_->sizePolicy().verticalPolicy());
}

GridColumnSpec& GridBase::addColumn(GridColumnSpec column)
{
    // Handles and column objects refer to the spec returned here. `columns_` is a deque because
    // adding at its end leaves earlier elements where they are; a vector could move them.
    return columns_.emplace_back(std::move(column));
}

void GridBase::showSource(std::shared_ptr<const GridSource> source)
{
    if (!*drawnThisTurn_)
        forgetDrawn();
    change([&] { window_->show(std::move(source)); });
}

/// Every cell and colour is worked out again at the user's next step, since they may come from other rows and other
/// tables, which another workstation may have changed: once, however many reloads, sorts, filters and moves the step
/// makes before the user is waited for again.
void GridBase::forgetDrawn()
{
    drawn_.clear();
    *drawnThisTurn_ = true;
    // The view may outlive the grid by a moment.
    QTimer::singleShot(0, view_, [turn = std::weak_ptr(drawnThisTurn_)] {
        // The timer fires once the event loop runs again, which includes the loop of a dialog
        // opened within the step. The weak pointer finds nothing if the grid has gone by then.
        if (const auto flag = turn.lock())
            *flag = false;
    });
}

const GridRow* GridBase::currentRow() const
{
    return window_->current();
}

bool GridBase::selectRow(const GridRow& row)
{
    // The source is asked for the row first, so a row that it no longer has leaves the current row
    // and the page untouched.
    if (!window_->source().reread(row))
        return false;
    change([&] { window_->select(row); });
    return true;
}

bool GridBase::selectFirst(const std::function<bool(const GridRow&)>& matches,
                           const std::function<bool(const GridRow&)>& passed)
{
    constexpr int batch = 100;
    const GridSource& source = window_->source();
    // Each batch continues from the last row of the one before, until a read gives nothing: 250
    // rows take reads of 100, 100 and 50, and then an empty one.
    for (auto rows = source.read(nullptr, GridSource::Direction::down, batch); !rows.empty();
         rows = source.read(&rows.back(), GridSource::Direction::down, batch)) {
        for (const GridRow& row : rows) {
            // `matches` is asked before `passed`, so a row for which both hold is still selected.
            // The answer is that of selectRow(), so a match that has vanished meanwhile ends the
            // search with false.
            if (matches(row))
                return selectRow(row);
            if (passed && passed(row))
                return false;
        }
    }
    return false;
}

void GridBase::attached()
{
    draw();
    // Each drawing works out every cell and colour of the page again, a look-up or more per row, so a page that
    // was drawn as the window came on view, once its room was settled, is not drawn again.
    new ShowWatcher(
        *form()->window(), *view_,
        [this] {
            // fitView() goes first because a changed capacity makes it draw, which sets
            // `drawnOnView_` and spares the second drawing. The row handler comes last: this is
            // its first run, as it is held back while the window is hidden.
            guard([this] {
                fitView();
                if (!drawnOnView_)
                    draw();
                runRowHandler();
            });
        },
        [this] { drawnOnView_ = false; });
}

void GridBase::refresh()
{
    // An open editor is refreshed in place of the page. Without one, the page is drawn only if
    // columns were added since the last drawing, so frequent refreshes cost little.
    if (editor_)
        editor_->refresh();
    else if (view_->page().columns.size() != columns_.size())
        draw();
}

void GridBase::sortByColumn(int column)
{
    // Set before the source is shown, because the drawing that follows marks the sorted heading
    // from it.
    sortColumn_ = column;
    showSource(spec(column).sorted());
}

/// A move that the form asked for.
void GridBase::change(const Handler& move)
{
    move();
    // An editor belongs to one row, known by its id. It survives a reload that keeps that row
    // current, and goes if the move ended on another row or none. While a cell is being stored it
    // is left alone.
    if (editor_ && !storing_ && !(currentRow() && currentRow()->id == editor_->row().id))
        dropEditor();
    draw();
    runRowHandler();
}

/// Until the form shows, the rows that it passes while it finds its starting row are of no interest.
void GridBase::runRowHandler()
{
    // A reload() made by the handler itself comes back here and stops at `inRowHandler_`, which
    // would otherwise recurse without end.
    if (!rowHandler_ || inRowHandler_ || !form() || !form()->window()->isVisible())
        return;
    const QScopedValueRollback running(inRowHandler_, true);
    rowHandler_();
}

void GridBase::fitView()
{
    if (window_->capacity() != view_->capacity()) {
        window_->setCapacity(view_->capacity());
        draw();
    }
    // Needed even when the capacity is the same, since a resize can move the edited cell without
    // changing the number of rows.
    placeEditor();
}

void GridBase::draw()
{
    if (!form())
        return;
    ShownPage page{.currentLine = window_->currentLine(), .currentColumn = column_};
    for (int column = 0; column < columnCount(); ++column)
        page.columns.push_back(shownColumn(column));
    // A cell may come from other tables, which another workstation may have changed since the user's last step, and
    // our own writes may change any cell: what was worked out is kept only within one step, until we commit.
    if (!*drawnThisTurn_ || drawnAtCommits_ != commitsMade())
        forgetDrawn();
    // The next drawing compares against this count, so one write of our own in between is enough
    // to have every cell worked out again.
    drawnAtCommits_ = commitsMade();
    // Filled with the rows of this page only and then put in place of `drawn_`, so rows that have
    // left the page are forgotten.
    std::unordered_map<std::int64_t, Drawn> drawn;
    const auto isKnown = [this](const GridRow& row) {
        const auto known = drawn_.find(row.id);
        // Cells are reused only if the row has a stamp, the stamp is the one they were worked out
        // from, and there is a cell for each column. A column added since the last drawing fails
        // the last test. A row without a stamp is worked out at every drawing.
        return !row.stamp.empty() && known != drawn_.end() && known->second.stamp == row.stamp &&
               std::ssize(known->second.cells) == columnCount();
    };
    if (beforeWorkingOut_) {
        std::vector<const GridRow*> unknown;
        for (const GridRow& row : window_->rows()) {
            if (!isKnown(row))
                unknown.push_back(&row);
        }
        if (!unknown.empty())
            beforeWorkingOut_(unknown);
    }
    for (const GridRow& row : window_->rows()) {
        const auto known = drawn_.find(row.id);
        Drawn worked;
        if (isKnown(row)) {
            worked = std::move(known->second);
        } else {
            worked.stamp = row.stamp;
            worked.colour = rowColour_ ? rowColour_(row) : QColor();
            for (int column = 0; column < columnCount(); ++column)
                worked.cells.push_back(spec(column).cellOf(row));
        }
        // Copied out now, as `worked` is moved into the new map at the end of the loop.
        const QColor rowColour = worked.colour;
        auto& cells = page.rows.emplace_back();
        for (int column = 0; column < columnCount(); ++column) {
            ShownCell& shown = cells.emplace_back(shownCell(column, worked.cells.at(std::size_t(column))));
            if (shown.cell.fill.isValid())
                shown.background = shown.cell.fill;
            else if (shown.editable)
                shown.background = editableCyan;
            else
                shown.background = rowColour.isValid() && spec(column).takesRowColour ? rowColour : paper::entry;
        }
        if (!row.stamp.empty())
            drawn.emplace(row.id, std::move(worked));
    }
    drawn_ = std::move(drawn);
    const auto depthOf = [this](const GridRow& row) {
        // Keeps 0 and 1 for the true ends: a page with rows still above it gets at least 0.001,
        // even if the source puts its first row at 0.
        return std::clamp(window_->source().depthOf(row), 0.001, 0.999);
    };
    // front() and back() need a row, so an empty window must report itself both at the top and at
    // the bottom.
    page.topDepth = window_->atTop() ? 0 : depthOf(window_->rows().front());
    page.bottomDepth = window_->atBottom() ? 1 : depthOf(window_->rows().back());
    view_->setPage(std::move(page));
    // A drawing made while the window is still hidden does not count, so the page is drawn again
    // when it shows.
    drawnOnView_ = form()->window()->isVisible();
    placeEditor();
}

ShownColumn GridBase::shownColumn(int column) const
{
    const GridColumnSpec& own = spec(column);
    const bool someTakeAll = std::ranges::any_of(columns_, [](const auto& any) { return any.style & fullWidth; });
    const int characters = charactersFor(own);
    // Spare width is shared by the square of the characters, so a column of 30 gets 900 parts
    // against 100 for one of 10. Once some column has the `fullWidth` style, those without it get
    // no share.
    const int share = someTakeAll && !(own.style & fullWidth) ? 0 : characters * characters;
    return {.heading = own.heading,
            .alignment = alignmentOf(own.blank.kind, own.style),
            .characters = characters,
            .stretch = share,
            .yields = (own.style & fullWidth) != 0,
            .isText = own.blank.kind == Cell::Kind::text || own.blank.kind == Cell::Kind::memo,
            .isFigure = own.blank.kind == Cell::Kind::number,
            .sorts = own.sorted != nullptr,
            .isSort = column == sortColumn_};
}

ShownCell GridBase::shownCell(int column, Cell cell) const
{
    const GridColumnSpec& own = spec(column);
    ShownCell shown{.cell = std::move(cell), .style = own.style};
    shown.text = textOf(shown.cell, own, desk().dateOrder());
    // Worked out at each drawing, even for a cell that was kept, so a changed answer from
    // `editableWhen` shows without the cell being worked out again.
    shown.editable = own.store && !shown.cell.isLocked && shown.cell.kind != Cell::Kind::picture &&
                     (!own.editableWhen || own.editableWhen());
    return shown;
}

} // namespace borvantis
