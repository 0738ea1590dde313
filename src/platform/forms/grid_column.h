#pragma once

#include "platform/forms/grid_cell.h"
#include "platform/forms/grid_rows.h"
#include "platform/forms/style.h"

#include <string>

namespace borvantis {

/// A grid's column with its row type erased.
struct GridColumnSpec {
    QString heading;
    std::function<Cell(const GridRow&)> cellOf;
    /// The cell of a blank row, which tells the column's kind and width before any row is read.
    Cell blank;
    int characters = 0;
    Style style = plainStyle;
    std::string picture;
    bool takesRowColour = true;

    /// Set for a column that sorts.
    std::function<std::shared_ptr<const GridSource>()> sorted;
    /// Set for a column that is edited in place. False keeps the focus in the cell.
    std::function<bool(const GridRow&, const Cell&)> store;
    int typingLimit = 0;
    std::function<bool()> editableWhen;
};

/// Names a column of a grid in code, for sortBy() and sortColumn(): keep what Grid::column() and its setters give.
/// An empty handle names no column.
class GridColumnHandle {
public:
    GridColumnHandle() = default;
    explicit GridColumnHandle(const GridColumnSpec& spec) : spec_(&spec) {}

    bool operator==(const GridColumnHandle&) const = default;
    explicit operator bool() const { return spec_ != nullptr; }
    const GridColumnSpec* spec() const { return spec_; }

private:
    const GridColumnSpec* spec_ = nullptr;
};

/// Sets up the column that Grid::column() has just added. `Get` is what gives its value.
template <class Row, class Get>
class GridColumn {
public:
    using Value = std::remove_cvref_t<std::invoke_result_t<Get, const Row&>>;
    using Store = std::function<void(const Row& shown, const Row& edited)>;

    GridColumn(GridColumnSpec& spec, Get get, const Store& store) : spec_(spec), get_(std::move(get)), store_(store) {}

    operator GridColumnHandle() const { return GridColumnHandle(spec_); } // NOLINT(google-explicit-constructor)

    /// Room for about so many characters, where the value's type is not the right guide.
    GridColumn& width(int characters) { return spec_.characters = characters, *this; }
    /// upperCase for typing; fullWidth to take the spare room; rightAligned, centredText, boldText, blankZero.
    GridColumn& styled(Style style) { return spec_.style = spec_.style | style, *this; }
    /// The digits, places and commas of an amount: "9,999,999.99".
    GridColumn& picture(std::string picture) { return spec_.picture = std::move(picture), *this; }
    GridColumn& withoutRowColour() { return spec_.takesRowColour = false, *this; }

    /// A click on the heading, which is bold, shows these rows and turns it blue.
    GridColumn& sortedBy(GridRows<Row> rows)
    {
        spec_.sorted = [rows] { return rows.source; };
        return *this;
    }
    /// For rows that depend on a filter: the function is asked at each click.
    template <std::invocable Make>
    GridColumn& sortedBy(Make rows)
    {
        spec_.sorted = [rows] { return GridRows<Row>(rows()).source; };
        return *this;
    }

    /// Edited in place, on cyan; the changed row goes to Grid::onEdit(). `length` limits typing.
    GridColumn& editable(int length = 0) requires std::is_member_object_pointer_v<Get>
    {
        return onEdit(
            [member = get_, &store = store_](const Row& shown, const Value& value) {
                Row edited = shown;
                std::invoke(member, edited) = value;
                store(shown, edited);
            },
            length);
    }
    /// Edited in place with a handler of its own, `(const Row&, const Value&)`, which runs when the cell is left
    /// with a changed value, or at once for a tick or an option. If it returns false or throws, the focus stays.
    template <class Edit>
    GridColumn& onEdit(Edit handler, int length = 0)
    {
        spec_.typingLimit = length;
        spec_.store = [handler](const GridRow& row, const Cell& cell) {
            Value value{};
            cell.assignTo(value);
            if constexpr (std::is_void_v<std::invoke_result_t<Edit, const Row&, const Value&>>)
                return handler(row.as<Row>(), value), true;
            else
                return handler(row.as<Row>(), value);
        };
        return *this;
    }
    /// Tests a typed value before editable() or onEdit(), which must come first, stores it. False keeps the focus.
    GridColumn& vettedBy(std::function<bool(const Value&)> accepts)
    {
        spec_.store = [accepts, store = spec_.store](const GridRow& row, const Cell& cell) {
            Value value{};
            cell.assignTo(value);
            return accepts(value) && store(row, cell);
        };
        return *this;
    }
    /// While the condition fails, the column is read-only.
    GridColumn& editableWhen(std::function<bool()> condition)
    {
        spec_.editableWhen = std::move(condition);
        return *this;
    }

private:
    GridColumnSpec& spec_;
    Get get_;
    const Store& store_;
};

} // namespace borvantis
