#include "platform/store/engine/folder.h"
#include "platform/store/errors.h"

#include <QScopeGuard>

#include <algorithm>

namespace borvantis::store {
namespace {

using Rows = std::span<const JournalEntry::Row>;

/// A power cut keeps or loses each sector of a write as a whole.
constexpr std::size_t sectorSize = 512;

/// Whether bytes that lie at `offset` in a file are, in each sector, one of the candidates.
bool isMadeOf(std::string_view bytes, std::uint64_t offset, std::initializer_list<std::string_view> candidates)
{
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = sectorSize - (offset + at) % sectorSize;
        if (std::none_of(candidates.begin(), candidates.end(),
                         [&](std::string_view other) { return other.substr(at, length) == bytes.substr(at, length); }))
            return false;
        at += length;
    }
    return true;
}

/// Column by column, so that what another program has written since is left alone.
void takeBackChange(const TableFiles& files, const JournalEntry::Row& row)
{
    const Layout& layout = *files.layout;
    std::set<std::size_t> edges{1, layout.rowLength};
    for (const Field& field : layout.fields)
        edges.insert({field.offset, field.offset + field.size()});

    const std::string now = files.readRows(row.number);
    std::string restored = now;
    std::size_t start = 0;
    for (const std::size_t end : edges) {
        const auto column = [&](std::string_view bytes) { return bytes.substr(start, end - start); };
        if (isMadeOf(column(now), layout.offsetOf(row.number) + start, {column(row.before), column(row.after)}))
            restored.replace(start, end - start, column(row.before));
        start = end;
    }
    if (restored != now)
        files.rows->write(layout.offsetOf(row.number), restored);
}

/// Our new rows are cut off the end. One that another program has appended after can only be marked deleted.
void takeBackAppends(const TableFiles& files, Rows rows)
{
    const Layout& layout = *files.layout;
    const std::string unwritten(layout.rowLength, '\0');
    const std::string oldEnd = endMark + unwritten.substr(1);
    const std::string struckOut = deletedMark + layout.blankRow.substr(1);

    RowNumber count = files.rowCount();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (row->number > count)
            continue;
        const std::uint64_t offset = layout.offsetOf(row->number);
        std::string now = files.rows.readUpTo(offset, layout.rowLength);
        now.resize(layout.rowLength);
        if (!isMadeOf(now, offset, {row->after, unwritten, oldEnd, now[0] == deletedMark ? struckOut : unwritten}))
            continue;
        if (row->number == count)
            --count;
        else
            files.rows->write(offset, struckOut);
    }
    files.writeRowCount(count);
    files.rows->truncate(layout.offsetOf(count + 1ULL) + 1);
    files.rows->write(layout.offsetOf(count + 1ULL), {&endMark, 1});
}

/// The pages may be in any state, so the trees are built anew, in the same file and under the same headers,
/// where other programs expect them.
void rebuildTags(TableFiles& files)
{
    IndexFile& index = *files.index;
    auto undo = qScopeGuard([&] { index.forget(); });
    std::set<std::uint32_t> kept = pagesOf(index, index.directory());
    std::vector<Tag*> tags;
    for (Tag& tag : index.tags()) {
        kept.insert({tag.headerOffset, tag.headerOffset + pageSize});
        tag.isMaintainable ? tags.push_back(&tag) : kept.merge(pagesOf(index, tag));
    }
    const std::vector<Node> entries = files.collectKeys(tags);
    index.reuseAllBut(std::move(kept));
    for (std::size_t i = 0; i < tags.size(); ++i)
        buildTree(index, *tags[i], entries[i]);
    index.flush();
    index.file()->sync();
}

/// If they do not, another table has been put in this one's place, and its rows are not ours to judge.
bool fits(const TableFiles& files, const JournalEntry::Table& entry)
{
    const std::size_t length = files.layout->rowLength;
    return std::all_of(entry.rows.begin(), entry.rows.end(), [&](const JournalEntry::Row& row) {
        return row.number > 0 && row.after.size() == length && (row.before.empty() || row.before.size() == length);
    });
}

/// The rows of the entry changed in place, and those appended after them.
std::pair<Rows, Rows> split(const JournalEntry::Table& entry)
{
    const auto firstNew = std::find_if(entry.rows.begin(), entry.rows.end(),
                                       [](const JournalEntry::Row& row) { return row.before.empty(); });
    return {Rows(entry.rows.begin(), firstNew), Rows(firstNew, entry.rows.end())};
}

void lockRows(RowLocks& locks, Rows changed, Rows appended)
{
    if (!appended.empty()) {
        locks.lockHeader();
        locks.lockRows(appended.front().number, static_cast<RowNumber>(appended.size()));
    }
    for (const auto& row : changed)
        locks.lockRows(row.number);
}

/// Whether any piece of a row, cut at its columns and at the disc's sectors, still holds bytes from before the
/// commit that the commit changes. Pieces that another program has changed since tell nothing.
bool showsBefore(const TableFiles& files, const JournalEntry::Row& row)
{
    const Layout& layout = *files.layout;
    const std::uint64_t offset = layout.offsetOf(row.number);
    std::string now = files.rows.readUpTo(offset, layout.rowLength);
    now.resize(layout.rowLength);
    const std::string unwritten(layout.rowLength, '\0');
    const std::string oldEnd = endMark + unwritten.substr(1);
    const std::string struckOut = deletedMark + layout.blankRow.substr(1);
    const std::vector<std::string_view> before = row.before.empty()
                                                     ? std::vector<std::string_view>{unwritten, oldEnd, struckOut}
                                                     : std::vector<std::string_view>{row.before};
    std::set<std::size_t> edges{1, layout.rowLength};
    for (const Field& field : layout.fields)
        edges.insert({field.offset, field.offset + field.size()});
    for (std::size_t at = sectorSize - offset % sectorSize; at < layout.rowLength; at += sectorSize)
        edges.insert(at);
    std::size_t start = 0;
    for (const std::size_t end : edges) {
        const auto piece = [&](std::string_view bytes) { return bytes.substr(start, end - start); };
        for (const std::string_view earlier : before) {
            if (piece(now) == piece(earlier) && piece(earlier) != piece(row.after))
                return true;
        }
        start = end;
    }
    return false;
}

void takeBack(TableFiles& files, RowLocks& locks, const JournalEntry::Table& entry)
{
    if (!fits(files, entry))
        return;
    const auto [changed, appended] = split(entry);
    lockRows(locks, changed, appended);
    const HeldLock latch = files.latch(os::LockKind::exclusive);
    const RowNumber count = files.rowCount();
    for (const auto& row : changed) {
        if (row.number <= count)
            takeBackChange(files, row);
    }
    if (!appended.empty())
        takeBackAppends(files, appended);
    files.rows->sync();
    if (entry.changesKeys && files.index)
        rebuildTags(files);
}

/// Every row reached the disc; the header may not have, nor the tags.
void finish(TableFiles& files, RowLocks& locks, const JournalEntry::Table& entry)
{
    if (!fits(files, entry))
        return;
    const auto [changed, appended] = split(entry);
    lockRows(locks, changed, appended);
    const HeldLock latch = files.latch(os::LockKind::exclusive);
    if (!appended.empty() && files.rowCount() <= appended.back().number) {
        const RowNumber last = appended.back().number;
        files.rows->write(files.layout->offsetOf(last + 1ULL), {&endMark, 1});
        files.writeRowCount(last);
    }
    files.rows->sync();
    if (entry.changesKeys && files.index)
        rebuildTags(files);
}

/// A lost index must not keep the rows from being mended, or it could never be built again.
bool openToMend(Table& table)
{
    for (const bool withIndex : {true, false}) {
        try {
            table.open({.withIndex = withIndex, .afterCrash = true});
            return true;
        } catch (const TableMissing&) {
        } catch (const TableDamaged&) {
            if (!withIndex)
                throw;
        }
    }
    return false;
}

} // namespace

namespace {

/// Opens the table if need be, to mend it, and leaves it open or closed as it was. Does nothing if it is missing.
void mendTable(Folder& folder, const std::string& name, const std::function<void(Table&, RowLocks&)>& mend)
{
    Table& table = folder.table(name);
    const bool wasOpen = table.isOpen();
    if (!wasOpen && !openToMend(table))
        return;
    const auto leaveAsFound = qScopeGuard([&] { wasOpen ? void(++table.changes) : table.close(); });
    RowLocks locks(table.files());
    mend(table, table.pending ? table.pending->locks() : locks);
}

/// Whether every row of the commit reached the disc. The rows are synced before the commit returns, so a commit that
/// returned always has; one that had not yet may be finished or taken back alike.
bool wasWritten(Folder& folder, const JournalEntry& entry)
{
    bool written = true;
    for (const JournalEntry::Table& table : entry.tables) {
        mendTable(folder, table.name, [&](Table& found, RowLocks&) {
            const TableFiles& files = found.files();
            if (fits(files, table)) {
                written =
                    written && std::none_of(table.rows.begin(), table.rows.end(),
                                            [&](const JournalEntry::Row& row) { return showsBefore(files, row); });
            }
        });
    }
    return written;
}

} // namespace

void takeBack(Folder& folder, const JournalEntry& entry)
{
    for (const JournalEntry::Table& written : entry.tables)
        mendTable(folder, written.name,
                  [&](Table& table, RowLocks& locks) { takeBack(table.files(), locks, written); });
}

void recover(Folder& folder, Journal::State state, const JournalEntry* entry,
             const std::vector<std::string>& unsyncedTags)
{
    std::set<std::string> rebuilt;
    if (entry && state == Journal::State::writing) {
        // Half of a change across two folders follows the decision, which its deciding half alone can take.
        const auto& link = entry->link;
        const bool finishes = link ? !link->decides && Journal::isDecided(link->folder, folder.options, link->id)
                                   : wasWritten(folder, *entry);
        if (finishes) {
            for (const JournalEntry::Table& written : entry->tables)
                mendTable(folder, written.name,
                          [&](Table& table, RowLocks& locks) { finish(table.files(), locks, written); });
            if (!entry->moves.empty())
                moveFiles(folder, *entry);
        } else {
            takeBack(folder, *entry);
        }
        for (const JournalEntry::Table& written : entry->tables) {
            if (written.changesKeys)
                rebuilt.insert(upperName(written.name));
        }
    } else if (entry && state == Journal::State::moving) {
        moveFiles(folder, *entry);
    }
    for (const std::string& name : unsyncedTags) {
        if (!rebuilt.insert(upperName(name)).second)
            continue;
        mendTable(folder, name, [](Table& table, RowLocks&) {
            TableFiles& files = table.files();
            if (!files.index)
                return;
            const HeldLock latch = files.latch(os::LockKind::exclusive);
            rebuildTags(files);
        });
    }
}

void moveFiles(Folder& folder, const JournalEntry& entry)
{
    folder.table(entry.replaced).close();
    os::FileSystem& files = *folder.options.files;
    for (const auto& [from, to] : entry.moves) {
        if (from.isEmpty())
            files.remove(folder.path + '/' + to);
        else
            files.rename(folder.path + '/' + from, folder.path + '/' + to);
    }
    files.syncFolder(folder.path);
}

} // namespace borvantis::store
