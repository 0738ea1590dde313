#pragma once

#include "platform/store/structure.h"
#include "platform/values/date.h"
#include "platform/values/decimal.h"

namespace borvantis::store {

/// A column's place in a row, and how its value is written there. `row` is always the whole row.
struct Field : TableColumn {
    std::size_t offset = 0;
    std::size_t nullByte = 0; ///< in the row; 0 if the column cannot be null
    char nullMask = 0;
    std::size_t counterOffset = 0; ///< in the file, of a self-numbering column's next value; otherwise 0

    std::size_t size() const { return static_cast<std::size_t>(width); }
    bool isMemo() const { return type == ColumnType::memo || type == ColumnType::picture; }
    bool isNumeric() const;
    bool isNull(std::string_view row) const { return nullByte != 0 && (row[nullByte] & nullMask) != 0; }

    std::string_view raw(std::string_view row) const { return row.substr(offset, size()); }
    /// What an empty value is filled with.
    char blank() const;

    Decimal number(std::string_view row) const;
    Date date(std::string_view row) const;
    bool logical(std::string_view row) const;
    std::uint32_t block(std::string_view row) const;
    /// A number, date or time as keys hold it.
    double keyValue(std::string_view row) const;

    /// Cuts or pads with blanks.
    void setRaw(std::string& row, std::string_view bytes) const;
    /// False, and nothing is changed, if the number is too wide.
    bool setNumber(std::string& row, const Decimal& number) const;
    void setDate(std::string& row, Date date) const;
    void setBlock(std::string& row, std::uint32_t block) const;
};

/// 0 for a type whose width is chosen.
int fixedWidth(ColumnType type);

/// The double nearest to a decimal text, or 0.
double nearestDouble(std::string_view text);

} // namespace borvantis::store
