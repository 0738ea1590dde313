#pragma once

#include "platform/forms/grid_source.h"
#include "platform/store/rows.h"

namespace borvantis {

/// `place` is the identity of a row that has no row number.
template <class Row>
GridRow gridRow(Row row, std::int64_t place = 0)
{
    if constexpr (requires { row.rowNumber; }) {
        if (row.rowNumber != 0)
            place = row.rowNumber;
    }
    return {std::make_shared<const Row>(std::move(row)), place};
}

/// Rows of a table, anchored on key and row number, so that every move costs the same however many there are.
template <class Row>
class TableSource : public GridSource {
public:
    explicit TableSource(Rows<Row> rows) : rows_(std::move(rows)) {}

    std::vector<GridRow> read(const GridRow* from, Direction direction, int count) const override
    {
        const bool down = direction == Direction::down;
        std::vector<GridRow> found;
        auto cursor = rows_.cursor();
        // The row to start from comes back too.
        cursor.expect(static_cast<std::size_t>(count) + (from ? 1 : 0));
        bool more = count > 0 && (from   ? (down ? cursor.seek(positionOf(*from)) : cursor.seekBack(positionOf(*from)))
                                  : down ? cursor.first()
                                         : cursor.last());
        while (more) {
            if (!from || cursor.position().row != from->id) {
                found.push_back(gridRow(cursor.row()));
                found.back().stamp = cursor.bytes();
            }
            more = std::ssize(found) < count && (down ? cursor.next() : cursor.previous());
        }
        return found;
    }

    std::optional<GridRow> reread(const GridRow& row) const override
    {
        const auto fresh = rows_.at(static_cast<RowNumber>(row.id));
        auto cursor = rows_.cursor();
        if (!fresh || !cursor.seek(rows_.positionOf(*fresh)) || cursor.position().row != fresh->rowNumber)
            return std::nullopt;
        GridRow found = gridRow(cursor.row());
        found.stamp = cursor.bytes();
        return found;
    }

    double depthOf(const GridRow& row) const override
    {
        auto cursor = rows_.cursor();
        return cursor.seek(positionOf(row)) ? cursor.fraction() : 1;
    }

    std::optional<GridRow> rowAtDepth(double depth) const override
    {
        auto cursor = rows_.cursor();
        return cursor.seekFraction(depth) ? std::optional(gridRow(cursor.row())) : std::nullopt;
    }

private:
    Position positionOf(const GridRow& row) const { return rows_.positionOf(row.as<Stored<Row>>()); }

    Rows<Row> rows_;
};

/// What a grid shows: made from the Rows of a table or from a vector.
template <class Row>
struct GridRows {
    template <class Plain>
    requires std::same_as<Stored<Plain>, Row> GridRows(Rows<Plain> rows)
        : source(std::make_shared<TableSource<Plain>>(std::move(rows)))
    {}

    GridRows(std::vector<Row> list)
    {
        std::vector<GridRow> rows;
        for (Row& row : list)
            rows.push_back(gridRow(std::move(row), -1 - std::ssize(rows)));
        source = listSource(std::move(rows));
    }

    std::shared_ptr<const GridSource> source;
};

} // namespace borvantis
