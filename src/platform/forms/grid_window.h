#pragma once

#include "platform/forms/grid_source.h"

namespace borvantis {

/// The rows that a grid has on screen, and its current row, which may have been scrolled out of sight.
/// Each move reads about one screenful, afresh.
class GridWindow {
public:
    const GridSource& source() const { return *source_; }
    const std::vector<GridRow>& rows() const { return rows_; }
    /// Null when there are no rows.
    const GridRow* current() const { return current_ ? &*current_ : nullptr; }
    /// The current row's place among rows(), or -1.
    int currentLine() const { return current_ ? lineOf(*current_) : -1; }
    int capacity() const { return capacity_; }
    bool atTop() const { return atTop_; }
    bool atBottom() const { return atBottom_; }

    /// The current row stays on its line; failing that, the row that was before it, or the first, takes over.
    void show(std::shared_ptr<const GridSource> source);
    void reload() { show(source_); }
    void setCapacity(int lines);

    void first();
    void last();
    /// False, and nothing moves, if the source lacks the row.
    bool select(const GridRow& row);
    /// Moves the current row down, or up if negative, as far as there are rows.
    void move(int rows);

    /// These two leave the current row where it is.
    void scroll(int rows);
    void scrollTo(double depth);

private:
    int lineOf(const GridRow& row) const;
    std::optional<GridRow> beyond(const GridRow* from, int rows) const;
    void stand(std::optional<GridRow> row, int line);
    void fill(GridRow anchor, int line);

    std::shared_ptr<const GridSource> source_ = listSource({});
    std::vector<GridRow> rows_;
    std::optional<GridRow> current_;
    int capacity_ = 1;
    bool atTop_ = true;
    bool atBottom_ = true;
};

} // namespace borvantis
