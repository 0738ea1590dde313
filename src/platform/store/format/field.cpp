/*
 * Reads and writes one column's value within a whole row, in the form its type is stored in:
 * padded text, digits, or little-endian binary. The readers of single values treat a null column
 * as empty, but keyValue leaves the null check to its caller for types other than a date. The
 * setters build the bytes and hand them to setRaw, which also clears the null bit, so that writing
 * a value ends the null.
 */
#include "platform/store/format/field.h"

#include "platform/store/format/bytes.h"
#include "platform/values/text.h"

#include <QLocale>

#include <bit>
#include <charconv>
#include <cmath>

namespace borvantis::store {
namespace {

constexpr int currencyPlaces = 4;
constexpr double millisecondsInDay = 86'400'000;

// Goes through the shortest digits that read back as the same double, so 0.1 stays 0.1 and does
// not bring its long binary expansion. Infinities, NaN and sizes from 1e17 up give an empty
// Decimal.
Decimal decimalNear(double value)
{
    if (!std::isfinite(value) || std::abs(value) >= 1e17)
        return {};
    return Decimal::parse(QString::number(value, 'f', QLocale::FloatingPointShortest).toStdString()).value_or(0);
}

/// Other programs may write exponents, or asterisks for a number that did not fit.
Decimal decimalIn(std::string_view text)
{
    if (const auto plain = Decimal::parse(text))
        return *plain;
    // 1.5E3 comes out as 1500, and asterisks as 0.
    return decimalNear(nearestDouble(text));
}

} // namespace

int fixedWidth(ColumnType type)
{
    switch (type) {
    case ColumnType::logical: return 1;
    case ColumnType::memo:
    case ColumnType::picture:
    case ColumnType::integer: return 4;
    case ColumnType::date:
    case ColumnType::currency:
    case ColumnType::binaryDouble:
    case ColumnType::dateTime: return 8;
    default: return 0;
    }
}

double nearestDouble(std::string_view text)
{
    // from_chars accepts neither blanks nor a plus in front. It leaves value untouched on failure,
    // so unreadable text gives 0; what follows a valid number is ignored.
    text.remove_prefix(std::min(text.find_first_not_of(" +"), text.size()));
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool Field::isNumeric() const
{
    return std::string_view("NFIYB").find(static_cast<char>(type)) != std::string_view::npos;
}

char Field::blank() const
{
    if (isMemo())
        return width == 4 ? '\0' : ' ';
    return std::string_view("IYBT").find(static_cast<char>(type)) == std::string_view::npos ? ' ' : '\0';
}

Decimal Field::number(std::string_view row) const
{
    if (isNull(row) || isMemo())
        return {};
    const char* bytes = row.data() + offset;
    switch (type) {
    // The cast to a signed type brings back negative numbers: FF FF FF FF is -1.
    case ColumnType::integer: return static_cast<std::int32_t>(little32(bytes));
    case ColumnType::currency:
        // The lowest value of all has no opposite.
        return Decimal::fromUnits(std::max(static_cast<std::int64_t>(little(bytes, 8)), -INT64_MAX), currencyPlaces);
    case ColumnType::binaryDouble: return decimalNear(keyValue(row));
    default: return decimalIn(raw(row));
    }
}

Date Field::date(std::string_view row) const
{
    if (isNull(row))
        return {};
    // The first four bytes hold the day; the time in the other four is passed over.
    if (type == ColumnType::dateTime)
        return Date(QDate::fromJulianDay(little32(row.data() + offset)));
    return Date::fromDigits(unpadded(raw(row)));
}

bool Field::logical(std::string_view row) const
{
    const char letter = row[offset];
    return !isNull(row) && (letter == 'T' || letter == 't' || letter == 'Y' || letter == 'y');
}

std::uint32_t Field::block(std::string_view row) const
{
    if (isNull(row))
        return 0;
    return width == 4 ? little32(row.data() + offset) : static_cast<std::uint32_t>(Decimal::leading(raw(row)).toInt());
}

double Field::keyValue(std::string_view row) const
{
    const char* bytes = row.data() + offset;
    switch (type) {
    case ColumnType::date: return date(row).julianDay();
    // The time becomes a fraction of the day: 43,200,000 milliseconds add 0.5.
    case ColumnType::dateTime: return little32(bytes) + little32(bytes + 4) / millisecondsInDay;
    case ColumnType::integer: return static_cast<std::int32_t>(little32(bytes));
    case ColumnType::binaryDouble: return std::bit_cast<double>(little(bytes, 8));
    default: return nearestDouble(raw(row));
    }
}

void Field::setRaw(std::string& row, std::string_view bytes) const
{
    fillPadded({row.data() + offset, size()}, bytes);
    if (nullByte != 0)
        row[nullByte] = static_cast<char>(row[nullByte] & ~nullMask);
}

bool Field::setNumber(std::string& row, const Decimal& number) const
{
    std::string bytes;
    if (type == ColumnType::integer) {
        if (!std::in_range<std::int32_t>(number.toUnits(0)))
            return false;
        bytes = littleBytes(4, static_cast<std::uint64_t>(number.toUnits(0)));
    } else if (type == ColumnType::currency) {
        bytes = littleBytes(8, static_cast<std::uint64_t>(number.toUnits(currencyPlaces)));
    } else if (type == ColumnType::binaryDouble) {
        bytes = littleBytes(8, std::bit_cast<std::uint64_t>(nearestDouble(number.toText().toStdString())));
    } else {
        bytes = number.toAscii(places);
        // Checked before the padding, as size() - bytes.size() would wrap round for a longer text.
        if (bytes.size() > size())
            return false;
        bytes.insert(0, size() - bytes.size(), ' ');
    }
    setRaw(row, bytes);
    return true;
}

void Field::setDate(std::string& row, Date date) const
{
    // In a dateTime the day fills the low four bytes and the time after it becomes zero.
    setRaw(row, type == ColumnType::dateTime ? littleBytes(8, std::uint32_t(date.julianDay())) : date.toDigits());
}

void Field::setBlock(std::string& row, std::uint32_t block) const
{
    // A memo column of another width than four holds its block number as right-justified digits,
    // with blanks for none.
    if (width == 4)
        setRaw(row, littleBytes(4, block));
    else if (block == 0)
        setRaw(row, {});
    else
        setNumber(row, block);
}

} // namespace borvantis::store
