#pragma once

// Where a grid's rows come from. A grid holds only the rows on screen and asks for their neighbours, so a source
// need not know how many rows it has, nor at what position one stands.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace borvantis {

/// A row with its type erased.
struct GridRow {
    std::shared_ptr<const void> value;
    /// Stays the same when the row changes or the order does: its row number, or its place in a list.
    std::int64_t id = 0;
    /// The row as read, equal between two reads only if it is unchanged; empty if the source cannot tell.
    std::string stamp = {};

    template <class Row>
    const Row& as() const
    {
        return *static_cast<const Row*>(value.get());
    }
};

class GridSource {
public:
    enum class Direction { down, up };

    virtual ~GridSource() = default;

    /// Up to `count` rows beyond `from`, the nearest first; without `from`, beginning at the first or the last row.
    /// `from` may be gone, or come from another order of the same rows: its values then say where it would stand.
    virtual std::vector<GridRow> read(const GridRow* from, Direction direction, int count) const = 0;
    /// The row as it is now; nothing if it is gone or not among these rows.
    virtual std::optional<GridRow> reread(const GridRow& row) const = 0;

    /// For the scroll bar: roughly how far down a row stands, from 0 to 1, and a row about so far down.
    virtual double depthOf(const GridRow& row) const = 0;
    virtual std::optional<GridRow> rowAtDepth(double depth) const = 0;
};

/// Rows in memory, in the order given. Their ids need only be distinct.
std::shared_ptr<const GridSource> listSource(std::vector<GridRow> rows);

} // namespace borvantis
