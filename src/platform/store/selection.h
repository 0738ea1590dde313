#pragma once

// What lies under Rows and Cursor, the same for every row type.

#include "platform/store/record.h"
#include "platform/store/stored.h"
#include "platform/values/text.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <variant>

namespace borvantis {

/// The value of one column of a key. The store pads it to the width that the column has in the file.
struct KeyPart {
    template <std::size_t Width>
    KeyPart(const Text<Width>& text) : value(std::string(text.bytes()))
    {}
    KeyPart(const QString& text) : value(toCodePage(text)) {}
    KeyPart(const char* text) : KeyPart(QString(text)) {}
    KeyPart(Date date) : value(date) {}
    KeyPart(const Decimal& number) : value(number) {}

    std::variant<std::string, Date, Decimal> value;
};

using Key = std::vector<KeyPart>;

/// A place in a tag. It stays meaningful when its row is changed or deleted. In row order the key is empty.
struct Position {
    std::string key;
    RowNumber row = 0;

    auto operator<=>(const Position&) const = default;
};

/// Decides from a key's bytes alone, so rows that fail it are never read. It must not use the store.
using KeyFilter = std::function<bool(std::string_view key)>;

namespace store {

class Table;

struct Found {
    Position position;
    Record record;
};

/// The row's bytes as read: two reads give equal bytes only if the row did not change between them.
const std::string& bytesOf(const Found& found);

/// A stretch of one table in one order.
struct Selection {
    std::shared_ptr<Table> table;
    std::string tag = {};                ///< empty for row order
    std::optional<Position> lowest = {}; ///< in stored order, inclusive
    std::optional<Position> highest = {};
    bool backwards = false;
    bool withDeleted = false;
    KeyFilter filter = {};

    enum class Match { wholeKey, wholeColumns, prefix, from, upTo };
    void narrow(const Key& key, Match match);

    std::optional<Found> first() const;
    std::optional<Found> at(RowNumber row) const;
    std::size_t count() const;
    std::size_t estimatedCount() const;
    Position positionOf(const Record& record, RowNumber row) const;
    Record blank() const;
};

/// Steps through a selection, reading further ahead the longer it keeps its direction.
class Walk {
public:
    explicit Walk(Selection selection) : selection_(std::move(selection)) {}

    bool start(bool forwards);
    bool step(bool forwards);
    bool seek(const Position& position, bool forwards);
    bool seekFraction(double fraction);
    double fraction() const;
    /// The next start or seek reads so many rows at once, under one lock, for a caller that will step through them.
    /// The more rows a batch has, the more of them lie near one another and come in one call.
    void expect(std::size_t rows) { expected_ = std::clamp<std::size_t>(rows, 1, 4096); }

    const std::optional<Found>& current() const { return current_; }

private:
    bool fetch(const Position* from, bool inclusive, bool forwards, std::size_t count);
    bool takeAhead();

    Selection selection_;
    std::optional<Found> current_;
    std::vector<Found> ahead_; ///< the next row is the last
    bool aheadForwards_ = true;
    bool aheadIsAll_ = false;
    std::size_t batch_ = 0;
    std::size_t expected_ = 1;
    std::uint64_t changes_ = 0;
};

} // namespace store

} // namespace borvantis
