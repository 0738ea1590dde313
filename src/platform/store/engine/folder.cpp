#include "platform/store/engine/folder.h"

#include "platform/store/errors.h"

#include <QDir>
#include <QScopeGuard>

#include <algorithm>
#include <atomic>

namespace borvantis::store {

namespace {

std::atomic<std::uint64_t> commits = 0;

} // namespace

Folder::Folder(const QString& path, const FolderOptions& options)
    : path(QDir::cleanPath(path)),
      options(options),
      journal(this->path, this->options,
              [this](Journal::State state, const JournalEntry* entry, const std::vector<std::string>& unsyncedTags) {
                  recover(*this, state, entry, unsyncedTags);
              })
{}

Folder::~Folder()
{
    if (unsyncedTags_.empty())
        return;
    try {
        // Under the commit lock, so that no commit can write pages between our sync and the list's change.
        const auto committing = journal.lockForCommit();
        std::vector<std::string> synced;
        for (const auto& [name, indexPath] : unsyncedTags_) {
            if (Table& table = this->table(name); table.isOpen() && table.files().index)
                table.files().index->file()->sync();
            else if (const auto file = options.files->open(indexPath, os::OpenMode::write))
                file->sync();
            synced.push_back(name);
        }
        journal.forgetUnsynced(synced);
    } catch (const std::exception&) {
        // The list stays, and whoever next finds nobody holding its lock builds those tags again.
    }
}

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
    const std::vector<Table*> changed = prepare(entry);
    if (!changed.empty() || !entry.moves.empty())
        write(changed, std::move(entry));
}

std::vector<Table*> Folder::prepare(JournalEntry& entry)
{
    if (levels_.size() != 1)
        throw std::logic_error("A transaction inside another was committed with one of another folder");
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
    return changed;
}

void Folder::commitWith(Folder& other)
{
    const auto end = qScopeGuard([this] { rollBack(); });
    const auto otherEnd = qScopeGuard([&other] { other.rollBack(); });
    JournalEntry ours;
    JournalEntry theirs;
    const std::vector<Table*> changed = prepare(ours);
    const std::vector<Table*> otherChanged = other.prepare(theirs);
    if (changed.empty() || otherChanged.empty()) {
        // Only one folder changes, and its own commit is all or nothing.
        changed.empty() ? other.write(otherChanged, std::move(theirs)) : write(changed, std::move(ours));
        return;
    }
    const std::string id = Journal::newLinkId(other.path);
    theirs.link = {path, id, false};
    ours.link = {other.path, id, true};

    // The other half first, so that its rows are on the disc before ours decide; its journal is taken before ours,
    // whose decision a mending of the other half may need to read.
    ++commits;
    const auto theirLock = other.journal.lockForCommit();
    bool theyTouched = false;
    try {
        other.writeRows(otherChanged, theirs, theyTouched);
    } catch (...) {
        other.abandon(otherChanged, theyTouched ? &theirs : nullptr);
        throw;
    }
    const auto ourLock = journal.lockForCommit();
    bool touched = false;
    try {
        writeRows(changed, ours, touched);
    } catch (...) {
        abandon(changed, touched ? &ours : nullptr);
        other.abandon(otherChanged, &theirs);
        throw;
    }
    try {
        journal.decide(id);
    } catch (...) {
        // The decision may have been written without reaching the disc. It is withdrawn for certain before anything
        // is taken back; should even that fail, both halves stay as they are for whoever comes next.
        try {
            journal.undecide(id);
        } catch (const std::exception&) {
            other.hasFailed = hasFailed = true;
            throw;
        }
        abandon(changed, &ours);
        other.abandon(otherChanged, &theirs);
        throw;
    }
    // Decided: from here on, whoever finds either half finishes it.
    try {
        other.journal.clearAndSync();
        journal.forgetDecision(id);
    } catch (const os::FileError&) {
        other.hasFailed = hasFailed = true;
    }
}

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
        writeRows(tables, entry, touched);
    } catch (...) {
        abandon(tables, touched ? &entry : nullptr);
        throw;
    }
    // Every row is on the disc, so the commit stands: whoever finds the entry after a crash finishes it.
    if (!entry.moves.empty()) {
        const bool failedBefore = std::exchange(hasFailed, true);
        journal.setState(Journal::State::moving);
        moveFiles(*this, entry);
        journal.setState(Journal::State::clear);
        hasFailed = failedBefore;
    } else {
        try {
            journal.setState(Journal::State::clear);
        } catch (const os::FileError&) {
            // Our own reads, too, then look at the journal and finish the commit.
            hasFailed = true;
        }
    }
    journal.shrink();
}

void Folder::writeRows(const std::vector<Table*>& tables, const JournalEntry& entry, bool& touched)
{
    std::vector<std::string> keyed;
    for (Table* table : tables) {
        if (table->pending->changesKeys())
            keyed.push_back(table->name());
        table->pending->syncMemos();
    }
    // The tags of the tables listed in the journal are built again after a power cut, so their pages need not wait
    // for the disc: the rows are enough to build them from.
    const std::vector<std::string> unlisted = journal.begin(entry, keyed);
    const auto isListed = [&](const Table* table) {
        return std::find(unlisted.begin(), unlisted.end(), table->name()) == unlisted.end();
    };
    for (Table* table : tables) {
        if (table->pending->changesKeys() && isListed(table))
            unsyncedTags_.try_emplace(table->name(), table->files().index->file().path());
    }
    // Readers stand back once they see the journal, so a stream of them cannot keep us from the latches.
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
        table->pending->sync(!isListed(table));
}

void Folder::abandon(const std::vector<Table*>& tables, const JournalEntry* written) noexcept
{
    try {
        for (Table* table : tables) {
            if (auto& index = table->files().index)
                index->forget();
        }
        if (written)
            takeBack(*this, *written);
        journal.setState(Journal::State::clear);
    } catch (const std::exception&) {
        // The journal stands, and whoever next uses the folder tries again.
        hasFailed = true;
    }
}

} // namespace borvantis::store
