#include "platform/store/engine/journal.h"

#include "platform/store/errors.h"
#include "platform/store/format/bytes.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cstring>

namespace borvantis::store {
namespace {

// The state (1), the length of the entry (7) and its checksum (8); in the rest of the first sector, the list of tables
// whose tags may not be on the disc; from the second sector on, the entry. Each sector is kept or lost as a whole, so
// the list is always one that was written.
constexpr std::size_t headerSize = 16;
constexpr std::size_t entryStart = 512;
constexpr std::size_t largeEntry = 256 << 10;
constexpr os::ByteRange commitLock{0x1'0000'0000};
constexpr os::ByteRange creatingLock{0x1'0000'0002};
constexpr os::ByteRange unsyncedLock{0x1'0000'0004};

/// Named like the container's files, so that it is cleared away with them.
const char* const journalName = "/JOURNAL.DCJ";

std::uint64_t checksum(std::string_view bytes)
{
    std::uint64_t sum = bytes.size();
    const char* next = bytes.data();
    for (std::size_t left = bytes.size(); left > 0;) {
        const std::size_t count = left < 8 ? left : 8;
        std::uint64_t word = 0;
        std::memcpy(&word, next, count);
        sum = (sum ^ word) * 0x9E37'79B9'7F4A'7C15;
        sum ^= sum >> 29;
        next += count;
        left -= count;
    }
    return sum;
}

/// The length of the names (2), their checksum (8), and each name after its length (1).
std::string encodedList(const std::vector<std::string>& tables)
{
    std::string names;
    for (const std::string& table : tables)
        names += static_cast<char>(table.size()) + table;
    return littleBytes(2, names.size()) + littleBytes(8, checksum(names)) + names;
}

/// A list that does not check out was never written by us, as in a journal of an earlier layout.
std::optional<std::vector<std::string>> decodedList(std::string_view bytes)
{
    if (bytes.size() < 10 || 10 + little(bytes.data(), 2) > bytes.size())
        return std::nullopt;
    std::string_view names = bytes.substr(10, little(bytes.data(), 2));
    if (checksum(names) != little(&bytes[2], 8))
        return std::nullopt;
    std::vector<std::string> tables;
    while (!names.empty()) {
        const std::size_t length = static_cast<unsigned char>(names[0]);
        if (length + 1 > names.size())
            return std::nullopt;
        const std::string name(names.substr(1, length));
        if (!name.empty() && name.find_first_of("/\\") == name.npos)
            tables.push_back(name);
        names.remove_prefix(length + 1);
    }
    return tables;
}

std::string encoded(const JournalEntry& entry, const std::string& lists)
{
    std::string bytes(entryStart, '\0');
    bytes.replace(headerSize, lists.size(), lists);
    const auto number = [&](std::size_t value) { bytes += littleBytes(4, value); };
    const auto text = [&](const std::string& value) {
        number(value.size());
        bytes += value;
    };
    number(entry.tables.size());
    for (const auto& table : entry.tables) {
        text(table.name);
        number(table.changesKeys);
        number(table.rows.size());
        for (const auto& row : table.rows) {
            number(row.number);
            text(row.before);
            text(row.after);
        }
    }
    text(entry.replaced);
    number(entry.moves.size());
    for (const auto& move : entry.moves) {
        text(move.from.toStdString());
        text(move.to.toStdString());
    }
    if (entry.link) {
        text(entry.link->folder.toStdString());
        text(entry.link->id);
        number(entry.link->decides);
    }
    bytes[0] = static_cast<char>(Journal::State::writing);
    putLittle(&bytes[1], 7, bytes.size() - entryStart);
    putLittle(&bytes[8], 8, checksum(std::string_view(bytes).substr(entryStart)));
    return bytes;
}

JournalEntry decoded(const SharedFile& file, std::string_view bytes)
{
    const auto take = [&](std::size_t length) {
        if (length > bytes.size())
            file.damaged("it ends too soon");
        return std::exchange(bytes, bytes.substr(length)).substr(0, length);
    };
    const auto number = [&] { return little32(take(4).data()); };
    const auto text = [&] { return std::string(take(number())); };
    const auto fileName = [&] {
        const QString name = QString::fromStdString(text());
        if (name.contains('/'))
            file.damaged("it names a file outside its folder");
        return name;
    };
    JournalEntry entry;
    for (auto tables = number(); tables > 0; --tables) {
        auto& table = entry.tables.emplace_back(JournalEntry::Table{fileName().toStdString(), number() != 0});
        for (auto rows = number(); rows > 0; --rows)
            table.rows.push_back({number(), text(), text()});
    }
    entry.replaced = fileName().toStdString();
    for (auto moves = number(); moves > 0; --moves)
        entry.moves.push_back({fileName(), fileName()});
    if (!bytes.empty()) {
        JournalEntry::Link link{QString::fromStdString(text()), text()};
        link.decides = number() != 0;
        if (!link.folder.startsWith('/'))
            file.damaged("it names a folder by a relative path");
        entry.link = std::move(link);
    }
    return entry;
}

} // namespace

bool Journal::exists()
{
    if (!file_)
        file_ = openShared(folder_ + journalName, options_);
    return file_.has_value();
}

void Journal::create()
{
    if (exists())
        return;
    const QString path = folder_ + journalName;
    file_.emplace(options_.files->open(path, os::OpenMode::create), path, options_.patience);
}

Journal::Head Journal::decodedHead(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    Head head{static_cast<State>(bytes[0])};
    const std::string_view lists = bytes.substr(std::min(bytes.size(), headerSize));
    if (auto unsynced = decodedList(lists)) {
        head.unsyncedTags = std::move(*unsynced);
        head.decided = decodedList(lists.substr(10 + little(lists.data(), 2))).value_or(std::vector<std::string>());
    }
    return head;
}

std::string Journal::encodedLists(const Head& head)
{
    return encodedList(head.unsyncedTags) + encodedList(head.decided);
}

Journal::Head Journal::head() const
{
    return decodedHead(file_->readUpTo(0, entryStart));
}

bool Journal::isBusy()
{
    // Only the state is wanted, which every read of a table asks for: the lists need not be read.
    return held_.expired() && exists() && decodedHead(file_->readUpTo(0, 1)).state != State::clear;
}

Journal::Lock Journal::hold(os::LockKind kind)
{
    if (kind == os::LockKind::exclusive && !file_->isWritable())
        throw WriteRefused(file_->path(), "it is read-only");
    auto lock = std::make_shared<HeldLock>(file_->lock(commitLock, kind));
    held_ = lock;
    return lock;
}

Journal::Lock Journal::settle()
{
    if (!held_.expired() || !exists())
        return held_.lock();
    {
        auto lock = hold(os::LockKind::shared);
        state_ = head();
        // Whether a listed table's tags need building again is asked under the commit lock.
        if (state_.state == State::clear && (state_.unsyncedTags.empty() || unsynced_ || !file_->isWritable()))
            return lock;
    }
    return lockForCommit();
}

bool Journal::isOrphaned(const Head& head)
{
    // Only under the commit lock, so that no other workstation is looking at the same time.
    return !head.unsyncedTags.empty() && !unsynced_ && file_->tryLock(unsyncedLock);
}

Journal::Lock Journal::lockForCommit()
{
    create();
    auto lock = hold(os::LockKind::exclusive);
    state_ = head();
    const bool orphaned = isOrphaned(state_);
    if (state_.state == State::clear && !orphaned)
        return lock;
    // An entry that is not whole was still being written, so nothing else had been touched.
    const auto entry = state_.state != State::clear ? read() : std::nullopt;
    recover_(state_.state, entry ? &*entry : nullptr, orphaned ? state_.unsyncedTags : std::vector<std::string>());
    if (orphaned) {
        state_.unsyncedTags.clear();
        writeLists();
    }
    if (state_.state == State::clear)
        return lock;
    if (entry && entry->link && !entry->link->decides) {
        // The deciding folder keeps its decision until this half is clear for certain.
        clearAndSync();
        forgetDecision(entry->link->folder, options_, entry->link->id);
    } else {
        setState(State::clear);
    }
    return lock;
}

HeldLock Journal::lockForCreating()
{
    create();
    return file_->lock(creatingLock);
}

std::optional<JournalEntry> Journal::read() const
{
    const std::string header = file_->readUpTo(0, headerSize);
    if (header.size() < headerSize || entryStart + little(&header[1], 7) > (*file_)->size())
        return std::nullopt;
    const std::string bytes = file_->read(entryStart, little(&header[1], 7));
    if (checksum(bytes) != little(&header[8], 8))
        return std::nullopt;
    return decoded(*file_, bytes);
}

std::vector<std::string> Journal::begin(const JournalEntry& entry, const std::vector<std::string>& unsyncedTags)
{
    // Whoever made the file may have died before its name was safe.
    if (!isNameSafe_)
        options_.files->syncFolder(folder_);
    isNameSafe_ = true;
    Head listed = state_;
    std::vector<std::string> left;
    for (const std::string& table : unsyncedTags) {
        if (std::find(listed.unsyncedTags.begin(), listed.unsyncedTags.end(), table) != listed.unsyncedTags.end())
            continue;
        listed.unsyncedTags.push_back(table);
        if (headerSize + encodedLists(listed).size() > entryStart) {
            listed.unsyncedTags.pop_back();
            left.push_back(table);
        }
    }
    // Taken before the list is on the disc, and so before any page that it covers is written.
    if (left.size() < unsyncedTags.size() && !unsynced_)
        unsynced_ = file_->lock(unsyncedLock, os::LockKind::shared);
    const std::string bytes = encoded(entry, encodedLists(listed));
    (*file_)->write(0, bytes);
    (*file_)->sync();
    header_ = bytes.substr(0, headerSize);
    state_ = std::move(listed);
    state_.state = State::writing;
    // What a pack or a restructure removes for good must not stay readable in the tail of an earlier entry.
    shouldShrink_ = bytes.size() > largeEntry || !entry.moves.empty();
    return left;
}

void Journal::setState(State state)
{
    (*file_)->write(0, std::string(1, static_cast<char>(state)));
    state_.state = state;
}

void Journal::writeLists()
{
    (*file_)->write(headerSize, encodedLists(state_));
}

void Journal::forgetUnsynced(const std::vector<std::string>& tables)
{
    const auto erased = std::erase_if(state_.unsyncedTags, [&](const std::string& table) {
        return std::find(tables.begin(), tables.end(), table) != tables.end();
    });
    if (erased > 0)
        writeLists();
    unsynced_ = {};
}

namespace {

/// An id begins with a mark of the other folder, so that decisions on it can be known as settled.
std::string folderMark(const QString& folder)
{
    return QString::number(checksum(folder.toStdString()) & 0xFFFF'FFFF, 16).rightJustified(8, '0').toStdString();
}

} // namespace

void Journal::decide(const std::string& id)
{
    // The other half is now ours, so every earlier change on it has been finished or taken back there.
    std::erase_if(state_.decided, [&](const std::string& earlier) { return earlier.starts_with(id.substr(0, 8)); });
    state_.decided.push_back(id);
    std::string bytes = header_ + encodedLists(state_);
    if (bytes.size() > entryStart)
        throw WriteRefused(file_->path(), "it has no room for another change across folders");
    bytes[0] = static_cast<char>(State::clear);
    (*file_)->write(0, bytes);
    state_.state = State::clear;
    (*file_)->sync();
}

void Journal::undecide(const std::string& id)
{
    std::erase(state_.decided, id);
    (*file_)->write(0, header_ + encodedLists(state_));
    state_.state = State::writing;
    (*file_)->sync();
}

void Journal::forgetDecision(const std::string& id)
{
    if (std::erase(state_.decided, id) > 0)
        writeLists();
}

void Journal::clearAndSync()
{
    setState(State::clear);
    (*file_)->sync();
}

bool Journal::isDecided(const QString& folder, const FolderOptions& options, const std::string& id)
{
    const QString path = folder + journalName;
    const auto file = openShared(path, options);
    if (!file) {
        // A folder that is there and has no journal never decided anything; one that is not there may only be out of
        // reach, and then nobody can tell.
        if (options.files->list(folder).isEmpty())
            throw os::FileError(path + " cannot be reached, and a change that spans it and this folder is unfinished");
        return false;
    }
    const HeldLock reading = file->lock(commitLock, os::LockKind::shared);
    const Head head = decodedHead(file->readUpTo(0, entryStart));
    return std::find(head.decided.begin(), head.decided.end(), id) != head.decided.end();
}

void Journal::forgetDecision(const QString& folder, const FolderOptions& options, const std::string& id) noexcept
{
    try {
        const auto file = openShared(folder + journalName, options);
        if (!file || !file->isWritable())
            return;
        const HeldLock writing = file->lock(commitLock);
        Head head = decodedHead(file->readUpTo(0, entryStart));
        if (std::erase(head.decided, id) > 0)
            (*file)->write(headerSize, encodedLists(head));
    } catch (const Failure&) {
    }
}

std::string Journal::newLinkId(const QString& otherFolder)
{
    return folderMark(otherFolder) + QString::number(QRandomGenerator::system()->generate64(), 16).toStdString();
}

void Journal::shrink() noexcept
{
    try {
        if (std::exchange(shouldShrink_, false))
            (*file_)->truncate(entryStart);
    } catch (const os::FileError&) {
        // It only takes up room.
    }
}

} // namespace borvantis::store
