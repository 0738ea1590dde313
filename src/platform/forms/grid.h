#pragma once

// The one grid: over a tag or a list, reading only the rows on screen. docs/grid.md shows it by example.
//
//     Grid<Stored<Contract>> grid{"Contracts"};
//
//     GridColumnHandle byCode = grid.column("Order No.", &Contract::code).sortedBy(contracts.by(tags::BVTCONT1));
//     grid.column("App. Value", [](const Contract& row) { return row.letValue + row.appValue; });
//     grid.column("App'd", [&](const Contract& row) { return Cell::picture(approvalIcon(db, row)); }).width(4);
//     grid.onRowChange([this] { showDetails(); });
//     grid.sortBy(byCode);
//     grid.last();

#include "platform/forms/grid_base.h"

namespace borvantis {

template <class Row>
class Grid : public GridBase {
public:
    /// The name is for screen readers and tests; it is not shown.
    explicit Grid(const QString& name) : GridBase(name) {}

    /// Adds a column. `get` is a member, or a function of the row that gives anything a Cell is made from.
    template <class Get>
    GridColumn<Row, Get> column(const QString& heading, Get get)
    {
        auto cellOf = [get](const GridRow& row) { return Cell(std::invoke(get, row.as<Row>())); };
        const Cell blank(typename GridColumn<Row, Get>::Value{});
        return {addColumn({.heading = heading, .cellOf = cellOf, .blank = blank}), get, editHandler_};
    }

    /// The background of each row; an invalid colour is white.
    void colourRows(std::function<QColor(const Row&)> colour)
    {
        rowColour_ = [colour](const GridRow& row) { return colour(row.as<Row>()); };
    }

    /// Told of the rows of the page whose cells are about to be worked out, before any of them is, so that what
    /// a column needs from other tables can be read for all of them together: on a shared drive, in fewer calls.
    /// Each column that asks is told, in the order in which they asked.
    void beforeWorkingOut(std::function<void(const std::vector<const Row*>&)> prepare)
    {
        beforeWorkingOut_ = [earlier = std::move(beforeWorkingOut_),
                             prepare = std::move(prepare)](const std::vector<const GridRow*>& rows) {
            if (earlier)
                earlier(rows);
            std::vector<const Row*> typed;
            for (const GridRow* row : rows)
                typed.push_back(&row->as<Row>());
            prepare(typed);
        };
    }

    /// Writes what was changed in an editable() column. Afterwards the grid reads its rows again, so a grid over
    /// a list must be shown the changed list.
    void onEdit(std::function<void(const Row& shown, const Row& edited)> handler) { editHandler_ = std::move(handler); }

    /// Shows the rows of a tag, `db[BVTCCOD].by(&CostCode::code)`, or a vector. The current row stays if it is among
    /// them, as in reload(). Stored rows are told apart by their row number, and others by their place in the list.
    void show(GridRows<Row> rows) { showSource(std::move(rows.source)); }

    /// A copy of the current row, as it was when last read; nothing in an empty grid.
    std::optional<Row> current() const
    {
        const GridRow* row = currentRow();
        return row ? std::optional(row->as<Row>()) : std::nullopt;
    }

    /// Makes a stored row current. With no row, or one that the grid does not show, nothing moves and it is false.
    bool select(const std::optional<Row>& row) requires requires { row->rowNumber; }
    {
        return row && selectRow(gridRow(*row));
    }
    /// Makes the first matching row current. It reads from the top, so over a tag use select() with a look-up.
    bool selectWhere(std::function<bool(const Row&)> matches)
    {
        return selectFirst([&](const GridRow& row) { return matches(row.as<Row>()); });
    }

private:
    std::function<void(const Row&, const Row&)> editHandler_;
};

} // namespace borvantis
