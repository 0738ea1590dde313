#pragma once

// The one way in which the table store reaches the disc, so that tests can wrap it and make it fail.

#include "platform/os/read_ring.h"
#include "platform/values/failure.h"

#include <QStringList>

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace borvantis::os {

/// A file call that failed: no permission, a full disc, a lost connection. The text names the file.
class FileError : public Failure {
public:
    using Failure::Failure;
};

class NotPermitted : public FileError {
public:
    using FileError::FileError;
};

enum class LockKind { shared, exclusive };

/// Bytes to lock. They may lie far beyond the end of the file.
struct ByteRange {
    std::uint64_t start = 0;
    std::uint64_t length = 1;
};

/// An open file. Closing it gives up its locks. Every call but the two that give up a lock can throw FileError.
class File {
public:
    virtual ~File() = default;

    /// How many bytes were read: fewer than asked for only at the end of the file.
    virtual std::size_t read(std::uint64_t offset, std::span<char> bytes) = 0;
    virtual void write(std::uint64_t offset, std::string_view bytes) = 0;
    virtual std::uint64_t size() = 0;
    virtual void truncate(std::uint64_t size) = 0;
    /// Returns when everything written would survive a power cut.
    virtual void sync() = 0;

    /// Never waits. Locks belong to this opening of the file, so two openings in one program exclude each other.
    /// They are not counted: one unlock drops any number of locks on the same bytes.
    virtual bool tryLock(ByteRange range, LockKind kind) = 0;
    virtual void unlock(ByteRange range) noexcept = 0;

    /// Marks the whole file as in shared or exclusive use, as other programs on this machine do. On a network
    /// drive, where the mark would block every lock on a range, it does nothing and succeeds.
    virtual bool tryClaim(LockKind kind) = 0;
    virtual void dropClaim() noexcept = 0;

    /// Reads each piece as read() would, in the order that suits the system; a piece that lies past the end of the
    /// file gets what is there.
    virtual void readEach(std::span<Piece> pieces)
    {
        for (Piece& piece : pieces)
            piece.read = read(piece.offset, piece.bytes);
    }

    /// Whether reads may be made from several threads at once. On a shared drive each read is a round trip, and
    /// reads made together wait for the server together.
    virtual bool readsOverlap() const { return false; }
};

/// Copies the whole of `source` into `target` from its start, a megabyte at a time since on a shared drive each call
/// is a round trip, and writes the copy out to the disc. Throws FileError.
void copyBytes(File& source, File& target);

/// What a name on the disc is, its own kind and never a link's target's: a link, a device or a pipe is `other`.
enum class PathKind { none, file, folder, other };

enum class OpenMode {
    read,
    write,
    create, ///< as write, but a missing file is made
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    /// Null if there is no such file.
    virtual std::unique_ptr<File> open(const QString& path, OpenMode mode) = 0;
    /// The names in a folder; none if the folder is missing.
    virtual QStringList list(const QString& folder) = 0;
    /// Every plain file and folder below a folder, by its path there with "/" between names and a closing "/" on a
    /// folder, in no order, for copying the folder whole. A link is passed over, and so is all below a link to a
    /// folder, since it could lead anywhere; so is a device. None if the folder is missing. This one walks the disc.
    virtual QStringList listTree(const QString& folder);
    /// Replaces any file at the new path in one step. False if there is nothing to rename.
    virtual bool rename(const QString& from, const QString& to) = 0;
    /// A missing file is no failure.
    virtual void remove(const QString& path) = 0;
    /// Returns when the folder's names would survive a power cut.
    virtual void syncFolder(const QString& folder) = 0;

    // A restore unpacks a whole database beside the old one and then puts it in its place, so it makes folders,
    // gives files second names and exchanges two folders. The defaults reach the disc itself.

    virtual PathKind kindOf(const QString& path);
    /// Makes a folder and any missing above it. One that is there already will do only if it is a real folder, not
    /// a link, so that a link planted in a shared folder cannot make the program write elsewhere.
    virtual void makeFolder(const QString& path);
    /// Removes an empty folder. A missing one is no failure.
    virtual void removeFolder(const QString& path);
    /// Gives a file a second name, or, where the disc has none, copies it and writes the copy out. The new name must
    /// be free. A link is never followed.
    virtual void link(const QString& from, const QString& to);
    /// Puts each folder in the other's place in one step. False, with nothing changed, where the disc cannot.
    virtual bool exchange(const QString& first, const QString& second);
    /// Removes a file or a folder with all that it holds; a link in its place is removed itself, and never
    /// followed. Nothing there is no failure.
    virtual void removeTree(const QString& path);
};

FileSystem& localFileSystem();

/// The same files without waiting for the disc: for data that can be made again, as in tests.
FileSystem& unsyncedFileSystem();

} // namespace borvantis::os
