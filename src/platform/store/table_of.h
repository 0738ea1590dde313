#pragma once

// Describes a table once: which member of a plain struct each column is, its tags, and in which version each came.
//
//     const TableOf<Contract> BVTCONT{"BVTCONT",
//         {column("CODE", &Contract::code),
//          column("CONTRACTNO", &Contract::contractNo).widened("1.17", 20),
//          droppedColumn<Contract>({"NRB", ColumnType::logical}).until("1.20"),
//          column("COSTCODE", &Contract::costCode).since("1.13")},
//         {tags::BVTCONT1, tags::BVTCONT10}};
//
// Each tag that the latest version has is a named handle, declared in the table's header and defined before the
// table, so that a caller names it in code and a wrong or misspelt tag does not compile:
//
//     const TagOf<Contract> tags::BVTCONT10 = tag("BVTCONT10", &Contract::date, &Contract::code).descending();
//     db[BVTCONT].by(tags::BVTCONT10)
//
// A member is a Text<N>, Number<W, P>, Date, bool, Memo or PictureBytes. For another program's table, whose widths are
// not ours to fix, it may also be a QString (any column, as text) or a Decimal.

#include "platform/store/record.h"
#include "platform/values/text.h"

#include <array>
#include <initializer_list>
#include <optional>

namespace borvantis {

enum class MemberType : std::uint8_t { none, text, decimal, date, logical, memo, picture, string };

/// The versions in which a column or tag exists. Versions are texts that sort, such as "1.07".
struct Lifetime {
    std::string_view since; ///< empty: from the table's creation
    std::string_view until; ///< the version that removed it; empty: still there

    bool includes(std::string_view version) const { return since <= version && (until.empty() || version < until); }
};

struct ColumnDefinition {
    std::string_view name;
    ColumnType type = ColumnType::text;
    int width = 0;
    int places = 0;
    MemberType member = MemberType::none;
    std::size_t offset = 0; ///< of the member in its struct
    Lifetime lifetime = {};
    std::string_view widenedIn = {};
    int formerWidth = 0;
};

struct TagDefinition {
    std::string_view name;
    std::array<std::size_t, 6> offsets = {}; ///< of the members that make the key
    std::size_t count = 0;
    bool isDescending = false;
    Lifetime lifetime = {};
    /// How many bytes of the key each member takes: a text its width, a date 8; 0 where a part has no fixed width.
    std::array<std::size_t, 6> widths = {};
};

/// Where one member's bytes stand in a key.
struct KeySpan {
    std::size_t at = 0;
    std::size_t width = 0;
};

/// A table's description, whatever its row type. Columns are matched with a file's by name: a member whose column
/// the file lacks reads as empty, and a column that has no member is carried untouched.
class TableDefinition {
public:
    static constexpr std::string_view latest = "~";

    TableDefinition(const TableDefinition&) = delete;

    const std::string& name() const { return name_; }
    /// In the table's order, without those that have been dropped.
    const std::vector<ColumnDefinition>& columns() const { return columns_; }
    Structure structure(std::string_view version = latest) const;

    /// The column of the member at this offset in the row's struct, or null.
    const ColumnDefinition* columnAt(std::size_t offset) const;
    /// The tag whose key is made of just these members or, failing that, the first whose key begins with them.
    std::string_view tagOn(std::initializer_list<std::size_t> offsets) const;

protected:
    TableDefinition(std::string_view name, std::vector<ColumnDefinition> columns, std::vector<TagDefinition> tags);

    bool same(const void* left, const void* right) const;
    void copyChanges(const void* before, const void* after, void* target) const;

private:
    std::string name_;
    std::vector<ColumnDefinition> everyColumn_;
    std::vector<ColumnDefinition> columns_;
    std::vector<TagDefinition> tags_;
};

namespace store {

template <class Row>
inline const Row sampleRow{};

inline std::size_t distance(const void* row, const void* member)
{
    return static_cast<std::size_t>(static_cast<const char*>(member) - static_cast<const char*>(row));
}

template <class Row, class Member>
std::size_t offsetOf(Member member)
{
    return distance(&sampleRow<Row>, &(sampleRow<Row>.*member));
}

template <std::size_t Width>
ColumnDefinition describe(const Text<Width>*)
{
    return {{}, ColumnType::text, Width, 0, MemberType::text};
}
template <int Width, int Places>
ColumnDefinition describe(const Number<Width, Places>*)
{
    return {{}, ColumnType::number, Width, Places, MemberType::decimal};
}
ColumnDefinition describe(const Decimal*);
ColumnDefinition describe(const Date*);
ColumnDefinition describe(const bool*);
ColumnDefinition describe(const Memo*);
ColumnDefinition describe(const PictureBytes*);
ColumnDefinition describe(const QString*);
ColumnDefinition placed(ColumnDefinition column, std::string_view name, std::size_t offset);

template <class Value>
std::size_t keyWidth(const Value* member)
{
    const ColumnDefinition column = describe(member);
    if (column.member == MemberType::text)
        return static_cast<std::size_t>(column.width);
    return column.member == MemberType::date ? 8 : 0;
}

} // namespace store

template <class Row>
struct ColumnOf : ColumnDefinition {
    explicit ColumnOf(const ColumnDefinition& definition) : ColumnDefinition(definition) {}
    /// A member that the row inherits.
    template <class Base>
    requires std::derived_from<Row, Base> ColumnOf(const ColumnOf<Base>& other) : ColumnDefinition(other)
    {
        offset += store::distance(&store::sampleRow<Row>, static_cast<const Base*>(&store::sampleRow<Row>));
    }

    ColumnOf since(std::string_view version) &&
    {
        lifetime.since = version;
        return *this;
    }
    ColumnOf until(std::string_view version) &&
    {
        lifetime.until = version;
        return *this;
    }
    ColumnOf widened(std::string_view version, int widthBefore) &&
    {
        widenedIn = version;
        formerWidth = widthBefore;
        return *this;
    }
};

template <class Row, class Value>
ColumnOf<Row> column(std::string_view name, Value Row::*member)
{
    const auto& value = store::sampleRow<Row>.*member;
    return ColumnOf<Row>(store::placed(store::describe(&value), name, store::offsetOf<Row>(member)));
}

/// One of a run of like columns that the row holds as an array.
template <class Row, class Value, std::size_t Count>
ColumnOf<Row> column(std::string_view name, std::array<Value, Count> Row::*member, std::size_t index)
{
    const auto& value = (store::sampleRow<Row>.*member).at(index);
    return ColumnOf<Row>(store::placed(store::describe(&value), name, store::distance(&store::sampleRow<Row>, &value)));
}

/// A column that only older versions have, and so has no member. Follow it with until().
template <class Row>
ColumnOf<Row> droppedColumn(const ColumnDefinition& definition)
{
    return ColumnOf<Row>(definition);
}

/// A tag, named in code by the handle that its table's header declares.
template <class Row>
struct TagOf : TagDefinition {
    /// Where the member stands in the key, worked out from the members before it, so that a filter on a part of the
    /// key follows a column that is widened; nothing if the key does not hold the member.
    template <class Owner, class Member>
    requires std::derived_from<Row, Owner> std::optional<KeySpan> spanOf(Member Owner::*member)
    const
    {
        KeySpan span;
        for (std::size_t i = 0; i < count; ++i) {
            if (widths[i] == 0)
                break;
            if (offsets[i] == store::offsetOf<Row>(member))
                return span.width = widths[i], span;
            span.at += widths[i];
        }
        return std::nullopt;
    }
    template <class Owner, class Member>
    requires std::derived_from<Row, Owner>
    bool leadsWith(Member Owner::*member) const { return count > 0 && offsets[0] == store::offsetOf<Row>(member); }

    TagOf descending() &&
    {
        isDescending = true;
        return *this;
    }
    TagOf since(std::string_view version) &&
    {
        lifetime.since = version;
        return *this;
    }
    /// A tag whose key was changed is described twice: until that version, and since it.
    TagOf until(std::string_view version) &&
    {
        lifetime.until = version;
        return *this;
    }
};

/// Texts count with their full width and dates as "yyyymmdd". For inherited members, name the row: tag<Row>(...).
template <class Named = void, class Owner, class First, class... Members>
auto tag(std::string_view name, First Owner::*first, Members... rest)
{
    using Row = std::conditional_t<std::is_void_v<Named>, Owner, Named>;
    return TagOf<Row>{{.name = name,
                       .offsets = {store::offsetOf<Row>(first), store::offsetOf<Row>(rest)...},
                       .count = 1 + sizeof...(rest),
                       .widths = {store::keyWidth(&(store::sampleRow<Row>.*first)),
                                  store::keyWidth(&(store::sampleRow<Row>.*rest))...}}};
}

/// Define each once, as a constant in a .cpp file: rows that are read point back to it.
template <class RowType>
class TableOf : public TableDefinition {
public:
    using Row = RowType;

    TableOf(std::string_view name, std::initializer_list<ColumnOf<Row>> columns,
            std::initializer_list<TagOf<Row>> tags = {})
        : TableDefinition(name, {columns.begin(), columns.end()}, {tags.begin(), tags.end()})
    {}

    template <class Member>
    const ColumnDefinition& columnOf(Member member) const
    {
        return *columnAt(store::offsetOf<Row>(member));
    }

    /// Whether the rows are alike in every column.
    bool same(const Row& left, const Row& right) const { return TableDefinition::same(&left, &right); }

    /// Gives `target` those fields of `after` that differ from `before`.
    void copyChanges(const Row& before, const Row& after, Row& target) const
    {
        TableDefinition::copyChanges(&before, &after, &target);
    }
};

namespace store {

/// Fills a row's struct from a record.
void decode(const TableDefinition& table, const Record& record, void* row);
/// Stores the members that differ from what the record holds.
void encode(const TableDefinition& table, const void* row, Record& record);

} // namespace store

} // namespace borvantis
