/*
 * Keeps one screenful of rows around an anchor row, reading them from the source again at each
 * change. stand() sets the current row and shows it on a line; fill() alone changes what is on
 * screen, which is why scrolling and resizing leave the current row as it was. Lines are worked
 * out from the old rows, so they must be taken before a refill.
 */
#include "platform/forms/grid_window.h"

#include <algorithm>

namespace borvantis {

using Direction = GridSource::Direction;

void GridWindow::show(std::shared_ptr<const GridSource> source)
{
    int line = currentLine() < 0 ? capacity_ / 2 : currentLine();
    auto row = current_ ? source->reread(*current_) : std::nullopt;
    // The row before the lost one is looked up in the old source, which source_ still is here, and
    // then reread from the new one. It goes one line higher, where it stood before.
    if (current_ && !row) {
        if (const auto before = beyond(&*current_, -1))
            row = source->reread(*before);
        --line;
    }
    source_ = std::move(source);
    row ? stand(row, line) : first();
}

void GridWindow::setCapacity(int lines)
{
    const int line = currentLine();
    capacity_ = std::max(lines, 1);
    if (line >= 0)
        fill(*current_, line);
    else if (!rows_.empty())
        fill(rows_.front(), 0);
}

void GridWindow::first()
{
    stand(beyond(nullptr, 1), 0);
}

void GridWindow::last()
{
    stand(beyond(nullptr, -1), capacity_ - 1);
}

bool GridWindow::select(const GridRow& row)
{
    const auto fresh = source_->reread(row);
    if (fresh)
        stand(fresh, lineOf(row) < 0 ? capacity_ / 2 : lineOf(row));
    return fresh.has_value();
}

void GridWindow::move(int rows)
{
    const auto target = beyond(current(), rows);
    if (!target)
        return reload();
    // A single step moves the line with the row, from 3 to 4, and fill() clamps it at the edge, so
    // that the screen then scrolls. A longer move keeps the line and changes the rows.
    const bool byPage = std::abs(rows) > 1;
    stand(target, currentLine() < 0 ? capacity_ / 2 : currentLine() + (byPage ? 0 : rows));
}

void GridWindow::scroll(int rows)
{
    if (const auto top = rows_.empty() ? std::nullopt : beyond(&rows_.front(), rows))
        fill(*top, 0);
}

void GridWindow::scrollTo(double depth)
{
    const auto top = depth <= 0 ? beyond(nullptr, 1) : depth >= 1 ? beyond(nullptr, -1) : source_->rowAtDepth(depth);
    if (top)
        fill(*top, 0);
}

int GridWindow::lineOf(const GridRow& row) const
{
    const auto found = std::ranges::find(rows_, row.id, &GridRow::id);
    return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

std::optional<GridRow> GridWindow::beyond(const GridRow* from, int rows) const
{
    const auto found = source_->read(from, rows > 0 ? Direction::down : Direction::up, std::abs(rows));
    return found.empty() ? std::nullopt : std::optional(found.back());
}

void GridWindow::stand(std::optional<GridRow> row, int line)
{
    if (row) {
        fill(*row, line);
    } else {
        rows_.clear();
        atTop_ = atBottom_ = true;
    }
    current_ = std::move(row);
}

/// Puts the anchor on that line, or as near to it as leaves no line empty. One more row is read each way than can
/// show, to learn whether an end has been reached.
void GridWindow::fill(GridRow anchor, int line)
{
    const auto room = static_cast<std::size_t>(capacity_ - 1);
    const auto wantedAbove = static_cast<std::size_t>(std::clamp(line, 0, capacity_ - 1));
    auto above = source_->read(&anchor, Direction::up, static_cast<int>(wantedAbove) + 1);
    const auto roomBelow = room - std::min(above.size(), wantedAbove);
    auto below = source_->read(&anchor, Direction::down, static_cast<int>(roomBelow) + 1);
    if (below.size() < roomBelow && above.size() > wantedAbove)
        above = source_->read(&anchor, Direction::up, static_cast<int>(room - below.size()) + 1);

    atBottom_ = below.size() <= roomBelow;
    below.resize(std::min(below.size(), roomBelow));
    atTop_ = above.size() <= room - below.size();
    above.resize(std::min(above.size(), room - below.size()));

    rows_.assign(above.rbegin(), above.rend());
    rows_.push_back(std::move(anchor));
    rows_.insert(rows_.end(), below.begin(), below.end());
}

} // namespace borvantis
