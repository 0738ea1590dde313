/*
 * Moves values between plain row structs and records, guided by a table's column descriptions, and
 * derives a version's file structure from the same descriptions. decode() fills a struct from a
 * record, and encode() writes back what differs. Both reach a member by adding its offset to an
 * untyped address, and withType() turns the column's member type into a C++ type, so that one
 * generic lambda serves them all. Texts are handled apart, as spans of bytes, because their type
 * varies with their width. Tags hold member offsets too, which become column names when a
 * structure is asked for.
 */
#include "platform/store/table_of.h"

#include "platform/store/format/layout.h"

#include <algorithm>
#include <cstring>

namespace borvantis {

using store::Field;

namespace {

// `Value` must be the type that column.member stands for, as nothing checks the cast. A Number<W,
// P> is reached as a Decimal.
template <class Value>
Value& as(void* row, const ColumnDefinition& column)
{
    return *reinterpret_cast<Value*>(static_cast<char*>(row) + column.offset);
}

template <class Value>
const Value& as(const void* row, const ColumnDefinition& column)
{
    return *reinterpret_cast<const Value*>(static_cast<const char*>(row) + column.offset);
}

/// A Text<N> is nothing but its bytes.
std::span<char> textIn(void* row, const ColumnDefinition& column)
{
    return {&as<char>(row, column), static_cast<std::size_t>(column.width)};
}

std::string_view textIn(const void* row, const ColumnDefinition& column)
{
    return {&as<char>(row, column), static_cast<std::size_t>(column.width)};
}

/// Calls `use` with a null pointer of the member's type, for every member but a Text.
template <class Use>
auto withType(const ColumnDefinition& column, Use use)
{
    // The pointer only carries a type and must not be read through. The default stands for
    // QString, so callers have to deal with texts before they come here.
    switch (column.member) {
    case MemberType::decimal: return use(static_cast<Decimal*>(nullptr));
    case MemberType::date: return use(static_cast<Date*>(nullptr));
    case MemberType::logical: return use(static_cast<bool*>(nullptr));
    case MemberType::memo: return use(static_cast<Memo*>(nullptr));
    case MemberType::picture: return use(static_cast<PictureBytes*>(nullptr));
    default: return use(static_cast<QString*>(nullptr));
    }
}

bool sameMember(const ColumnDefinition& column, const void* left, const void* right)
{
    // Both sides span the member's full width, padding included, so their bytes can be compared
    // directly.
    if (column.member == MemberType::text)
        return textIn(left, column) == textIn(right, column);
    return withType(column, [&]<class Value>(Value*) { return as<Value>(left, column) == as<Value>(right, column); });
}

bool isEmptyMember(const ColumnDefinition& column, const void* row)
{
    // A text of nothing but padding is empty. Other members are compared with a fresh value of
    // their type, so a bool that is false counts as empty too.
    if (column.member == MemberType::text)
        return unpadded(textIn(row, column)).empty();
    return withType(column, [&]<class Value>(Value*) { return as<Value>(row, column) == Value(); });
}

// clang-format off
void load(const Record& record, const Field& field, Decimal& value) { value = field.number(RecordAccess::bytes(record)); }
void load(const Record& record, const Field& field, Date& value) { value = field.date(RecordAccess::bytes(record)); }
void load(const Record& record, const Field& field, bool& value) { value = field.logical(RecordAccess::bytes(record)); }
// Memo and PictureBytes both come here, as no overload names either of them.
void load(const Record& record, const Field& field, MemoValue& value) { value = RecordAccess::memo(record, field); }
void load(const Record& record, const Field& field, QString& value) { value = record.text(field.name); }

void save(Record& record, const Field& field, const Decimal& value) { RecordAccess::setNumber(record, field, value); }
void save(Record& record, const Field& field, Date value) { RecordAccess::setDate(record, field, value); }
void save(Record& record, const Field& field, bool value) { RecordAccess::setLogical(record, field, value); }
void save(Record& record, const Field& field, const MemoValue& value) { RecordAccess::setMemo(record, field, value); }
void save(Record& record, const Field& field, const QString& value) { record.setText(field.name, value); }
// clang-format on

void loadText(const Record& record, const Field& field, std::span<char> text)
{
    // The raw bytes will do only for a text column that has no null byte and is in our own
    // charset. Other columns go through RecordAccess::text().
    if (field.type == ColumnType::text && field.nullByte == 0 && RecordAccess::layout(record).charset.isOurs())
        fillPadded(text, field.raw(RecordAccess::bytes(record)));
    else
        fillPadded(text, RecordAccess::text(record, field));
}

/// What has not changed is not written, so a column that is wider than its member keeps its tail.
void saveIfChanged(const ColumnDefinition& column, const void* row, Record& record, const Field& field)
{
    if (column.member == MemberType::text) {
        // The record is read just as decode() reads it, so a row that was decoded and not touched
        // compares equal and nothing is written. The comparison covers the member's width: 10
        // bytes for a member of 10, even if the column has 20.
        std::string held(static_cast<std::size_t>(column.width), ' ');
        loadText(record, field, held);
        if (held != textIn(row, column))
            RecordAccess::setText(record, field, unpadded(textIn(row, column)));
        return;
    }
    withType(column, [&]<class Value>(Value*) {
        Value held{};
        load(record, field, held);
        if (!(held == as<Value>(row, column)))
            save(record, field, as<Value>(row, column));
    });
}

} // namespace

// everyColumn_ keeps dropped columns for structure(), while columns_ has those that exist now and
// have a member. The table's name is copied, but the names and versions in columns and tags remain
// views, so their text must outlive the table, as literals do.
TableDefinition::TableDefinition(std::string_view name, std::vector<ColumnDefinition> columns,
                                 std::vector<TagDefinition> tags)
    : name_(name), everyColumn_(std::move(columns)), tags_(std::move(tags))
{
    std::copy_if(everyColumn_.begin(), everyColumn_.end(), std::back_inserter(columns_),
                 [](const ColumnDefinition& column) {
                     // `latest` is "~", which sorts after the digits. A column since "1.13" is
                     // therefore included, and one until "1.20" is not, because "~" is not below
                     // "1.20".
                     return column.member != MemberType::none && column.lifetime.includes(latest);
                 });
}

Structure TableDefinition::structure(std::string_view version) const
{
    Structure structure;
    for (const ColumnDefinition& column : everyColumn_) {
        if (!column.lifetime.includes(version))
            continue;
        // widened("1.17", 20) gives 20 for version "1.16" and the member's own width from "1.17"
        // on. No text sorts below an empty widenedIn, so a column that was never widened has one
        // width throughout.
        const int width = version < column.widenedIn ? column.formerWidth : column.width;
        // A width that the type dictates wins over the described one, so a dropped column can be
        // given by name and type alone, with its width left at 0.
        const int fixed = store::fixedWidth(column.type);
        structure.columns.push_back({std::string(column.name), column.type, fixed ? fixed : width, column.places});
    }
    for (const TagDefinition& tag : tags_) {
        if (!tag.lifetime.includes(version))
            continue;
        std::string expression;
        for (std::size_t i = 0; i < tag.count; ++i) {
            // columnAt() knows only the present columns, whatever version is asked for. A tag of
            // an older version must therefore also be made of members that are still columns.
            const ColumnDefinition* column = columnAt(tag.offsets[i]);
            if (!column)
                throw std::logic_error("Tag " + std::string(tag.name) + " names a member that is no column");
            const std::string name(column->name);
            // DTOS turns a date into "yyyymmdd", which can be joined to texts and sorts by time. A
            // date column DATE followed by CODE gives "DTOS(DATE)+CODE".
            expression += (i > 0 ? "+" : "") + (column->type == ColumnType::date ? "DTOS(" + name + ")" : name);
        }
        // set() keeps one tag to a name: if two descriptions of the same name include this
        // version, the later one stands.
        structure.set(TableTag{std::string(tag.name), expression, tag.isDescending});
    }
    return structure;
}

const ColumnDefinition* TableDefinition::columnAt(std::size_t offset) const
{
    // The result stays valid as long as the table, since columns_ does not change after
    // construction.
    const auto found = std::find_if(columns_.begin(), columns_.end(),
                                    [&](const ColumnDefinition& column) { return column.offset == offset; });
    return found == columns_.end() ? nullptr : &*found;
}

std::string_view TableDefinition::tagOn(std::initializer_list<std::size_t> offsets) const
{
    std::string_view longer;
    for (const TagDefinition& tag : tags_) {
        // Order matters: a key of code and date does not begin with date. The count is tested
        // first, so that std::equal compares only offsets that the tag really has.
        if (!tag.lifetime.includes(latest) || tag.count < offsets.size() ||
            !std::equal(offsets.begin(), offsets.end(), tag.offsets.begin()))
            continue;
        // An exact key ends the search, while a longer one is only remembered. With a tag on code
        // and date followed by one on code, asking for code gives the second, although the first
        // begins with it too.
        if (tag.count == offsets.size())
            return tag.name;
        if (longer.empty())
            longer = tag.name;
    }
    if (longer.empty())
        throw std::logic_error("No tag of " + name_ + " begins with these columns");
    return longer;
}

bool TableDefinition::same(const void* left, const void* right) const
{
    return std::all_of(columns_.begin(), columns_.end(),
                       [&](const ColumnDefinition& column) { return sameMember(column, left, right); });
}

void TableDefinition::copyChanges(const void* before, const void* after, void* target) const
{
    for (const ColumnDefinition& column : columns_) {
        // What was not edited stays as `target` has it: with 10 before, 10 after and 12 in the
        // target, the 12 is kept.
        if (sameMember(column, before, after))
            continue;
        if (column.member == MemberType::text)
            fillPadded(textIn(target, column), textIn(after, column));
        else
            withType(column, [&]<class Value>(Value*) { as<Value>(target, column) = as<Value>(after, column); });
    }
}

namespace store {

// clang-format off
ColumnDefinition describe(const Decimal*) { return {{}, ColumnType::number, 18, 4, MemberType::decimal}; }
ColumnDefinition describe(const Date*) { return {{}, ColumnType::date, 8, 0, MemberType::date}; }
ColumnDefinition describe(const bool*) { return {{}, ColumnType::logical, 1, 0, MemberType::logical}; }
ColumnDefinition describe(const Memo*) { return {{}, ColumnType::memo, 4, 0, MemberType::memo}; }
ColumnDefinition describe(const PictureBytes*) { return {{}, ColumnType::picture, 4, 0, MemberType::picture}; }
ColumnDefinition describe(const QString*) { return {{}, ColumnType::text, 60, 0, MemberType::string}; }
// clang-format on

ColumnDefinition placed(ColumnDefinition column, std::string_view name, std::size_t offset)
{
    // describe() goes by the member's type alone, so the name and offset are filled in here.
    column.name = name;
    column.offset = offset;
    return column;
}

void decode(const TableDefinition& table, const Record& record, void* row)
{
    const Layout& layout = RecordAccess::layout(record);
    std::size_t hint = 0;
    for (const ColumnDefinition& column : table.columns()) {
        const Field* field = layout.find(column.name, hint);
        // The member keeps what the struct already holds, so the caller must pass a fresh row for
        // it to read as empty.
        if (!field)
            continue;
        // The next search gets the place after this field as its hint, which suits a file whose
        // columns stand in the table's order.
        hint = static_cast<std::size_t>(field - layout.fields.data()) + 1;
        if (column.member == MemberType::text)
            loadText(record, *field, textIn(row, column));
        else
            withType(column, [&]<class Value>(Value*) { load(record, *field, as<Value>(row, column)); });
    }
}

void encode(const TableDefinition& table, const void* row, Record& record)
{
    const Layout& layout = RecordAccess::layout(record);
    std::size_t hint = 0;
    for (const ColumnDefinition& column : table.columns()) {
        const Field* field = layout.find(column.name, hint);
        // A bool without a column is passed over if it is false, but if it is true it goes on to
        // layout.field().
        if (!field && isEmptyMember(column, row))
            continue;
        // A value that has no column to go to is refused, not lost.
        field = field ? field : &layout.field(column.name);
        hint = static_cast<std::size_t>(field - layout.fields.data()) + 1;
        saveIfChanged(column, row, record, *field);
    }
}

} // namespace store

} // namespace borvantis
