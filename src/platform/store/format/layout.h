#pragma once

// The header of a DBF file.

#include "platform/store/format/charset.h"
#include "platform/store/format/field.h"
#include "platform/store/format/shared_file.h"
#include "platform/store/record.h"
#include "platform/store/stored.h"

namespace borvantis::store {

constexpr char liveMark = ' ';
constexpr char deletedMark = '*';
constexpr char endMark = 0x1A;

struct Layout {
    static constexpr std::size_t dateOffset = 1;
    static constexpr std::size_t countOffset = 4;

    std::string table;
    std::string header; ///< everything before the first row
    std::size_t rowLength = 0;
    std::vector<Field> fields; ///< without the hidden ones
    std::vector<TableColumn> columns;
    std::string blankRow;
    Charset charset;
    std::shared_ptr<MemoFile> memos;

    /// Throws TableDamaged.
    static Layout read(const SharedFile& file, std::string table);

    bool hasIndex() const;
    bool hasMemos() const;
    std::string backlink() const;
    std::uint64_t offsetOf(std::uint64_t row) const { return header.size() + (row - 1) * rowLength; }

    /// Null if there is none. The search starts at `hint`.
    const Field* find(std::string_view name, std::size_t hint = 0) const;
    /// Throws TableMissing.
    const Field& field(std::string_view name) const;
};

/// The header of a table without rows or index. Throws WriteRefused for columns that the format cannot hold.
std::string makeHeader(const QString& file, const std::vector<TableColumn>& columns, const std::string& backlink,
                       Charset charset);
void markIndexed(std::string& header, bool indexed);
void markAsContainer(std::string& header);
/// Today, as the three bytes at Layout::dateOffset.
std::string changeDate(const Layout& layout);

} // namespace borvantis::store

namespace borvantis {

/// The store's own way into a Record.
struct RecordAccess {
    static Record make(std::shared_ptr<const store::Layout> layout, std::string bytes);
    static const store::Layout& layout(const Record& record);
    static const std::string& bytes(const Record& record) { return record.bytes_; }
    static std::string& bytes(Record& record) { return record.bytes_; }
    static std::map<int, MemoValue>& newMemos(Record& record) { return record.newMemos_; }

    /// As Record::copyFrom(), but equal memos are not stored again, nor nulls cleared.
    static void copyChanges(const Record& from, Record& to);

    static bool hasNewMemo(const Record& record, const store::Field& field);
    static MemoValue memo(const Record& record, const store::Field& field);
    static void setMemo(Record& record, const store::Field& field, MemoValue memo);
    /// Any column as text, in our code page and perhaps padded.
    static std::string text(const Record& record, const store::Field& field);
    static void setText(Record& record, const store::Field& field, std::string_view text);
    static void setNumber(Record& record, const store::Field& field, const Decimal& number);
    static void setDate(Record& record, const store::Field& field, Date date);
    static void setLogical(Record& record, const store::Field& field, bool value);
};

} // namespace borvantis
