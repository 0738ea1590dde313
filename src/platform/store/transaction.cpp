/*
 * Changes rows by locking and reading each one, editing a copy and storing that copy under the
 * same row number. The methods reach their table through held(), which insists on an open
 * transaction and a table with pending writes. The update and remove methods get the current row
 * from lockRow() and give the old and new versions to put(). folder_ also serves as the open flag:
 * both commits null it before calling the folder, so the destructor rolls back only a transaction
 * that was not handed to a commit.
 */
#include "platform/store/transaction.h"

#include "platform/store/engine/folder.h"

namespace borvantis {
namespace {

/// Stores a changed copy of a locked row, unless nothing has changed.
void put(store::Folder& folder, store::Table& table, RowNumber row, const Record& before, Record after)
{
    // New memos count as a change of their own, even when the bytes of both versions are equal.
    if (RecordAccess::bytes(before) != RecordAccess::bytes(after) || !RecordAccess::newMemos(after).empty())
        folder.put(table, row, {RecordAccess::bytes(before), std::move(after)});
}

} // namespace

std::uint64_t commitsMade()
{
    return store::Folder::commitsMade();
}

Transaction::Transaction(TableFolder& folder, const std::vector<TableName>& tables) : folder_(folder.folder_)
{
    std::vector<std::string> names;
    for (const TableName& table : tables)
        names.push_back(table.name);
    // If begin() throws, the constructor has not finished, so the destructor does not run and no
    // rollBack() follows.
    folder_->begin(std::move(names));
}

Transaction::~Transaction()
{
    if (folder_)
        folder_->rollBack();
}

void Transaction::commit()
{
    if (!folder_)
        throw std::logic_error("A transaction was committed twice");
    // folder_ is null before commit() runs, so if that throws, the destructor does not call
    // rollBack() as well.
    std::exchange(folder_, nullptr)->commit();
}

void Transaction::commitWith(Transaction& other)
{
    if (!folder_ || !other.folder_)
        throw std::logic_error("A transaction was committed twice");
    if (folder_ == other.folder_)
        throw std::logic_error("Two transactions of one folder were committed as one");
    // Both pointers are taken before the call, so neither destructor rolls back afterwards,
    // however it ends. The local keeps this folder alive meanwhile.
    const auto first = std::exchange(folder_, nullptr);
    first->commitWith(*std::exchange(other.folder_, nullptr));
}

store::Table& Transaction::held(std::string_view table) const
{
    if (!folder_)
        throw std::logic_error("A transaction was used after its commit");
    store::Table& found = folder_->table(table);
    if (!found.pending)
        throw std::logic_error("The transaction does not name " + found.name());
    return found;
}

std::optional<store::Found> Transaction::lockRow(std::string_view table, RowNumber row)
{
    store::Table& found = held(table);
    // The lock comes before the read, since a row read first could change before its lock was
    // held. A row that already has a pending write is not locked again.
    if (row > 0 && !found.pending->find(row))
        found.pending->locks().lockRows(row);
    return folder_->select(found).at(row);
}

Record Transaction::liveRow(std::string_view table, RowNumber row)
{
    auto found = lockRow(table, row);
    if (!found)
        throw Failure("The record has been deleted by another user.");
    return std::move(found->record);
}

RowNumber Transaction::appendRow(const TableDefinition& table, const void* row)
{
    store::Table& target = held(table.name());
    Record record = target.blank();
    store::encode(table, row, record);
    return folder_->append(target, std::move(record));
}

Stored<Record> Transaction::append(std::string_view table, const Record& record)
{
    store::Table& target = held(table);
    const RowNumber row = folder_->append(target, target.blank().copyFrom(record));
    // Taken from the pending writes, so the result has the target table's columns and not those of
    // the record passed in.
    return {*target.pending->find(row), row};
}

void Transaction::updateRow(const TableDefinition* table, const void* row, RowNumber number)
{
    const Record before = liveRow(TableFolder::nameOf(table), number);
    // Encoding goes over a copy of the current row, and put() comes last, so an exception from
    // encode() leaves nothing stored.
    Record after = before;
    store::encode(*table, row, after);
    put(*folder_, held(table->name()), number, before, std::move(after));
}

void Transaction::updateRecord(const Record& record, RowNumber number)
{
    const Record before = liveRow(record.tableName(), number);
    Record after = before;
    RecordAccess::copyChanges(record, after);
    put(*folder_, held(record.tableName()), number, before, std::move(after));
}

bool Transaction::removeRow(std::string_view table, RowNumber row)
{
    const auto found = lockRow(table, row);
    if (!found)
        return false;
    Record after = found->record;
    // Only the first byte changes; the other bytes and the row number stay, and the removal is
    // stored like an update.
    RecordAccess::bytes(after).front() = store::deletedMark;
    put(*folder_, held(table), row, found->record, std::move(after));
    return true;
}

} // namespace borvantis
