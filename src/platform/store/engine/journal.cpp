#include "platform/store/engine/journal.h"

#include "platform/store/errors.h"
#include "platform/store/format/bytes.h"

#include <cstring>

namespace borvantis::store {
namespace {

// The state (1), the length of the entry (7), its checksum (8), the entry.
constexpr std::size_t headerSize = 16;
constexpr std::size_t largeEntry = 256 << 10;
constexpr os::ByteRange commitLock{0x1'0000'0000};
constexpr os::ByteRange creatingLock{0x1'0000'0002};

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

std::string encoded(const JournalEntry& entry)
{
    std::string bytes(headerSize, '\0');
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
    putLittle(&bytes[1], 7, bytes.size() - headerSize);
    putLittle(&bytes[8], 8, checksum(std::string_view(bytes).substr(headerSize)));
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

Journal::State Journal::state() const
{
    char state = 0;
    (*file_)->read(0, {&state, 1});
    return static_cast<State>(state);
}

bool Journal::isBusy()
{
    return held_.expired() && exists() && state() != State::clear;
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
    if (auto lock = hold(os::LockKind::shared); state() == State::clear)
        return lock;
    return lockForCommit();
}

Journal::Lock Journal::lockForCommit()
{
    create();
    auto lock = hold(os::LockKind::exclusive);
    if (const State found = state(); found != State::clear) {
        // An entry that is not whole was still being written, so nothing else had been touched.
        if (const auto entry = read())
            recover_(found, *entry);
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
    if (header.size() < headerSize || headerSize + little(&header[1], 7) > (*file_)->size())
        return std::nullopt;
    const std::string bytes = file_->read(headerSize, little(&header[1], 7));
    if (checksum(bytes) != little(&header[8], 8))
        return std::nullopt;
    return decoded(*file_, bytes);
}

void Journal::begin(const JournalEntry& entry)
{
    // Whoever made the file may have died before its name was safe.
    if (!isNameSafe_)
        options_.files->syncFolder(folder_);
    isNameSafe_ = true;
    const std::string bytes = encoded(entry);
    (*file_)->write(0, bytes);
    (*file_)->sync();
    // What a pack or a restructure removes for good must not stay readable in the tail of an earlier entry.
    shouldShrink_ = bytes.size() > largeEntry || !entry.moves.empty();
}

void Journal::setState(State state)
{
    (*file_)->write(0, std::string(1, static_cast<char>(state)));
    (*file_)->sync();
}

void Journal::shrink() noexcept
{
    try {
        if (std::exchange(shouldShrink_, false))
            (*file_)->truncate(headerSize);
    } catch (const os::FileError&) {
        // It only takes up room.
    }
}

} // namespace borvantis::store
