/*
 * Reads and writes single columns of a row through the fields of its layout, and copies columns
 * between rows of different layouts. Record's own methods look the field up and translate between
 * Qt types and the code page; RecordAccess works on the bytes. A value whose type differs from the
 * column's goes through text. A memo that has been set waits in newMemos_, apart from the row's
 * bytes, and is found there first when read.
 */
#include "platform/store/record.h"

#include "platform/store/errors.h"
#include "platform/store/format/bytes.h"
#include "platform/store/format/layout.h"
#include "platform/values/text.h"

#include <QTime>

namespace borvantis {

using store::Field;

namespace {

/// "yyyymmdd hh:mm:ss", to the nearest second.
std::string momentText(const Field& field, std::string_view row)
{
    const Date day = field.date(row);
    // The four bytes from offset + 4 hold milliseconds. The limit below keeps rounding from
    // running into the next day: 86,399,700 gives 86,400 seconds, which addSecs() would wrap to
    // midnight, and is cut to 23:59:59.
    const auto seconds = (store::little(row.data() + field.offset + 4, 4) + 500) / 1000;
    const QTime time = QTime(0, 0).addSecs(static_cast<int>(std::min<std::uint64_t>(seconds, 86'399)));
    return day.isEmpty() ? "" : day.toDigits() + time.toString(" HH:mm:ss").toStdString();
}

// Raw bytes are copied only when both columns agree in type, width, places and charset. A null
// takes the way through text as well, so it arrives as the empty value.
void copyField(const Record& from, const Field& source, Record& to, const Field& target)
{
    const std::string& row = RecordAccess::bytes(from);
    const bool sameCharset = RecordAccess::layout(from).charset.mark() == RecordAccess::layout(to).charset.mark();
    if (source.isMemo() && target.isMemo())
        RecordAccess::setMemo(to, target, RecordAccess::memo(from, source));
    else if (source.type == target.type && source.width == target.width && source.places == target.places &&
             sameCharset && !source.isNull(row))
        target.setRaw(RecordAccess::bytes(to), source.raw(row));
    else
        RecordAccess::setText(to, target, RecordAccess::text(from, source));
}

} // namespace

Record RecordAccess::make(std::shared_ptr<const store::Layout> layout, std::string bytes)
{
    // The bytes have to be a row of this layout, because fields find their values in it by offset.
    Record record;
    record.layout_ = std::move(layout);
    record.bytes_ = std::move(bytes);
    return record;
}

const store::Layout& RecordAccess::layout(const Record& record)
{
    if (!record.layout_)
        throw std::logic_error("A record that belongs to no table was used");
    return *record.layout_;
}

void RecordAccess::copyChanges(const Record& from, Record& to)
{
    std::size_t hint = 0;
    for (const Field& target : layout(to).fields) {
        const Field* source = layout(from).find(target.name, hint++);
        if (!source)
            continue;
        // Memos are compared by content, the rest by raw bytes and null mark. An equal memo is not
        // set again, so it does not become a new one.
        const bool same = target.isMemo() ? memo(from, *source) == memo(to, target)
                                          : source->raw(from.bytes_) == target.raw(to.bytes_) &&
                                                source->isNull(from.bytes_) == target.isNull(to.bytes_);
        if (!same)
            copyField(from, *source, to, target);
    }
}

bool RecordAccess::hasNewMemo(const Record& record, const Field& field)
{
    return record.newMemos_.contains(static_cast<int>(field.offset));
}

MemoValue RecordAccess::memo(const Record& record, const Field& field)
{
    if (!field.isMemo())
        return MemoValue(QByteArray::fromStdString(std::string(unpadded(text(record, field)))));
    // A memo set on this record goes before the stored one, whose block number the row still
    // carries. Block 0 means no memo.
    if (const auto held = record.newMemos_.find(static_cast<int>(field.offset)); held != record.newMemos_.end())
        return held->second;
    const std::uint32_t block = field.block(record.bytes_);
    return block == 0 ? MemoValue() : MemoValue(record.layout_->memos, block);
}

void RecordAccess::setMemo(Record& record, const Field& field, MemoValue memo)
{
    if (field.isMemo())
        record.newMemos_[static_cast<int>(field.offset)] = std::move(memo);
    else
        setText(record, field, memo.bytes().toStdString());
}

std::string RecordAccess::text(const Record& record, const Field& field)
{
    const std::string& row = record.bytes_;
    if (field.isMemo())
        return memo(record, field).bytes().toStdString();
    if (field.isNumeric())
        return field.number(row).toAscii(field.type == ColumnType::currency ? 4 : field.places);
    if (field.type == ColumnType::logical)
        return field.logical(row) ? "T" : "F";
    if (field.type == ColumnType::dateTime)
        return momentText(field, row);
    return field.isNull(row) ? "" : record.layout_->charset.imported(std::string(field.raw(row)));
}

// For a number, what parse() refuses goes to Decimal::leading(). A logical becomes true only for a
// capital T at the start: "true" gives F. A date takes the first eight characters, so the form
// that momentText() writes will do.
void RecordAccess::setText(Record& record, const Field& field, std::string_view text)
{
    if (field.type == ColumnType::text)
        field.setRaw(record.bytes_, record.layout_->charset.exported(std::string(text)));
    else if (field.isMemo())
        setMemo(record, field, MemoValue(QByteArray(text.data(), std::ssize(text))));
    else if (field.isNumeric())
        setNumber(record, field, Decimal::parse(text).value_or(Decimal::leading(text)));
    else if (field.type == ColumnType::logical)
        field.setRaw(record.bytes_, text.starts_with('T') ? "T" : "F");
    else
        field.setDate(record.bytes_, Date::fromDigits(text.substr(0, 8)));
}

void RecordAccess::setNumber(Record& record, const Field& field, const Decimal& number)
{
    // Columns that are not numeric go on to setText(), which comes back here only for numeric
    // ones, so the two cannot call each other for ever. A number that does not fit throws, naming
    // column and table.
    if (!field.isNumeric())
        setText(record, field, number.toText().toStdString());
    else if (!field.setNumber(record.bytes_, number))
        throw NumberTooWide(number.toGrouped(field.places),
                            QString::fromStdString(field.name + " of " + record.layout_->table));
}

void RecordAccess::setDate(Record& record, const Field& field, Date date)
{
    setText(record, field, date.toDigits());
}

void RecordAccess::setLogical(Record& record, const Field& field, bool value)
{
    setText(record, field, value ? "T" : "F");
}

const std::string& Record::tableName() const
{
    return RecordAccess::layout(*this).table;
}

const std::vector<TableColumn>& Record::columns() const
{
    return RecordAccess::layout(*this).columns;
}

bool Record::has(std::string_view column) const
{
    // A record without a layout answers no here, where field() throws.
    return layout_ && layout_->find(column);
}

const Field& Record::field(std::string_view column) const
{
    return RecordAccess::layout(*this).field(column);
}

bool Record::isNull(std::string_view column) const
{
    return field(column).isNull(bytes_);
}

QString Record::text(std::string_view column) const
{
    const Field& found = field(column);
    const std::string text = RecordAccess::text(*this, found);
    // A memo keeps its trailing blanks and gets "\n" line ends; other columns lose their padding.
    return found.isMemo() ? fromCodePage(text).replace("\r\n", "\n") : fromCodePage(unpadded(text));
}

Decimal Record::number(std::string_view column) const
{
    return field(column).number(bytes_);
}

Date Record::date(std::string_view column) const
{
    return field(column).date(bytes_);
}

bool Record::logical(std::string_view column) const
{
    return field(column).logical(bytes_);
}

QByteArray Record::bytes(std::string_view column) const
{
    // A column that is no memo gives its text without padding.
    return RecordAccess::memo(*this, field(column)).bytes();
}

Record& Record::setText(std::string_view column, const QString& text)
{
    // Going through Memo gives the text CR LF line ends, whereas setBytes() takes its bytes as
    // they come.
    if (const Field& found = field(column); found.isMemo())
        RecordAccess::setMemo(*this, found, Memo(text));
    else
        RecordAccess::setText(*this, found, toCodePage(text));
    return *this;
}

Record& Record::setNumber(std::string_view column, const Decimal& number)
{
    RecordAccess::setNumber(*this, field(column), number);
    return *this;
}

Record& Record::setDate(std::string_view column, Date date)
{
    RecordAccess::setDate(*this, field(column), date);
    return *this;
}

Record& Record::setLogical(std::string_view column, bool value)
{
    RecordAccess::setLogical(*this, field(column), value);
    return *this;
}

Record& Record::setBytes(std::string_view column, const QByteArray& bytes)
{
    RecordAccess::setMemo(*this, field(column), MemoValue(bytes));
    return *this;
}

// Unlike copyChanges(), this copies equal columns too, so every memo column that is found in the
// other row becomes a new memo. Columns that the other row lacks keep their values.
Record& Record::copyFrom(const Record& other)
{
    std::size_t hint = 0;
    for (const Field& target : RecordAccess::layout(*this).fields) {
        if (const Field* source = RecordAccess::layout(other).find(target.name, hint++))
            copyField(other, *source, *this, target);
    }
    return *this;
}

} // namespace borvantis
