#pragma once

#include "platform/store/table_folder.h"

namespace borvantis {

/// A table, by its description or its name.
struct TableName {
    TableName(const TableDefinition& table) : name(table.name()) {}
    TableName(std::string_view table) : name(table) {}
    TableName(const std::string& table) : name(table) {}
    TableName(const char* table) : name(table) {}

    std::string name;
};

/// Writes to several tables of one folder that happen all together or not at all, and are durable once committed.
///
/// No other workstation can write to the tables named until the transaction ends, so "this number is free" and
/// "the payments sum to so much" stay true. Name those that a decision reads as well as those that are written,
/// and never keep one open while a dialog waits. Every read through the folder sees the writes made so far.
///
/// A transaction begun inside another joins it: its commit() hands its writes to the outer one, and ending without
/// takes back only its own. So a rule can be called by a larger rule, or thousands of times for one commit.
class Transaction {
public:
    /// Throws WriteRefused for a read-only folder, and TableInUse after a few seconds' wait.
    template <class... Tables>
    Transaction(TableFolder& folder, const TableName& first, const Tables&... more)
        : Transaction(folder, std::vector<TableName>{first, TableName(more)...})
    {}
    Transaction(TableFolder& folder, const std::vector<TableName>& tables);
    Transaction(const Transaction&) = delete;
    ~Transaction();

    /// The row as it is now, locked against other programs too; nothing if it has been deleted.
    template <class Row>
    std::optional<Stored<Row>> reread(const Stored<Row>& row)
    {
        return store::toStored<Row>(row.storedIn, lockRow(TableFolder::tableOf(row), row.rowNumber));
    }

    /// Throws NumberTooWide, as do update() and apply(), and then has changed nothing.
    template <class Row>
    Stored<Row> append(const TableOf<Row>& table, const std::type_identity_t<Row>& row)
    {
        return {row, appendRow(table, &row), &table};
    }
    /// Columns are matched by name, so the record may come from any table.
    Stored<Record> append(std::string_view table, const Record& record);

    /// Stores every field of a row that was read inside this transaction. Throws Failure if it has been deleted.
    template <class Row>
    void update(const Stored<Row>& row)
    {
        if constexpr (std::is_same_v<Row, Record>)
            updateRecord(row, row.rowNumber);
        else
            updateRow(row.storedIn, &row.row(), row.rowNumber);
    }

    /// The row as it is now with the edit's changes made to it, not yet stored; nothing if it has been deleted.
    template <class Row>
    std::optional<Stored<Row>> merged(const Edit<Row>& edit)
    {
        auto fresh = reread(edit.loaded);
        if (fresh)
            static_cast<const TableOf<Row>*>(fresh->storedIn)->copyChanges(edit.loaded, edit.edited, *fresh);
        return fresh;
    }
    /// Stores merged() and returns it.
    template <class Row>
    std::optional<Stored<Row>> apply(const Edit<Row>& edit)
    {
        auto fresh = merged(edit);
        if (fresh)
            update(*fresh);
        return fresh;
    }

    /// Marks the row as deleted. False if it already was.
    template <class Row>
    bool remove(const Stored<Row>& row)
    {
        return removeRow(TableFolder::tableOf(row), row.rowNumber);
    }
    /// Returns how many there were.
    template <class Row>
    std::size_t removeAll(const Rows<Row>& rows)
    {
        std::size_t removed = 0;
        for (const auto& row : rows)
            removed += remove(row) ? 1U : 0U;
        return removed;
    }

    /// Ends the transaction. If it throws, nothing has been written.
    void commit();
    /// Ends this transaction and one of another folder as one change: both are written or neither, also if a
    /// workstation dies or a call fails at any point, since whoever next uses either folder finishes or takes back
    /// what was cut short. This folder decides: until it can be reached, the other cannot be mended. Neither may be
    /// inside another transaction. If it throws, nothing has been written, unless the folders could not be reached
    /// even to take it back; then whoever comes next finishes or takes back both.
    void commitWith(Transaction& other);

private:
    store::Table& held(std::string_view table) const;
    std::optional<store::Found> lockRow(std::string_view table, RowNumber row);
    Record liveRow(std::string_view table, RowNumber row);
    RowNumber appendRow(const TableDefinition& table, const void* row);
    void updateRow(const TableDefinition* table, const void* row, RowNumber number);
    void updateRecord(const Record& record, RowNumber number);
    bool removeRow(std::string_view table, RowNumber row);

    std::shared_ptr<store::Folder> folder_; ///< null once ended
};

} // namespace borvantis
