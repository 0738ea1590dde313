#pragma once

// The rows that belong to one parent, read from a tag under the parent's key: the lines of a note, the notes of an
// order, the exchanges of an item. It is a grid with the three actions that such a list always has, so that each
// list says only what its rows are and what its rules do. See docs/grid.md.
//
//     ChildList<ReceiptLine> lines{"Lines", [this] { return db[BVTRDET].by(tags::BVTRDET1).under(note.code); }};
//
//     lines.add([&] { return addLine(db, note); });                  // stands on the row added
//     lines.edit([&](const Stored<ReceiptLine>& line) { return changeLine(db, line, edited); });
//     lines.remove([&](const Stored<ReceiptLine>& line) { return deleteLine(db, line); });
//
// An action for one row does nothing while there is no row. A row deleted, here or at another workstation, hands
// over to the row before it, or to the first.

#include "platform/forms/grid.h"

namespace borvantis {

template <class Row>
class ChildList {
public:
    using Stored = borvantis::Stored<Row>;

    /// `rows` is asked again whenever the list is shown afresh, so it may follow a parent that changes.
    ChildList(const QString& name, std::function<Rows<Row>()> rows) : grid(name), rows_(std::move(rows)) {}

    /// Reads the rows afresh, keeping the current one, or the one before it if it has gone.
    void reload() { grid.show(rows_()); }
    std::optional<Stored> current() const { return grid.current(); }

    /// Runs the adder, and stands on the row that it gives. Nothing is selected if it gives none.
    template <class Adder>
    void add(Adder adder)
    {
        standOn(adder());
    }

    /// Runs the act on a copy of the current row, then stands on the row it gives, or stays where the list was.
    /// False, doing nothing, while there is no current row.
    template <class Act>
    bool edit(Act act)
    {
        const auto row = current();
        if (!row)
            return false;
        if constexpr (std::is_void_v<std::invoke_result_t<Act, const Stored&>>) {
            act(*row);
            reload();
        } else {
            standOn(act(*row));
        }
        return true;
    }

    /// Runs the act on the current row, which deletes it and may ask first; then the row before it, or else the
    /// first, becomes current. Gives what the act gave; false, doing nothing, while there is no current row.
    template <class Act>
    bool remove(Act act)
    {
        const auto row = current();
        if (!row)
            return false;
        const bool removed = act(*row);
        reload();
        return removed;
    }

    Grid<Stored> grid;

private:
    template <class Given>
    void standOn(const Given& given)
    {
        reload();
        if constexpr (std::is_same_v<Given, std::optional<Stored>>) {
            grid.select(given);
        } else if constexpr (std::is_same_v<Given, Stored>) {
            grid.select(std::optional(given));
        }
    }

    std::function<Rows<Row>()> rows_;
};

} // namespace borvantis
