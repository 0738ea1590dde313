#include "platform/store/engine/folder.h"

#include "platform/store/errors.h"

#include <QDir>
#include <QScopeGuard>

#include <algorithm>
#include <atomic>

namespace borvantis::store {

Folder::Folder(const QString& path, const FolderOptions& options)
    : path(QDir::cleanPath(path)),
      options(options),
      journal(this->path, this->options, [this](Journal::State state, const JournalEntry& entry) {
          state == Journal::State::moving ? moveFiles(*this, entry) : takeBack(*this, entry);
      })
{}

bool Folder::isJournalBusy()
{
    const bool kept = StepKeeper::areStepsKept();
    if (kept && journalClearInStep_ == StepKeeper::step())
        return false;
    const bool busy = journal.isBusy();
    journalClearInStep_ = kept && !busy ? StepKeeper::step() : 0;
    return busy;
}

Table& Folder::table(std::string_view name)
{
    const std::string upper = upperName(name);
    if (const auto known = tables_.find(upper); known != tables_.end())
        return known->second;
    if (name.empty() || name.find_first_of("/\\") != name.npos)
        throw TableMissing(QString::fromStdString("Table \"" + std::string(name) + '"'));
    return tables_.try_emplace(upper, *this, isContainerName(name) ? std::string(name) : upper).first->second;
}

Table* Folder::container()
{
    return options.container.isEmpty() ? nullptr : &table(options.container.toStdString() + ".DBC");
}

Selection Folder::select(Table& table)
{
    return {std::shared_ptr<Table>(shared_from_this(), &table)};
}

void Folder::closeTables()
{
    const Table* kept = container();
    for (auto& [name, table] : tables_) {
        if (&table != kept && !table.pending)
            table.close();
    }
}

void Folder::begin(std::vector<std::string> tables)
{
    if (options.access == Access::readOnly)
        throw WriteRefused("The database in " + path, "it is open for reading only");
    for (std::string& name : tables)
        name = upperName(name);
    std::sort(tables.begin(), tables.end());

    levels_.push_back(puts_.size());
    auto undo = qScopeGuard([this] { rollBack(); });
    for (const std::string& name : tables) {
        Table& table = this->table(name);
        if (table.pending)
            continue;
        Pending pending(table.files());
        // The last writer may have died in its commit. From here on nobody else can.
        if (journal.isBusy())
            journal.settle();
        table.pending.emplace(std::move(pending));
        ++table.changes;
        writing_.push_back(&table);
    }
    undo.dismiss();
}

void Folder::put(Table& table, RowNumber row, Pending::Change change)
{
    std::optional<Record> earlier;
    if (const Record* record = levels_.size() > 1 ? table.pending->find(row) : nullptr)
        earlier = *record;
    table.pending->put(row, std::move(change));
    ++table.changes;
    if (levels_.size() > 1)
        puts_.push_back({&table, row, std::move(earlier)});
}

RowNumber Folder::append(Table& table, Record record)
{
    const RowNumber row = table.pending->nextRow();
    table.pending->numberColumns(record);
    put(table, row, {{}, std::move(record)});
    return row;
}

void Folder::rollBack() noexcept
{
    for (; puts_.size() > levels_.back(); puts_.pop_back()) {
        Put& put = puts_.back();
        put.table->pending->restore(put.row, std::move(put.earlier));
        ++put.table->changes;
    }
    levels_.pop_back();
    if (!levels_.empty())
        return;
    for (Table* table : std::exchange(writing_, {})) {
        table->pending.reset();
        ++table->changes;
    }
}

void Folder::commit(JournalEntry entry)
{
    if (levels_.size() > 1) {
        levels_.pop_back();
        if (levels_.size() == 1)
            puts_.clear();
        return;
    }
    const auto end = qScopeGuard([this] { rollBack(); });
    std::vector<Table*> changed;
    for (Table* table : writing_) {
        Pending& pending = *table->pending;
        if (pending.changes().empty())
            continue;
        pending.prepare();
        changed.push_back(table);
        auto& rows = entry.tables.emplace_back(JournalEntry::Table{table->name(), pending.changesKeys()}).rows;
        for (const auto& [row, change] : pending.changes())
            rows.push_back({row, change.before, RecordAccess::bytes(change.after)});
    }
    if (!changed.empty() || !entry.moves.empty())
        write(changed, std::move(entry));
}

namespace {

std::atomic<std::uint64_t> commits = 0;

} // namespace

std::uint64_t Folder::commitsMade()
{
    return commits;
}

void Folder::write(const std::vector<Table*>& tables, JournalEntry entry)
{
    // Counted before anything is written, so that whatever was worked out from the rows before is not trusted
    // even if the commit fails half-way.
    ++commits;
    const auto committing = journal.lockForCommit();
    bool touched = false;
    try {
        // Readers stand back once they see the journal, so a stream of them cannot keep us from the latches.
        journal.begin(entry);
        std::vector<HeldLock> latches;
        for (Table* table : tables) {
            latches.push_back(table->files().latch(os::LockKind::exclusive));
            table->pending->changeTrees();
        }
        touched = true;
        for (Table* table : tables)
            table->pending->write();
        latches.clear();
        for (Table* table : tables)
            table->pending->sync();
        journal.setState(entry.moves.empty() ? Journal::State::clear : Journal::State::moving);
    } catch (...) {
        abandon(tables, touched ? &entry : nullptr);
        throw;
    }
    if (!entry.moves.empty()) {
        const bool failedBefore = std::exchange(hasFailed, true);
        moveFiles(*this, entry);
        journal.setState(Journal::State::clear);
        hasFailed = failedBefore;
    }
    journal.shrink();
}

void Folder::abandon(const std::vector<Table*>& tables, const JournalEntry* written) noexcept
{
    try {
        for (Table* table : tables) {
            if (auto& index = table->files().index)
                index->forget();
        }
        if (written) {
            journal.setState(Journal::State::writing);
            takeBack(*this, *written);
        }
        journal.setState(Journal::State::clear);
    } catch (const std::exception&) {
        // The journal stands, and whoever next uses the folder tries again.
        hasFailed = true;
    }
}

} // namespace borvantis::store
