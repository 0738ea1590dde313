#include "platform/store/engine/journal.h"

#include "platform/store/errors.h"
#include "platform/store/format/bytes.h"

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

/// A list that does not check out was never written by us, as in a journal of an earlier layout: it is empty.
std::vector<std::string> decodedList(std::string_view bytes)
{
    if (bytes.size() < 10 || 10 + little(bytes.data(), 2) > bytes.size())
        return {};
    std::string_view names = bytes.substr(10, little(bytes.data(), 2));
    if (checksum(names) != little(&bytes[2], 8))
        return {};
    std::vector<std::string> tables;
    while (!names.empty()) {
        const std::size_t length = static_cast<unsigned char>(names[0]);
        if (length + 1 > names.size())
            return {};
        const std::string name(names.substr(1, length));
        if (!name.empty() && name.find_first_of("/\\") == name.npos)
            tables.push_back(name);
        names.remove_prefix(length + 1);
    }
    return tables;
}

std::string encoded(const JournalEntry& entry, const std::vector<std::string>& unsyncedTags)
{
    std::string bytes(entryStart, '\0');
    const std::string list = encodedList(unsyncedTags);
    bytes.replace(headerSize, list.size(), list);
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

Journal::Head Journal::head() const
{
    const std::string bytes = file_->readUpTo(0, entryStart);
    if (bytes.empty())
        return {};
    return {static_cast<State>(bytes[0]),
            decodedList(std::string_view(bytes).substr(std::min(bytes.size(), headerSize)))};
}

bool Journal::isBusy()
{
    return held_.expired() && exists() && head().state != State::clear;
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
    if (state_.state != State::clear || orphaned) {
        // An entry that is not whole was still being written, so nothing else had been touched.
        const auto entry = state_.state != State::clear ? read() : std::nullopt;
        recover_(state_.state, entry ? &*entry : nullptr, orphaned ? state_.unsyncedTags : std::vector<std::string>());
        if (state_.state != State::clear)
            setState(State::clear);
        if (orphaned)
            writeList({});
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
    std::vector<std::string> listed = state_.unsyncedTags;
    std::vector<std::string> left;
    for (const std::string& table : unsyncedTags) {
        if (std::find(listed.begin(), listed.end(), table) != listed.end())
            continue;
        listed.push_back(table);
        if (headerSize + encodedList(listed).size() > entryStart) {
            listed.pop_back();
            left.push_back(table);
        }
    }
    // Taken before the list is on the disc, and so before any page that it covers is written.
    if (left.size() < unsyncedTags.size() && !unsynced_)
        unsynced_ = file_->lock(unsyncedLock, os::LockKind::shared);
    const std::string bytes = encoded(entry, listed);
    (*file_)->write(0, bytes);
    (*file_)->sync();
    state_ = {State::writing, std::move(listed)};
    // What a pack or a restructure removes for good must not stay readable in the tail of an earlier entry.
    shouldShrink_ = bytes.size() > largeEntry || !entry.moves.empty();
    return left;
}

void Journal::setState(State state)
{
    (*file_)->write(0, std::string(1, static_cast<char>(state)));
    state_.state = state;
}

void Journal::writeList(const std::vector<std::string>& tables)
{
    (*file_)->write(headerSize, encodedList(tables));
    state_.unsyncedTags = tables;
}

void Journal::forgetUnsynced(const std::vector<std::string>& tables)
{
    std::vector<std::string> kept;
    for (const std::string& table : state_.unsyncedTags) {
        if (std::find(tables.begin(), tables.end(), table) == tables.end())
            kept.push_back(table);
    }
    if (kept != state_.unsyncedTags)
        writeList(kept);
    unsynced_ = {};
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
