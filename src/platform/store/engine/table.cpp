#include "platform/store/engine/table.h"

#include "platform/store/engine/folder.h"

namespace borvantis::store {

TableFiles& Table::files()
{
    if (!files_)
        open({.exclusive = folder_.options.access == Access::exclusive});
    return *files_;
}

void Table::open(Opening opening)
{
    // Under the journal's lock nobody replaces the files between our opening them and marking them as in use.
    const auto settled = folder_.journal.settle();
    close();
    files_ = std::make_unique<TableFiles>(folder_.path, name_, folder_.options, opening);
    if (!settled && folder_.journal.exists()) {
        close();
        open(opening);
    }
}

void Table::close()
{
    if (pending)
        throw std::logic_error(name_ + " was closed inside a transaction");
    files_.reset();
    ++changes;
}

HeldLock Table::lockForReading()
{
    if (HeldLock latch = files().latch(os::LockKind::shared);
        pending || (files_->opening.exclusive && !folder_.hasFailed) || !folder_.isJournalBusy())
        return latch;
    // The commit under way waits for the latch that the step keeps.
    files_->letGoOfStep();
    const auto settled = folder_.journal.settle();
    return files().latch(os::LockKind::shared);
}

std::optional<Record> Table::read(RowNumber row)
{
    if (const Record* changed = pending ? pending->find(row) : nullptr)
        return *changed;
    const HeldLock reading = lockForReading();
    if (row == 0 || row > files_->keptRowCount())
        return std::nullopt;
    // A transaction decides on the row as it is stored now, whatever another program has written beside us.
    if (const std::string* kept = pending ? nullptr : files_->keptRow(row))
        return RecordAccess::make(files_->layout, *kept);
    std::string bytes = files_->readRows(row);
    files_->keepRow(row, bytes);
    return RecordAccess::make(files_->layout, std::move(bytes));
}

RowNumber Table::rowCount()
{
    return files().keptRowCount() + (pending ? pending->appended() : 0);
}

Record Table::blank()
{
    const auto& layout = files().layout;
    return RecordAccess::make(layout, layout->blankRow);
}

} // namespace borvantis::store
