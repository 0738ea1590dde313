#pragma once

#include "platform/store/selection.h"
#include "platform/store/table_of.h"

#include <iterator>

namespace borvantis {

/// How many commits this program has made, whole tables' changes among them: what was worked out from rows before the
/// count went up may be stale.
std::uint64_t commitsMade();

/// For whereKey(): the keys of `tag` whose part for `member` holds `value`, wherever the members before it put that
/// part. The tag must hold the member.
template <class Row, std::size_t Width>
KeyFilter keyPartIs(const TagOf<Row>& tag, Text<Width> Row::*member, const Text<Width>& value)
{
    const auto span = tag.spanOf(member);
    if (!span)
        throw std::logic_error("The key of " + std::string(tag.name) + " does not hold that column");
    return [at = span->at, bytes = std::string(value.bytes())](std::string_view key) {
        return key.size() >= at + bytes.size() && key.substr(at, bytes.size()) == bytes;
    };
}

namespace store {

template <class Row>
Stored<Row> toStored(const TableDefinition* table, const Found& found)
{
    Stored<Row> stored{};
    if constexpr (std::is_same_v<Row, Record>)
        stored.row() = found.record;
    else
        decode(*table, found.record, &stored.row());
    stored.rowNumber = found.position.row;
    stored.storedIn = table;
    return stored;
}

template <class Row>
std::optional<Stored<Row>> toStored(const TableDefinition* table, const std::optional<Found>& found)
{
    if (!found)
        return std::nullopt;
    return toStored<Row>(table, *found);
}

} // namespace store

/// A place among Rows that moves both ways, for lists that show only a window of a large table. It holds no lock.
/// A move that finds no row returns false and stays where it was. Steps may use rows that were read ahead;
/// every other move reads afresh.
template <class Row>
class Cursor {
public:
    Cursor(const TableDefinition* table, store::Selection selection) : table_(table), walk_(std::move(selection)) {}

    bool first() { return walk_.start(true); }
    bool last() { return walk_.start(false); }
    bool next() { return walk_.step(true); }
    bool previous() { return walk_.step(false); }
    /// To the row at this position or, if it has gone, the nearest after it.
    bool seek(const Position& position) { return walk_.seek(position, true); }
    /// Likewise, or the nearest before it.
    bool seekBack(const Position& position) { return walk_.seek(position, false); }
    /// To about so far through the rows, from 0 to 1.
    bool seekFraction(double fraction) { return walk_.seekFraction(fraction); }
    /// The next move reads so many rows at once, for a caller that knows how many it will step through.
    void expect(std::size_t rows) { walk_.expect(rows); }

    /// The rest may be called only once a move has succeeded.
    const Position& position() const { return walk_.current().value().position; }
    Stored<Row> row() const { return store::toStored<Row>(table_, walk_.current().value()); }
    const std::string& bytes() const { return store::bytesOf(walk_.current().value()); }
    /// An estimate from the shape of the tag.
    double fraction() const { return walk_.fraction(); }

private:
    const TableDefinition* table_;
    store::Walk walk_;
};

/// Some rows of a table in some order. It is a question, not an answer: making and narrowing one reads no row, and
/// each use sees what has been committed by then, and the writes of this folder's open transaction.
/// Deleted rows are hidden. Equal keys come in row order, which a descending tag reverses.
template <class Row>
class Rows {
    using Match = store::Selection::Match;

public:
    Rows(const TableDefinition* table, store::Selection selection) : table_(table), selection_(std::move(selection)) {}

    /// In the order of a tag, given by its handle or known by its leading members. Choose it before narrowing.
    Rows by(const TagOf<Row>& tag) const { return byName(tag.name); }
    /// Records of a table that has a description are ordered by its handles too.
    template <class Described>
    requires std::is_same_v<Row, Record> Rows by(const TagOf<Described>& tag)
    const { return byName(tag.name); }
    template <class... Members>
    requires(std::is_member_object_pointer_v<Members>&&...) Rows by(Members... members)
    const { return byName(table_->tagOn({store::offsetOf<Row>(members)...})); }
    /// By the tag's name, for a table that has no description of ours or a tag that only the file knows. Everywhere
    /// else a tag is named by its handle, which scripts/check-includes insists on.
    Rows byName(std::string_view tag) const { return {table_, {.table = selection_.table, .tag = std::string(tag)}}; }

    /// The first row with this whole key, one value for each of its columns: BOB never finds BOBBY.
    template <class... Parts>
    std::optional<Stored<Row>> find(const Parts&... key) const
    {
        return narrowed(keyOf(key...), Match::wholeKey).first();
    }
    template <class... Parts>
    bool contains(const Parts&... key) const
    {
        return !narrowed(keyOf(key...), Match::wholeKey).isEmpty();
    }

    /// The rows whose leading key columns have exactly these values: the payments of one contract.
    /// Here and below the values always count from the key's first column, and a Key may stand for them.
    template <class... Parts>
    Rows under(const Parts&... values) const
    {
        return narrowed(keyOf(values...), Match::wholeColumns);
    }
    /// As under(), but the last value is only a beginning: BOB finds BOBBY. A Text counts with its padding.
    template <class... Parts>
    Rows startingWith(const Parts&... values) const
    {
        return narrowed(keyOf(values...), Match::prefix);
    }
    /// From the first row that begins so or would follow it in the tag's order; with first() it is a near seek.
    template <class... Parts>
    Rows from(const Parts&... values) const
    {
        return narrowed(keyOf(values...), Match::from);
    }
    /// Up to and including the rows that begin so.
    template <class... Parts>
    Rows upTo(const Parts&... values) const
    {
        return narrowed(keyOf(values...), Match::upTo);
    }

    Rows reversed() const
    {
        Rows rows = *this;
        rows.selection_.backwards = !selection_.backwards;
        return rows;
    }
    /// Replaces any earlier filter.
    Rows whereKey(KeyFilter filter) const // NOLINT(performance-unnecessary-value-param): it is moved, below
    {
        Rows rows = *this;
        rows.selection_.filter = std::move(filter);
        return rows;
    }
    Rows withDeleted() const
    {
        Rows rows = *this;
        rows.selection_.withDeleted = true;
        return rows;
    }

    std::optional<Stored<Row>> first() const { return store::toStored<Row>(table_, selection_.first()); }
    std::optional<Stored<Row>> last() const { return reversed().first(); }
    /// By its number, however the rows have been narrowed.
    std::optional<Stored<Row>> at(RowNumber row) const { return store::toStored<Row>(table_, selection_.at(row)); }
    bool isEmpty() const { return !selection_.first(); }
    /// Reads every row.
    std::size_t count() const { return selection_.count(); }
    /// Reads none, so it counts deleted rows too and knows of no filter.
    std::size_t estimatedCount() const { return selection_.estimatedCount(); }

    std::vector<Stored<Row>> toVector() const
    {
        std::vector<Stored<Row>> rows;
        for (auto& row : *this)
            rows.push_back(std::move(row));
        return rows;
    }

    Cursor<Row> cursor() const { return {table_, selection_}; }
    /// Where a row with these values stands in this order.
    Position positionOf(const Stored<Row>& row) const
    {
        if constexpr (std::is_same_v<Row, Record>) {
            return selection_.positionOf(row, row.rowNumber);
        } else {
            Record record = selection_.blank();
            store::encode(*table_, &row.row(), record);
            return selection_.positionOf(record, row.rowNumber);
        }
    }

    /// The loop may write. It goes on from the place of the row last met, so a row whose key it moves further
    /// ahead is met again: for that, loop over toVector().
    class Iterator {
    public:
        using value_type = Stored<Row>;
        using difference_type = std::ptrdiff_t;

        explicit Iterator(Cursor<Row> cursor) : cursor_(std::move(cursor)) { arrive(cursor_.first()); }

        Stored<Row>& operator*() const { return *row_; }
        Stored<Row>* operator->() const { return &*row_; }
        Iterator& operator++()
        {
            arrive(cursor_.next());
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return !row_; }

    private:
        void arrive(bool found) { found ? void(row_ = cursor_.row()) : row_.reset(); }

        Cursor<Row> cursor_;
        mutable std::optional<Stored<Row>> row_;
    };

    Iterator begin() const { return Iterator(cursor()); }
    std::default_sentinel_t end() const { return {}; }

private:
    static const Key& keyOf(const Key& key) { return key; }
    template <class... Parts>
    static Key keyOf(const Parts&... parts)
    {
        return {KeyPart(parts)...};
    }

    Rows narrowed(const Key& key, Match match) const
    {
        Rows rows = *this;
        rows.selection_.narrow(key, match);
        return rows;
    }

    const TableDefinition* table_;
    store::Selection selection_;
};

} // namespace borvantis
