#pragma once

#include "platform/store/memo.h"
#include "platform/store/structure.h"
#include "platform/values/date.h"
#include "platform/values/decimal.h"

#include <map>
#include <memory>

namespace borvantis {

namespace store {
struct Field;
struct Layout;
} // namespace store

/// A row whose columns are reached by name: for structure steps, exports and tables that have no struct.
/// Names are upper case; one that the table lacks throws TableMissing. A null reads as the empty value.
class Record {
public:
    Record() = default;

    const std::string& tableName() const;
    const std::vector<TableColumn>& columns() const;
    bool has(std::string_view column) const;
    bool isDeleted() const { return bytes_.starts_with('*'); }
    bool isNull(std::string_view column) const;

    /// Any column as text: without padding on the right, a date as "yyyymmdd", a logical as "T" or "F".
    QString text(std::string_view column) const;
    Decimal number(std::string_view column) const;
    Date date(std::string_view column) const;
    bool logical(std::string_view column) const;
    /// A memo or a picture exactly as stored.
    QByteArray bytes(std::string_view column) const;

    /// For a text column, where it is cut to the width, or a memo.
    Record& setText(std::string_view column, const QString& text);
    /// Rounds to the column's places. Throws NumberTooWide.
    Record& setNumber(std::string_view column, const Decimal& number);
    Record& setDate(std::string_view column, Date date);
    Record& setLogical(std::string_view column, bool value);
    Record& setBytes(std::string_view column, const QByteArray& bytes);

    /// Takes over every column that the other row has under the same name.
    Record& copyFrom(const Record& other);

private:
    friend struct RecordAccess;

    const store::Field& field(std::string_view column) const;

    std::shared_ptr<const store::Layout> layout_;
    std::string bytes_;
    std::map<int, MemoValue> newMemos_; ///< by the column's offset; not yet in the memo file
};

} // namespace borvantis
