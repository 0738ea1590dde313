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

void takeBack(TableFiles& files, RowLocks& locks, const JournalEntry::Table& entry)
{
    const std::size_t length = files.layout->rowLength;
    const auto fits = [&](const JournalEntry::Row& row) {
        return row.number > 0 && row.after.size() == length && (row.before.empty() || row.before.size() == length);
    };
    // If they do not, another table has been put in this one's place.
    if (!std::all_of(entry.rows.begin(), entry.rows.end(), fits))
        return;
    const auto isNew = [](const JournalEntry::Row& row) { return row.before.empty(); };
    const auto firstNew = std::find_if(entry.rows.begin(), entry.rows.end(), isNew);
    const Rows changed(entry.rows.begin(), firstNew);
    const Rows appended(firstNew, entry.rows.end());

    if (!appended.empty()) {
        locks.lockHeader();
        locks.lockRows(appended.front().number, static_cast<RowNumber>(appended.size()));
    }
    for (const auto& row : changed)
        locks.lockRows(row.number);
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

void takeBack(Folder& folder, const JournalEntry& entry)
{
    for (const JournalEntry::Table& written : entry.tables) {
        Table& table = folder.table(written.name);
        const bool wasOpen = table.isOpen();
        if (!wasOpen && !openToMend(table))
            continue;
        const auto leaveAsFound = qScopeGuard([&] { wasOpen ? void(++table.changes) : table.close(); });
        RowLocks locks(table.files());
        takeBack(table.files(), table.pending ? table.pending->locks() : locks, written);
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
