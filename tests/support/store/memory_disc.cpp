/*
 * A file system in memory, shared by stations that act as separate workstations on one disc.
 * Contents and names are both held as they are now and as last synced, with the changes in
 * between, so that cutPower can rebuild what a power cut might leave. Each station call passes
 * through Station::call, which counts it over the whole disc and can make a chosen one fail. Locks
 * and claims belong to an open file and go when it closes or its station dies. Files must be
 * closed before the disc goes, because closing one reaches back to its station.
 */
#include "support/store/memory_disc.h"

#include <QDir>

#include <algorithm>
#include <set>

namespace borvantis::test {
namespace {

/// A power cut keeps or loses each sector of a write as a whole.
constexpr std::uint64_t sectorSize = 512;

// Covers the bytes from start up to but not including end. The owner is the open file, so two
// files opened on one station can exclude each other.
struct Lock {
    const void* owner;
    std::uint64_t start;
    std::uint64_t end;
    os::LockKind kind;
};

bool excludes(os::LockKind a, os::LockKind b)
{
    return a == os::LockKind::exclusive || b == os::LockKind::exclusive;
}

// The data of one file, whatever its names. Names and open files share it, so it outlives the
// removal of a name for as long as a file is open on it.
struct Contents {
    struct Write {
        std::uint64_t offset;
        std::string bytes;
        bool truncates = false; ///< then the offset is the new size
    };

    std::string synced;
    std::string current;
    // In the order they were made, since a cut replays them over the synced bytes and later ones
    // may cover earlier ones.
    std::vector<Write> unsynced = {};
    std::vector<Lock> locks = {};
    std::map<const void*, os::LockKind> claims = {};

    void put(const Write& write, std::string& bytes, std::mt19937* chance) const
    {
        if (write.truncates) {
            // Given chance, a truncation happens or is lost as a whole, at even odds; without
            // chance it takes effect.
            if (!chance || (*chance)() % 2 == 0)
                bytes.resize(write.offset, '\0');
            return;
        }
        // Cuts the write at sector boundaries, and each piece is kept or lost by itself: 600 bytes
        // at offset 500 fall into pieces of 12, 512 and 76. Without chance, no piece is kept.
        for (std::uint64_t at = 0; at < write.bytes.size();) {
            const std::uint64_t length =
                std::min(sectorSize - (write.offset + at) % sectorSize, write.bytes.size() - at);
            if (chance && (*chance)() % 2 == 0) {
                // An earlier piece may have been lost, so the gap up to this one is filled with
                // zeros.
                if (bytes.size() < write.offset + at + length)
                    bytes.resize(write.offset + at + length, '\0');
                bytes.replace(write.offset + at, length, write.bytes, at, length);
            }
            at += length;
        }
    }

    void cut(std::mt19937* chance)
    {
        current = synced;
        for (const Write& write : unsynced)
            put(write, current, chance);
        unsynced.clear();
        // What came through the cut is now what the disc holds, so a second cut cannot take it
        // away.
        synced = current;
        locks.clear();
        claims.clear();
    }

    // Frees a range within the owner's locks and keeps what sticks out on either side: a lock of 0
    // to 10 freed from 3 to 5 leaves 0 to 3 and 5 to 10.
    void unlock(const void* owner, std::uint64_t start, std::uint64_t end)
    {
        std::vector<Lock> kept;
        for (const Lock& lock : locks) {
            if (lock.owner != owner || lock.end <= start || end <= lock.start) {
                kept.push_back(lock);
                continue;
            }
            if (lock.start < start)
                kept.push_back({owner, lock.start, start, lock.kind});
            if (end < lock.end)
                kept.push_back({owner, end, lock.end, lock.kind});
        }
        locks = std::move(kept);
    }

    void release(const void* owner)
    {
        std::erase_if(locks, [owner](const Lock& lock) { return lock.owner == owner; });
        claims.erase(owner);
    }
};

using Inode = std::shared_ptr<Contents>;

/// A change of a folder's names. Those that are not synced are lost from the last back, as a journalled file
/// system loses them.
struct NameChange {
    QString from; ///< empty for a new file or a second name
    QString to;   ///< empty for a removal
    Inode inode;
    bool exchanges = false; ///< then the two are folders, and everything below each moves below the other in one step
};

/// The path with the folder at its start put in the other's place, or as it was if it lies below neither.
QString exchanged(const QString& path, const QString& one, const QString& other)
{
    for (const auto& [from, to] : {std::pair{one, other}, std::pair{other, one}}) {
        // The slash keeps a folder "job1" from matching names below "job10".
        if (path.startsWith(from + '/'))
            return to + path.mid(from.size());
    }
    return path;
}

QString parentOf(const QString& path)
{
    return path.left(path.lastIndexOf('/'));
}

} // namespace

// What the stations share. The synced names with all the unsynced changes made to them in order
// give the present names.
struct MemoryDisc::State {
    std::map<QString, Inode> names;
    std::map<QString, Inode> syncedNames;
    std::vector<NameChange> unsyncedNames;
    std::uint64_t calls = 0;
    // The number of each call that synced a file or a folder.
    std::vector<std::uint64_t> syncs;
    std::optional<std::pair<std::uint64_t, Fault>> fault;
    std::vector<std::unique_ptr<Station>> stations;

    // Works on the map it is given, so that the same steps serve the present names and the replay
    // after a power cut. The new name replaces whatever had it.
    void rename(std::map<QString, Inode>& in, const NameChange& change) const
    {
        if (change.exchanges) {
            // Built apart, because changing names in place could overwrite one side of the
            // exchange before it was moved.
            std::map<QString, Inode> moved;
            for (const auto& [path, inode] : in)
                moved[exchanged(path, change.from, change.to)] = inode;
            in = std::move(moved);
            return;
        }
        if (!change.from.isEmpty())
            in.erase(change.from);
        if (!change.to.isEmpty())
            in[change.to] = change.inode;
    }
};

class MemoryDisc::OpenFile final : public os::File {
public:
    OpenFile(Station& station, Inode inode, QString path, bool writable)
        : station_(station), inode_(std::move(inode)), path_(std::move(path)), writable_(writable)
    {}
    ~OpenFile() override;

    std::size_t read(std::uint64_t offset, std::span<char> bytes) override
    {
        // Comes first here and in the other counted calls: it throws for a fault or a dead
        // station, so a call that fails has changed nothing.
        call("read");
        const std::string& current = inode_->current;
        // Reading at or past the end gives 0 bytes, not an error.
        if (offset >= current.size())
            return 0;
        const std::size_t count = std::min<std::uint64_t>(bytes.size(), current.size() - offset);
        std::copy_n(current.data() + offset, count, bytes.data());
        return count;
    }

    void write(std::uint64_t offset, std::string_view bytes) override
    {
        call("write to");
        requireWritable();
        std::string& current = inode_->current;
        // Writing past the end fills the gap with zeros.
        if (current.size() < offset + bytes.size())
            current.resize(offset + bytes.size(), '\0');
        current.replace(offset, bytes.size(), bytes);
        inode_->unsynced.push_back({offset, std::string(bytes)});
    }

    std::uint64_t size() override
    {
        call("read");
        return inode_->current.size();
    }

    void truncate(std::uint64_t size) override
    {
        call("write to");
        requireWritable();
        inode_->current.resize(size, '\0');
        inode_->unsynced.push_back({size, {}, true});
    }

    void sync() override;

    // Locks of this same file never stand in the way. Its own part of the range is replaced, so an
    // exclusive lock of 0 to 10 locked as shared from 4 to 6 stays exclusive on both sides. A
    // refusal leaves the locks as they were.
    bool tryLock(os::ByteRange range, os::LockKind kind) override
    {
        call("lock");
        const std::uint64_t end = range.start + range.length;
        for (const Lock& lock : inode_->locks) {
            if (lock.owner != this && lock.start < end && range.start < lock.end && excludes(kind, lock.kind))
                return false;
        }
        inode_->unlock(this, range.start, end);
        inode_->locks.push_back({this, range.start, end, kind});
        return true;
    }

    // Not counted as a call, and not refused on a dead station.
    void unlock(os::ByteRange range) noexcept override
    {
        inode_->unlock(this, range.start, range.start + range.length);
    }

    // A claim is on the whole file and is weighed against other claims only, not against byte
    // locks. Claiming again replaces the kind held.
    bool tryClaim(os::LockKind kind) override
    {
        call("lock");
        for (const auto& [owner, held] : inode_->claims) {
            if (owner != this && excludes(kind, held))
                return false;
        }
        inode_->claims[this] = kind;
        return true;
    }

    void dropClaim() noexcept override { inode_->claims.erase(this); }

    /// As the system does for a process that ends.
    void releaseAll() noexcept { inode_->release(this); }

private:
    void call(const char* action);
    void requireWritable() const
    {
        if (!writable_)
            throw os::FileError("Cannot write to " + path_ + ": it is open for reading.");
    }

    Station& station_;
    Inode inode_;
    QString path_;
    bool writable_;
};

class MemoryDisc::Station final : public os::FileSystem {
public:
    explicit Station(State& state) : state_(state) {}

    // The gate for counted calls. A dead station refuses without counting, so the numbering goes
    // on with the calls of live stations.
    void call(const char* action, const QString& path)
    {
        const auto refuse = [&](const char* reason) {
            throw os::FileError(QString("Cannot %1 %2: %3.").arg(action, path, reason));
        };
        if (isDead_)
            refuse("the workstation has stopped");
        ++state_.calls;
        // The count only rises, so a fault strikes once, and one set for a number already passed
        // never strikes.
        if (!state_.fault || state_.fault->first != state_.calls)
            return;
        // The station dies before the error is thrown, so its locks are already free when the
        // caller sees the failure.
        if (state_.fault->second == Fault::die)
            die();
        refuse("the disc failed");
    }

    // Ends the workstation but not the disc: what it wrote stays there, still unsynced, for the
    // others to read. Its open files remain as objects whose counted calls throw.
    void die() noexcept
    {
        isDead_ = true;
        for (OpenFile* file : files_)
            file->releaseAll();
    }

    void forget(OpenFile* file) { files_.erase(file); }
    // Records the number of the latest call, so it must follow call() within the same operation.
    void noteSync() { state_.syncs.push_back(state_.calls); }

    // Gives null for a missing file unless it may be created. Creating one that exists opens it
    // with its contents.
    std::unique_ptr<os::File> open(const QString& path, os::OpenMode mode) override
    {
        const QString name = QDir::cleanPath(path);
        call("open", name);
        auto found = state_.names.find(name);
        if (found == state_.names.end()) {
            if (mode != os::OpenMode::create)
                return nullptr;
            const NameChange made{{}, name, std::make_shared<Contents>()};
            state_.rename(state_.names, made);
            // The new name is a change of its own: syncing the file does not save it, syncFolder
            // does.
            state_.unsyncedNames.push_back(made);
            found = state_.names.find(name);
        }
        auto file = std::make_unique<OpenFile>(*this, found->second, name, mode != os::OpenMode::read);
        files_.insert(file.get());
        return file;
    }

    // Gives the files directly in the folder; folders below it are left out.
    QStringList list(const QString& folder) override
    {
        const QString parent = QDir::cleanPath(folder);
        call("read", parent);
        QStringList names;
        for (const auto& [path, inode] : state_.names) {
            if (parentOf(path) == parent)
                names << path.mid(parent.size() + 1);
        }
        return names;
    }

    /// A folder is there while a name lies below it.
    QStringList listTree(const QString& folder) override
    {
        const QString top = QDir::cleanPath(folder) + '/';
        call("read", top);
        // A set, because files in one folder each bring up that folder's name.
        std::set<QString> names;
        for (const auto& [path, inode] : state_.names) {
            if (!path.startsWith(top))
                continue;
            const QString name = path.mid(top.size());
            names.insert(name);
            // Adds each folder on the way, with a slash at its end: "a/b/c.txt" also gives "a/"
            // and "a/b/".
            for (qsizetype slash = name.indexOf('/'); slash >= 0; slash = name.indexOf('/', slash + 1))
                names.insert(name.left(slash + 1));
        }
        return {names.begin(), names.end()};
    }

    bool rename(const QString& from, const QString& to) override
    {
        const NameChange change{QDir::cleanPath(from), QDir::cleanPath(to), nullptr};
        call("replace", change.to);
        const auto found = state_.names.find(change.from);
        if (found == state_.names.end())
            return false;
        // The change carries the file itself, so a replay does not have to look it up under the
        // old name.
        const NameChange made{change.from, change.to, found->second};
        state_.rename(state_.names, made);
        state_.unsyncedNames.push_back(made);
        return true;
    }

    void remove(const QString& path) override
    {
        const QString name = QDir::cleanPath(path);
        call("delete", name);
        // Removing a name that is not there does nothing and leaves no change behind.
        if (state_.names.erase(name) > 0)
            state_.unsyncedNames.push_back({name, {}, nullptr});
    }

    void syncFolder(const QString& folder) override
    {
        call("write to", QDir::cleanPath(folder));
        noteSync();
        // Settles the names of the whole disc, not just this folder's. The files' contents stay
        // unsynced.
        state_.syncedNames = state_.names;
        state_.unsyncedNames.clear();
    }

    /// A folder is there while a name lies below it.
    os::PathKind kindOf(const QString& path) override
    {
        const QString name = QDir::cleanPath(path);
        call("read", name);
        return kindIn(name);
    }

    /// Folders are there by the names below them, so one is made by what is written into it; a file in the way of
    /// one is refused, as the disc does.
    void makeFolder(const QString& path) override
    {
        const QString name = QDir::cleanPath(path);
        call("create the folder", name);
        for (QString above = name; above.contains('/') && !above.isEmpty(); above = parentOf(above)) {
            if (state_.names.contains(above))
                throw os::FileError("Cannot create the folder " + name + ": " + above + " is a file.");
        }
    }

    // Counts as a call and may fail, but changes nothing, since folders have no entry of their
    // own.
    void removeFolder(const QString& path) override { call("delete", QDir::cleanPath(path)); }

    void link(const QString& from, const QString& to) override
    {
        const NameChange change{QDir::cleanPath(from), QDir::cleanPath(to), nullptr};
        call("link", change.to);
        const auto found = state_.names.find(change.from);
        // Unlike rename, link does not replace: a file or a folder of that name refuses it.
        if (found == state_.names.end() || kindIn(change.to) != os::PathKind::none)
            throw os::FileError("Cannot link " + change.to + ": the file has gone or the name is taken.");
        // With no old name in the change, the first name stays and both lead to the same contents.
        const NameChange made{{}, change.to, found->second};
        state_.rename(state_.names, made);
        state_.unsyncedNames.push_back(made);
    }

    bool exchange(const QString& first, const QString& second) override
    {
        const NameChange made{QDir::cleanPath(first), QDir::cleanPath(second), nullptr, true};
        call("exchange", made.to);
        // A folder with nothing below it does not exist here, so it cannot be exchanged either.
        if (kindIn(made.from) != os::PathKind::folder || kindIn(made.to) != os::PathKind::folder)
            throw os::FileError("Cannot exchange " + made.from + " and " + made.to + ": they are not both folders.");
        state_.rename(state_.names, made);
        state_.unsyncedNames.push_back(made);
        return true;
    }

    void removeTree(const QString& path) override
    {
        const QString name = QDir::cleanPath(path);
        call("delete", name);
        // Gathered first, since erasing from the map while walking it would break the walk.
        std::vector<QString> gone;
        for (const auto& [each, inode] : state_.names) {
            if (each == name || each.startsWith(name + '/'))
                gone.push_back(each);
        }
        for (const QString& each : gone) {
            state_.names.erase(each);
            // A single call, but a change for each name, so a power cut may leave the tree half
            // removed.
            state_.unsyncedNames.push_back({each, {}, nullptr});
        }
    }

private:
    // Kept apart from kindOf so that link and exchange can ask without counting another call.
    os::PathKind kindIn(const QString& name) const
    {
        if (state_.names.contains(name))
            return os::PathKind::file;
        // Names below the folder sort together from "name/" on, so the first one at or after it
        // settles the question.
        const auto below = state_.names.lower_bound(name + '/');
        return below != state_.names.end() && below->first.startsWith(name + '/') ? os::PathKind::folder
                                                                                  : os::PathKind::none;
    }

    State& state_;
    std::set<OpenFile*> files_;
    bool isDead_ = false;
};

MemoryDisc::OpenFile::~OpenFile()
{
    releaseAll();
    station_.forget(this);
}

// Saves the whole contents, including what was written through other open files, but not the
// file's name.
void MemoryDisc::OpenFile::sync()
{
    call("write to");
    station_.noteSync();
    inode_->synced = inode_->current;
    inode_->unsynced.clear();
}

void MemoryDisc::OpenFile::call(const char* action)
{
    station_.call(action, path_);
}

MemoryDisc::MemoryDisc() : state_(std::make_unique<State>()) {}

// Copies files, names and unsynced changes, so a test can cut the power on the copy and go on with
// the first. The calls, syncs, fault and stations start afresh.
MemoryDisc::MemoryDisc(const MemoryDisc& other) : MemoryDisc()
{
    // Maps each file to its one copy, so that names which shared a file share the copy too.
    std::map<const Contents*, Inode> copies;
    const auto copied = [&](const Inode& inode) {
        // Removals and exchanges carry no file.
        if (!inode)
            return inode;
        auto& copy = copies[inode.get()];
        if (!copy) {
            copy = std::make_shared<Contents>(*inode);
            // The owners are files open on the other disc, which would never release them here.
            copy->locks.clear();
            copy->claims.clear();
        }
        return copy;
    };
    for (const auto& [name, inode] : other.state_->names)
        state_->names[name] = copied(inode);
    for (const auto& [name, inode] : other.state_->syncedNames)
        state_->syncedNames[name] = copied(inode);
    for (const NameChange& change : other.state_->unsyncedNames)
        state_->unsyncedNames.push_back({change.from, change.to, copied(change.inode), change.exchanges});
}

MemoryDisc::~MemoryDisc() = default;

os::FileSystem& MemoryDisc::station()
{
    // Held by pointer, so the reference stays good as more stations are added.
    return *state_->stations.emplace_back(std::make_unique<Station>(*state_));
}

std::uint64_t MemoryDisc::calls() const
{
    return state_->calls;
}

const std::vector<std::uint64_t>& MemoryDisc::syncs() const
{
    return state_->syncs;
}

void MemoryDisc::faultAt(std::uint64_t call, Fault fault)
{
    // Numbers start at 1 and run over all stations: calls() + 1 makes the very next call fail. A
    // new fault replaces the one set before.
    state_->fault.emplace(call, fault);
}

// Stops all stations, settles the contents of each file, then the names. To look at the disc
// afterwards, a test needs a new station.
void MemoryDisc::cutPower(std::mt19937* chance)
{
    for (const auto& station : state_->stations)
        station->die();
    std::set<Contents*> cut;
    const auto cutOnce = [&](const Inode& inode) {
        // The set is only asked, never walked, so the draws follow the order of the names and one
        // seed gives the same cut again.
        if (inode && cut.insert(inode.get()).second)
            inode->cut(chance);
    };
    for (auto* names : {&state_->names, &state_->syncedNames}) {
        for (const auto& [name, inode] : *names)
            cutOnce(inode);
    }
    // A file made and removed since the last sync is in neither map, yet a replay that stops
    // between the two changes brings it back.
    for (const NameChange& change : state_->unsyncedNames)
        cutOnce(change.inode);
    // Keeps from none to all of the changes, always the earliest ones: with 3 changes, 0 to 3 of
    // them. Without chance, none is kept.
    const std::size_t kept = chance ? (*chance)() % (state_->unsyncedNames.size() + 1) : 0;
    state_->names = state_->syncedNames;
    for (std::size_t at = 0; at < kept; ++at)
        state_->rename(state_->names, state_->unsyncedNames[at]);
    state_->syncedNames = state_->names;
    state_->unsyncedNames.clear();
}

} // namespace borvantis::test
