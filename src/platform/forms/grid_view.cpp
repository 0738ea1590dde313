/*
 * Shows one page of rows in a Qt table and turns mouse, wheel and scroll bar into callbacks such
 * as onClick and onScroll; it moves through the rows only by being given another page. setPage is
 * the way in: it swaps the page that model, delegate and headings all read, then refits the
 * columns, the bar and the current cell. Column widths follow the room until the user drags an
 * edge, and the flag fitting_ tells the view's own resizing from such a drag. The vertical bar
 * works on depths from 0 to 1, not on row counts.
 */
#include "platform/forms/grid_view.h"

#include "platform/forms/theme.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace borvantis {

namespace {

// Depths from 0 to 1 are spread over this many steps, since a scroll bar counts in whole numbers.
constexpr int barLength = 10'000;
constexpr int wheelTurnPerRow = 40;
constexpr QColor sortInk{0, 0, 255};

// A negative place becomes a huge index in the cast, so at() throws for it just as for one past
// the end.
template <class Element>
const Element& at(const std::vector<Element>& elements, int place)
{
    return elements.at(static_cast<std::size_t>(place));
}

template <class Element>
Element& at(std::vector<Element>& elements, int place)
{
    return elements.at(static_cast<std::size_t>(place));
}

QFont headingFont(QFont font, const ShownColumn& column)
{
    font.setBold(column.sorts);
    return font;
}

/// The room of the arrow that stands after the heading of the column that the rows are sorted by.
int arrowRoom(const QFontMetrics& metrics)
{
    // With a font 16 high this is 14: a gap of 4, an arrow 8 wide and 2 to spare, as
    // paintSortArrow lays it out.
    return metrics.height() / 2 + 6;
}

/// A small triangle pointing up: the rows run from the lowest value of the column to the highest.
void paintSortArrow(QPainter& painter, const QRect& room, const QFontMetrics& metrics, int headingWidth,
                    Qt::Alignment alignment)
{
    const int side = metrics.height() / 2;
    int left = room.left() + headingWidth + 4;
    if (alignment & Qt::AlignRight)
        left = room.right() - headingWidth - 4 - side;
    else if (alignment & Qt::AlignHCenter)
        left = room.center().x() + headingWidth / 2 + 4;
    const int top = room.center().y() - side / 2;
    const QPolygon arrow({QPoint(left, top + side), QPoint(left + side, top + side), QPoint(left + side / 2, top)});
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(painter.pen().color());
    painter.drawPolygon(arrow);
    painter.restore();
}

/// Paints its own sections, since a style may ignore the colour that marks the sort.
class Headings : public QHeaderView {
public:
    explicit Headings(GridView& view) : QHeaderView(Qt::Horizontal, &view), view_(view) { setSectionsClickable(true); }

    QSize sizeHint() const override { return {0, fontMetrics().height() + 10}; }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int section) const override
    {
        const ShownColumn& column = at(view_.page().columns, section);
        painter->fillRect(rect, paper::shown);
        painter->setPen(paper::line);
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        // naturalWidth measures with the same headingFont; a different one here could cut headings
        // whose column was sized for them.
        const QFont font = headingFont(view_.font(), column);
        const QFontMetrics metrics(font);
        painter->setFont(font);
        painter->setPen(column.isSort ? sortInk : QColor(Qt::black));
        QRect room = rect.adjusted(cellPadding, 0, -cellPadding, 0);
        // The arrow keeps its place beside the heading; a heading on the right makes room for it on its right.
        if (column.isSort && (column.alignment & Qt::AlignRight))
            room.adjust(0, 0, -arrowRoom(metrics), 0);
        painter->drawText(room, static_cast<int>(column.alignment | Qt::AlignVCenter), column.heading);
        if (column.isSort) {
            const int width = std::min(metrics.horizontalAdvance(column.heading), room.width());
            const Qt::Alignment along = column.alignment & Qt::AlignRight ? Qt::AlignLeft : column.alignment;
            const QRect arrowPlace = column.alignment & Qt::AlignRight
                                         ? QRect(room.right() + 1, room.top(), arrowRoom(metrics), room.height())
                                         : room;
            // On a right-aligned heading the arrow has its own strip, so it is placed from the
            // strip's left edge with a heading width of 0. In a section 100 wide with a 16-pixel
            // font, the text ends at 79, the strip starts at 80 and the arrow at 84.
            paintSortArrow(*painter, arrowPlace, metrics, column.alignment & Qt::AlignRight ? 0 : width, along);
        }
    }

private:
    GridView& view_;
};

} // namespace

/// Gives the table its size, and screen readers its texts.
class GridView::Model : public QAbstractTableModel {
public:
    // Binds to the view's own page instead of keeping a copy, so whatever replace() stores is at
    // once what the view, the headings and the delegate see.
    explicit Model(GridView& view) : QAbstractTableModel(&view), view_(view), page_(view.page_) {}

    void replace(ShownPage page)
    {
        // Compared before the page is moved in, because Qt must hear of a reset before the data
        // changes. A page of the same shape is swapped without any signal, which spares the table
        // a rebuild but leaves the repainting to setPage.
        const bool reshaped = page.rows.size() != page_.rows.size() || page.columns.size() != page_.columns.size();
        if (reshaped)
            beginResetModel();
        page_ = std::move(page);
        if (reshaped)
            endResetModel();
    }

    int rowCount(const QModelIndex&) const override { return static_cast<int>(page_.rows.size()); }
    int columnCount(const QModelIndex&) const override { return static_cast<int>(page_.columns.size()); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const ShownCell& shown = at(at(page_.rows, index.row()), index.column());
        const bool isPicture = shown.cell.kind == Cell::Kind::picture;
        // A picture has no readable text on screen, so its cell's text stands in for it, both for
        // screen readers and as the tooltip.
        if (role == Qt::DisplayRole || (role == Qt::ToolTipRole && isPicture))
            return isPicture ? shown.cell.text : shown.text;
        // A name or a description that its column cuts is there whole under the mouse.
        if (role == Qt::ToolTipRole && !showsWhole(view_.visualRect(index), shown, view_))
            return shown.text.trimmed();
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section < columnCount({}))
            return at(page_.columns, section).heading;
        return {};
    }

private:
    GridView& view_;
    ShownPage& page_;
};

class GridView::Delegate : public QAbstractItemDelegate {
public:
    explicit Delegate(GridView& view) : QAbstractItemDelegate(&view), view_(view) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {}; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const ShownPage& page = view_.page();
        const ShownCell& shown = at(at(page.rows, index.row()), index.column());
        const bool inCurrentRow = index.row() == page.currentLine;
        paintCell(*painter, option.rect, shown, inCurrentRow, view_);
        if (inCurrentRow && index.column() == page.currentColumn && view_.hasFocus()) {
            painter->setPen(QPen(ink::normal, 1, Qt::DotLine));
            // drawRect with a one-pixel pen reaches one pixel beyond the rectangle's right and
            // bottom, hence the uneven margins. The dotted frame ends up one pixel inside the cell
            // at the sides and just within the 2-pixel lines of the current row.
            painter->drawRect(option.rect.adjusted(1, 2, -2, -3));
        }
    }

private:
    GridView& view_;
};

GridView::GridView() : model_(new Model(*this)), bar_(new QScrollBar(Qt::Vertical, this))
{
    setHorizontalHeader(new Headings(*this));
    setModel(model_);
    setItemDelegate(new Delegate(*this));
    findChild<QAbstractButton*>()->hide(); // the corner between the two headers
    verticalScrollBar()->setRange(0, 0);
    verticalHeader()->hide();
    // Keeps the style's own least section size from making rows taller than setRowLines asks.
    verticalHeader()->setMinimumSectionSize(1);
    setRowLines(1);
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    // Otherwise the setCurrentIndex in setPage would scroll the table to the current cell with
    // every page; revealColumn does this on request.
    setAutoScroll(false);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { onHeadingClick(column); });
    // The signal comes for the view's own setColumnWidth calls as well as for a drag. Without the
    // test of fitting_, the first automatic fit would count as the user's choice and end all later
    // fitting.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (!fitting_) {
            widthsChosen_ = true;
            onGeometryChange();
        }
    });
    connect(bar_, &QScrollBar::actionTriggered, this, [this](int action) { barMoved(action); });
    // showDepth leaves the bar alone while its handle is held, so the bar catches up with the page
    // on release.
    connect(bar_, &QScrollBar::sliderReleased, this, [this] { showDepth(); });
}

void GridView::setPage(ShownPage page)
{
    // Widths the user has chosen are read before the swap, since a reset may rebuild the header's
    // sections. The list stays empty while the widths are automatic, and fitColumns then sets
    // them.
    std::vector<int> widths;
    for (int column = 0; widthsChosen_ && column < horizontalHeader()->count(); ++column)
        widths.push_back(columnWidth(column));
    fitting_ = true;
    model_->replace(std::move(page));
    for (int column = 0; column < std::ssize(widths); ++column)
        setColumnWidth(column, at(widths, column));
    fitting_ = false;
    fitColumns();
    showDepth();
    // contextMenuEvent relies on this index when the menu is opened from the keyboard.
    setCurrentIndex(model_->index(page_.currentLine, page_.currentColumn));
    horizontalHeader()->viewport()->update();
    viewport()->update();
}

void GridView::setRowLines(int lines)
{
    // The 9 pixels hold the 3 above and below the text, the grid line and 2 to spare. Two lines of
    // 15 make a row of 39; the cell has 38 of them, its text room 32, and paintText finds its two
    // whole lines.
    verticalHeader()->setDefaultSectionSize(lines * fontMetrics().lineSpacing() + 9);
    updateGeometry();
}

void GridView::setRowsWanted(int rows)
{
    rowsWanted_ = rows;
    updateGeometry();
}

int GridView::capacity() const
{
    // Counts only rows that fit whole, but at least one, so that paging still moves when the
    // viewport is lower than a row.
    return std::max(1, viewport()->height() / verticalHeader()->defaultSectionSize());
}

QRect GridView::cellRect(int line, int column) const
{
    return visualRect(model_->index(line, column));
}

void GridView::revealColumn(int column)
{
    const int left = horizontalHeader()->sectionPosition(column);
    // The least scroll that shows the column's right edge. In a viewport 400 wide, a column at 500
    // with width 100 needs 200. The current position is kept if it is already further, but never
    // beyond the column's left edge, so a column wider than the viewport shows its start.
    const int leastScrolled = left + columnWidth(column) - viewport()->width();
    horizontalScrollBar()->setValue(std::min(left, std::max(horizontalScrollBar()->value(), leastScrolled)));
}

QSize GridView::sizeHint() const
{
    int width = 2 * frameWidth() + bar_->sizeHint().width();
    for (const ShownColumn& column : page_.columns)
        width += naturalWidth(column);
    return {std::min(width, fontMetrics().horizontalAdvance('0') * 130), heightFor(rowsWanted_)};
}

QSize GridView::minimumSizeHint() const
{
    // The layout may shrink the grid to 40 digits across and 3 rows, or to its wanted size if that
    // is smaller.
    return {std::min(sizeHint().width(), fontMetrics().horizontalAdvance('0') * 40),
            heightFor(std::min(rowsWanted_, 3))};
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    if (event->button() != Qt::LeftButton || !index.isValid())
        return;
    const Cell& cell = at(at(page_.rows, index.row()), index.column()).cell;
    // Tries the options from the last to the first; 0 is left when the click hit none of them or
    // the cell has no options.
    int option = static_cast<int>(cell.options.size());
    while (option > 0 && !optionRect(cell, option, visualRect(index), *this).contains(event->pos()))
        --option;
    onClick(index.row(), index.column(), option);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    // Qt sends this in place of the second press, so onClick has heard only the first. A row that
    // is not the page's current line by now is passed over.
    if (event->button() == Qt::LeftButton && index.isValid() && index.row() == page_.currentLine)
        onDoubleClick(index.column());
}

void GridView::contextMenuEvent(QContextMenuEvent* event)
{
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    // A menu opened by key has no mouse position to go by, so it belongs to the current cell.
    const QModelIndex index = byMouse ? indexAt(event->pos()) : currentIndex();
    if (index.isValid())
        onMenu(index.row(), index.column(), event->globalPos());
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    // Leaves every key to the parent widget; the table's own cursor keys would move the current
    // cell without the page knowing.
    event->ignore();
}

void GridView::wheelEvent(QWheelEvent* event)
{
    if (std::abs(event->angleDelta().x()) > std::abs(event->angleDelta().y()))
        return QTableView::wheelEvent(event);
    // Turning the wheel towards the user gives a negative delta and scrolls down. Small turns add
    // up: a usual notch of 120 makes 3 rows, while three touchpad steps of 25 make none, then one
    // with 10 left over, then none with 35 kept. Division and remainder both round towards zero,
    // so this works alike upwards.
    wheelTurned_ -= event->angleDelta().y();
    const int rows = wheelTurned_ / wheelTurnPerRow;
    wheelTurned_ %= wheelTurnPerRow;
    if (rows != 0)
        onScroll(rows);
}

void GridView::resizeEvent(QResizeEvent* event)
{
    // The table settles its viewport first, as fitColumns measures it; the callback comes last,
    // when the new sizes hold.
    QTableView::resizeEvent(event);
    fitColumns();
    onGeometryChange();
}

void GridView::scrollContentsBy(int across, int down)
{
    QTableView::scrollContentsBy(across, down);
    viewport()->update();
}

/// The table's own scroll bar would span only the page, so ours stands in a margin instead.
void GridView::updateGeometries()
{
    const int barWidth = bar_->sizeHint().width();
    const int headingHeight = horizontalHeader()->sizeHint().height();
    // Setting margins lays the viewport out again and can lead back here through resizeEvent, so
    // they are set only when they differ.
    if (viewportMargins() != QMargins(0, headingHeight, barWidth, 0))
        setViewportMargins(0, headingHeight, barWidth, 0);
    const QRect cells = viewport()->geometry();
    horizontalHeader()->setGeometry(cells.left(), cells.top() - headingHeight, cells.width(), headingHeight);
    verticalHeader()->setGeometry(cells.left(), cells.top(), 0, cells.height());
    bar_->setGeometry(cells.right() + 1, cells.top() - headingHeight, barWidth, cells.height() + headingHeight);
    // Columns 900 wide in a viewport of 700 give a range of 0 to 200; columns that fit give 0 and
    // nothing to scroll.
    horizontalScrollBar()->setRange(0, std::max(0, horizontalHeader()->length() - cells.width()));
    horizontalScrollBar()->setPageStep(cells.width());
    horizontalScrollBar()->setSingleStep(40);
    QAbstractItemView::updateGeometries(); // NOLINT(bugprone-parent-virtual-call): the table would reset the margins
}

int GridView::naturalWidth(const ShownColumn& column) const
{
    const QFontMetrics metrics(headingFont(font(), column));
    // Room for the arrow is kept in each column with the sorts flag, not just the one sorted by
    // now, so widths stay put when the sort moves to another column.
    const int heading = metrics.horizontalAdvance(column.heading) + (column.sorts ? arrowRoom(metrics) : 0);
    return std::max(heading, column.characters * characterWidth(column)) + 2 * cellPadding + 2;
}

int GridView::characterWidth(const ShownColumn& column) const
{
    // Codes, references and user IDs are short and kept in capitals, which are wider than digits: measured in
    // digits, "MWALKER" would be cut.
    const bool isCode = column.characters <= 10 && column.alignment.testFlag(Qt::AlignLeft);
    if (!isCode)
        return fontMetrics().horizontalAdvance('0');
    const QString capitals = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const int all = fontMetrics().horizontalAdvance(capitals);
    // The average width of a capital, rounded up: 211 pixels for the 26 letters give 9, not 8.
    return (all + static_cast<int>(capitals.size()) - 1) / static_cast<int>(capitals.size());
}

int GridView::heightFor(int rows) const
{
    return 2 * frameWidth() + horizontalHeader()->sizeHint().height() + rows * verticalHeader()->defaultSectionSize();
}

/// Shares the spare width out, until the user has dragged a column's edge.
void GridView::fitColumns()
{
    if (widthsChosen_ || fitting_)
        return;
    fitting_ = true;
    // Starts as the whole width and loses each column's natural width below. What remains is
    // shared out if positive; if negative, it is the shortfall that yielding columns must make up.
    int spare = viewport()->width();
    int shares = 0;
    int yielding = 0; // what the columns that give way can give
    const auto least = [this](const ShownColumn& column) {
        constexpr int fewWords = 12;
        // The smaller of the two, so that a column already narrower than 12 characters has nothing
        // to give rather than a negative amount.
        return std::min(naturalWidth(column), naturalWidth({.heading = column.heading,
                                                            .alignment = column.alignment,
                                                            .characters = fewWords,
                                                            .sorts = column.sorts}));
    };
    for (const ShownColumn& column : page_.columns) {
        spare -= naturalWidth(column);
        shares += column.stretch;
        if (column.yields)
            yielding += naturalWidth(column) - least(column);
    }
    int lacking = std::min(spare < 0 ? -spare : 0, yielding);
    std::vector<int> widths;
    for (int place = 0; place < std::ssize(page_.columns); ++place) {
        const ShownColumn& column = at(page_.columns, place);
        // Dividing what is left by the shares that are left loses no pixel to rounding: 100 over
        // three equal shares gives 33, 33 and 34.
        const int extra = spare > 0 && column.stretch > 0 ? spare * column.stretch / shares : 0;
        spare -= extra;
        shares -= column.stretch;
        int given = 0;
        if (column.yields && lacking > 0) {
            const int own = naturalWidth(column) - least(column);
            // Each gives in proportion to what it can, rounded up so that the last ones are not
            // asked for too much. To make up 50, columns able to give 100 and 60 give 32 and 18.
            given = yielding > 0 ? std::min(own, (lacking * own + yielding - 1) / yielding) : 0;
            lacking -= given;
            yielding -= own;
        }
        widths.push_back(naturalWidth(column) + extra - given);
    }
    keepFiguresWhole(widths);
    for (int place = 0; place < std::ssize(widths); ++place)
        setColumnWidth(place, at(widths, place));
    fitting_ = false;
    // The range of the horizontal scroll bar depends on the widths just set.
    updateGeometries();
}

/// A grid too wide for its room scrolls sideways, and the column under its right edge is cut there. A figure cut so
/// reads as another figure ("284,988.3" for 284,988.31), so the text columns before it give way, cut short with an
/// ellipsis and whole in their tooltips, until it shows whole; where they cannot give enough, they widen instead to
/// push it past the edge, for the scroll bar to bring it into view.
void GridView::keepFiguresWhole(std::vector<int>& widths) const
{
    const int room = viewport()->width();
    int left = 0;
    int place = 0;
    for (; place < std::ssize(widths) && left + at(widths, place) <= room; ++place)
        left += at(widths, place);
    // Nothing to do if all columns fit, if the edge falls exactly between two columns, or if the
    // column cut by it is no figure.
    if (place >= std::ssize(widths) || left >= room || !at(page_.columns, place).isFigure)
        return;
    // Always above 0 here. With a room of 500, 460 taken and a figure 90 wide, 50 pixels are cut.
    const int cut = left + at(widths, place) - room;
    std::vector<int> canGive(static_cast<std::size_t>(place), 0);
    int giving = 0;
    for (int before = 0; before < place; ++before) {
        const ShownColumn& column = at(page_.columns, before);
        // Columns that yield are passed over: if the grid is still too wide at this point,
        // fitColumns has already taken all they can give.
        if (!column.isText || column.yields)
            continue;
        const int fewLetters = naturalWidth({.heading = column.heading,
                                             .alignment = column.alignment,
                                             .characters = std::min(column.characters, 4),
                                             .sorts = column.sorts});
        at(canGive, before) = std::max(at(widths, before) - fewLetters, 0);
        giving += at(canGive, before);
    }
    if (giving >= cut) {
        int owed = cut;
        for (int before = 0; before < place && owed > 0; ++before) {
            // Shares are rounded up and capped by what is still owed, so they add up to the cut
            // exactly: 5 pixels from three columns with 10 each to give are taken as 2, 2 and 1.
            const int given = std::min(owed, (cut * at(canGive, before) + giving - 1) / giving);
            at(widths, before) -= given;
            owed -= given;
        }
        return;
    }
    // It cannot be brought in whole: the column before it takes the room that is left, and the figure starts past
    // the edge.
    if (place > 0)
        at(widths, place - 1) += room - left;
}

void GridView::showDepth()
{
    if (bar_->isSliderDown())
        return;
    const bool showsAll = page_.topDepth <= 0 && page_.bottomDepth >= 1;
    const auto along = [](double depth) { return static_cast<int>(std::lround(depth * barLength)); };
    // At most two steps short of the full length, so that there is always a position between the
    // two ends for the clamp below.
    const int handle = std::clamp(along(page_.bottomDepth - page_.topDepth), 1, barLength - 2);
    const int most = showsAll ? 0 : barLength - handle;
    bar_->setRange(0, most);
    bar_->setPageStep(handle);
    bar_->setEnabled(!showsAll);
    // The ends of the bar are kept for the real ends of the rows; anywhere between, the handle
    // stays at least one step away from both. Depths 0.25 to 0.3 give a handle of 500, a maximum
    // of 9,500 and a value of 2,500. Setting the value raises no actionTriggered, so it does not
    // come back through barMoved.
    bar_->setValue(page_.topDepth <= 0      ? 0
                   : page_.bottomDepth >= 1 ? most
                                            : std::clamp(along(page_.topDepth), 1, most - 1));
}

void GridView::barMoved(int action)
{
    // When actionTriggered arrives, Qt has moved the slider position but not yet the value, so
    // value() would still be the old one.
    const int position = bar_->sliderPosition();
    switch (action) {
    case QScrollBar::SliderSingleStepAdd: return onScroll(1);
    case QScrollBar::SliderSingleStepSub: return onScroll(-1);
    case QScrollBar::SliderPageStepAdd: return onScroll(capacity());
    case QScrollBar::SliderPageStepSub: return onScroll(-capacity());
    // Takes drags and jumps to either end. The maximum is short of barLength by the handle, so a
    // handle of 500 would stop at 0.95; the lowest position is therefore passed on as 1, the very
    // end.
    default: onScrollTo(position >= bar_->maximum() ? 1 : static_cast<double>(position) / barLength);
    }
}

} // namespace borvantis
