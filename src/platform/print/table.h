#pragma once

#include "platform/print/blocks.h"

#include <memory>
#include <ranges>
#include <span>

namespace borvantis::print {

enum class Holds {
    text,    ///< wraps, and the row grows
    figures, ///< set to the right
    sums,    ///< figures that the total rows add up
};

struct TableColumn {
    QString heading;
    Millimetres width = 0; ///< 0 shares what the other columns leave
    Holds holds = Holds::text;
};

struct TableOptions {
    bool summaryOnly = false; ///< rows are added up but not printed
    QString whenEmpty = QStringLiteral("Nothing to report");
    double points = 8.5;
};

/// Rows under column headings, which are repeated on every page. It is a Block.
class Table {
public:
    using Cells = std::vector<Cell>;

    explicit Table(std::vector<TableColumn> columns, TableOptions options = {});

    /// Fills a table like this one with its rows, groups and totals, as a layout fills a held one.
    using Listing = std::function<void(Table&)>;
    /// A table whose rows are listed afresh each time it is set, rather than held: a whole firm's report is set once
    /// to count its pages and again to paint them, and only the rows of the page at hand are ever cells. `list` must
    /// list the same rows each time, so it owns what it lists. A streamed table takes no rows but those of `list`.
    static Table streamed(std::vector<TableColumn> columns, TableOptions options, Listing list);

    /// One cell for each column; those at the end may be left out.
    void row(Cells cells);
    /// A grey row that no total counts, such as a cancelled one.
    void uncountedRow(Cells cells);
    /// A note or a sub-list under the last row, from the given column to the right edge.
    void under(Block block, int fromColumn = 0);

    /// Groups can be nested. The heading is repeated when a group runs onto another page.
    void beginGroup(QString heading);
    /// With a label, prints the group's totals.
    void endGroup(const QString& totalLabel = {});

    /// The totals of all rows so far.
    void total(const QString& label);
    /// A row that looks like a total but shows figures worked out elsewhere. A text runs on over empty cells.
    void totalRow(Cells cells);

    Bands operator()(Typesetter& type, Millimetres width) const;
    /// The same bands, handed over one by one as they are set, so that a long table need not be held whole.
    void setEach(Typesetter& type, Millimetres width, const std::function<void(Band)>& take) const;

private:
    class Setting;
    struct Stream;
    enum class Kind { row, under, groupStart, groupEnd, groupTotal, total };
    struct Entry {
        Kind kind;
        Cells cells;
        Block block;
        int fromColumn = 0;
    };

    void list(Cells cells);
    void keep(Entry entry);
    Cells totalsOf(const QString& label, const Cells& sums) const;

    std::vector<TableColumn> columns_;
    TableOptions options_;
    /// The rows to add to: a copy that shares them takes its own first.
    std::vector<Entry>& entries();

    /// Shared between copies, since a table of a whole firm's rows is copied into the blocks of its document.
    std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
    std::vector<Cells> sums_; ///< of the table, then of each open group
    bool hasRows_ = false;
    Listing listing_;          ///< of a streamed table, which holds no entries
    Stream* stream_ = nullptr; ///< while a streamed table is being set: where its entries go
};

/// Splits sorted rows into runs with the same key, for beginGroup() and endGroup().
template <std::ranges::contiguous_range Rows, typename Key>
auto runsOf(const Rows& rows, Key key)
{
    std::vector<std::span<const std::ranges::range_value_t<Rows>>> runs;
    for (auto first = rows.begin(); first != rows.end();) {
        const auto last = std::find_if(
            first, rows.end(), [&](const auto& row) { return std::invoke(key, row) != std::invoke(key, *first); });
        runs.emplace_back(first, last);
        first = last;
    }
    return runs;
}

} // namespace borvantis::print
