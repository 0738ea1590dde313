/*
 * Carries out file access for the program with direct Linux calls and turns their errors into
 * exceptions. A LocalFileSystem opens paths as LocalFile objects, which read, write, sync and lock
 * through one descriptor each. The operations on whole folders, links and copies are built on
 * these, and look at a path without following a link before they act on it. Two shared instances
 * differ only in whether they force data to the disc. A missing file is mostly an ordinary answer,
 * such as a null pointer or false, while other errors throw.
 */
#include "platform/os/file_system.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace borvantis::os {
namespace {

// Must follow the failed call directly, since it takes the reason from errno, which any later
// system call may change. Refusals for lack of rights or a read-only drive get their own type, so
// a caller can tell them from other failures.
[[noreturn]] void fail(const char* action, const QString& path)
{
    const int code = errno;
    const auto reason = QString::fromStdString(std::generic_category().message(code));
    const auto text = QString("Cannot %1 %2: %3.").arg(action, path, reason);
    if (code == EACCES || code == EPERM || code == EROFS)
        throw NotPermitted(text);
    throw FileError(text);
}

// Repeats a call that a signal broke off before it did anything. It suits only calls that report
// failure by a negative result and errno.
template <class Call>
auto uninterrupted(Call call)
{
    auto result = call();
    while (result < 0 && errno == EINTR)
        result = call();
    return result;
}

// Owns its descriptor and closes it at the end, so a copy would close it twice. Closing also gives
// up the locks and claims taken through it.
class LocalFile final : public File {
public:
    LocalFile(int descriptor, QString path, bool syncs) : descriptor_(descriptor), path_(std::move(path)), syncs_(syncs)
    {}
    LocalFile(const LocalFile&) = delete;
    ~LocalFile() override { ::close(descriptor_); }

    bool readsOverlap() const override { return true; } // pread keeps no place in the file

    // The system may bring less than was asked, so this goes on until the buffer is full or the
    // file ends. A short result therefore means the end of the file: 4096 bytes asked at 8000 in a
    // file of 10000 give 2000, after a second call that brings nothing.
    std::size_t read(std::uint64_t offset, std::span<char> bytes) override
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const auto count = uninterrupted(
                [&] { return ::pread(descriptor_, bytes.data() + done, bytes.size() - done, off_t(offset + done)); });
            if (count < 0)
                fail("read", path_);
            if (count == 0)
                break;
            done += std::size_t(count);
        }
        return done;
    }

    /// A call costs more than a short read from the system's cache, so the pieces go to the system together, and
    /// what that did not bring is read one piece at a time, which also says why a read failed.
    void readEach(std::span<Piece> pieces) override
    {
        if (ReadRing* ring = ReadRing::ofThisThread())
            ring->read(descriptor_, pieces);
        else
            std::ranges::for_each(pieces, [](Piece& piece) { piece.read = 0; });
        // Whatever the ring left is fetched from where it stopped: a piece of 4096 bytes with 1000
        // read continues 1000 further on, for the other 3096. With no ring, every count starts at
        // 0 and the whole piece is read here.
        for (Piece& piece : pieces) {
            if (piece.read < piece.bytes.size())
                piece.read += read(piece.offset + piece.read, piece.bytes.subspan(piece.read));
        }
    }

    // A call may take only part of the bytes, so the rest is written at the offset moved on by
    // that part. If a later call fails, the earlier parts stay in the file.
    void write(std::uint64_t offset, std::string_view bytes) override
    {
        while (!bytes.empty()) {
            const auto count =
                uninterrupted([&] { return ::pwrite(descriptor_, bytes.data(), bytes.size(), off_t(offset)); });
            if (count <= 0)
                fail("write to", path_);
            bytes.remove_prefix(std::size_t(count));
            offset += std::uint64_t(count);
        }
    }

    std::uint64_t size() override
    {
        struct stat status {};
        if (::fstat(descriptor_, &status) < 0)
            fail("read", path_);
        return std::uint64_t(status.st_size);
    }

    void truncate(std::uint64_t size) override
    {
        if (uninterrupted([&] { return ::ftruncate(descriptor_, off_t(size)); }) < 0)
            fail("write to", path_);
    }

    void sync() override
    {
        if (syncs_ && uninterrupted([&] { return ::fdatasync(descriptor_); }) < 0)
            fail("write to", path_);
    }

    /// Some network drives cannot sync a folder, and have no need to.
    void syncAsFolder()
    {
        if (uninterrupted([&] { return ::fsync(descriptor_); }) < 0 && errno != EINVAL)
            fail("write to", path_);
    }

    // Never waits: false means that someone else holds a conflicting lock, and anything but a
    // conflict throws. The system grants a shared lock only on a file open for reading, and an
    // exclusive one only on a file open for writing.
    bool tryLock(ByteRange range, LockKind kind) override
    {
        if (setLock(range, kind == LockKind::shared ? F_RDLCK : F_WRLCK))
            return true;
        if (errno != EAGAIN && errno != EACCES)
            fail("lock", path_);
        return false;
    }

    void unlock(ByteRange range) noexcept override { setLock(range, F_UNLCK); }

    // Claims the whole file, apart from the byte ranges of tryLock. On a network drive it takes no
    // lock and answers true, so there the answer says nothing about other users. Linux turns flock
    // on NFS into a byte-range lock over the whole file, which would collide with the ranges.
    bool tryClaim(LockKind kind) override
    {
        if (isRemote() || ::flock(descriptor_, (kind == LockKind::shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK)
            fail("lock", path_);
        return false;
    }

    void dropClaim() noexcept override
    {
        if (!isRemote())
            ::flock(descriptor_, LOCK_UN);
    }

private:
    bool setLock(ByteRange range, short type) const
    {
        // Zeroed because the system demands a process number of 0 for this kind of lock. Such a
        // lock belongs to the open file and not to the process: two LocalFile objects on one path
        // exclude each other even within one program, and closing one leaves the other's locks in
        // place. A length of 0 reaches to the end of the file, however far it grows.
        struct flock lock {};
        lock.l_type = type;
        lock.l_whence = SEEK_SET;
        lock.l_start = off_t(range.start);
        lock.l_len = off_t(range.length);
        return uninterrupted([&] { return ::fcntl(descriptor_, F_OFD_SETLK, &lock); }) == 0;
    }

    bool isRemote() const
    {
        struct statfs drive {};
        if (::fstatfs(descriptor_, &drive) < 0)
            return false;
        // Some of these type numbers have their top bit set, and would compare as negative where
        // the system's field is a signed 32-bit one.
        const auto type = static_cast<std::uint32_t>(drive.f_type);
        return type == NFS_SUPER_MAGIC || type == SMB_SUPER_MAGIC || type == CIFS_SUPER_MAGIC ||
               type == SMB2_SUPER_MAGIC;
    }

    int descriptor_;
    QString path_;
    bool syncs_;
};

class LocalFileSystem final : public FileSystem {
public:
    explicit LocalFileSystem(bool syncs) : syncs_(syncs) {}

    // Gives null only when a file to be read or written is not there. In create mode a missing
    // folder is an error, so the result is never null then.
    std::unique_ptr<File> open(const QString& path, OpenMode mode) override
    {
        // The tables' folder is shared: a link that someone planted under one of our names must never make us write,
        // or truncate, a file elsewhere. Reading may follow one.
        const int access = mode == OpenMode::read    ? O_RDONLY
                           : mode == OpenMode::write ? O_RDWR | O_NOFOLLOW
                                                     : O_RDWR | O_CREAT | O_NOFOLLOW;
        // Without O_NONBLOCK a pipe under a table's name would hang us.
        const int flags = access | O_CLOEXEC | O_NONBLOCK;
        const QByteArray name = QFile::encodeName(path);
        // A seek reads one row and a scan reads every row on its own, and on a local disc noting the time of each
        // read would cost up to a tenth of it. The system allows that only for files of the user's own; once it
        // refuses, as in a folder that others' workstations write too, we stop asking and so spend no call on it again.
        int descriptor = -1;
        // The flag guards no other data, so relaxed order is enough. A thread that still sees the
        // old value merely makes one more refused call.
        if (asksNoAccessTimes_.load(std::memory_order_relaxed)) {
            descriptor = ::open(name.constData(), flags | O_NOATIME, 0666);
            if (descriptor < 0 && errno == EPERM)
                asksNoAccessTimes_.store(false, std::memory_order_relaxed);
        }
        // Runs only once the flag is off. After another failure, such as a missing file, it is
        // skipped, and errno still holds the first call's reason for the test below.
        if (descriptor < 0 && !asksNoAccessTimes_.load(std::memory_order_relaxed))
            descriptor = ::open(name.constData(), flags, 0666);
        if (descriptor >= 0)
            return std::make_unique<LocalFile>(descriptor, path, syncs_);
        if (mode == OpenMode::create || (errno != ENOENT && errno != ENOTDIR))
            fail("open", path);
        return nullptr;
    }

    QStringList list(const QString& folder) override
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    }

    bool rename(const QString& from, const QString& to) override
    {
        const auto source = QFile::encodeName(from);
        const auto target = QFile::encodeName(to);
        // The other workstations' users must keep their rights to a table that is replaced.
        if (struct stat replaced{}; ::stat(target.constData(), &replaced) == 0) {
            // Group and rights are set before the renaming, so the new file never stands under the
            // target's name with narrower ones. The owner stays as it is, and a refusal does not
            // stop the replacement. The mask drops the file type: 0100664 becomes 0664.
            std::ignore = ::chown(source.constData(), uid_t(-1), replaced.st_gid);
            std::ignore = ::chmod(source.constData(), replaced.st_mode & 0777);
        }
        if (::rename(source.constData(), target.constData()) == 0)
            return true;
        if (errno != ENOENT)
            fail("replace", to);
        return false;
    }

    void remove(const QString& path) override
    {
        if (::unlink(QFile::encodeName(path).constData()) < 0 && errno != ENOENT)
            fail("delete", path);
    }

    // A new or changed name is sure to survive a power cut only when its folder is synced too;
    // syncing the file covers its content. The temporary LocalFile closes the descriptor, even if
    // syncing throws.
    void syncFolder(const QString& folder) override
    {
        if (!syncs_)
            return;
        const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0)
            fail("open", folder);
        LocalFile(descriptor, folder, true).syncAsFolder();
    }

private:
    const bool syncs_;
    std::atomic<bool> asksNoAccessTimes_{true};
};

} // namespace

// Names are relative to the folder and come in no set order. A folder's name ends in a slash,
// which keeps empty folders in the list and tells them from files. Links, pipes and devices are
// left out.
QStringList FileSystem::listTree(const QString& folder)
{
    const QDir top(QFileInfo(folder).absoluteFilePath());
    QStringList names;
    QDirIterator walk(top.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QFileInfo entry(walk.next());
        // The iterator does not descend through a link to a folder, so what lies under one is never reached.
        if (entry.isSymLink() || !(entry.isFile() || entry.isDir()))
            continue;
        const QString name = top.relativeFilePath(entry.absoluteFilePath());
        names << (entry.isDir() ? name + '/' : name);
    }
    return names;
}

// Looks at the name itself, so a link counts as other, wherever it leads and even if it leads
// nowhere. A path that runs through a plain file counts as none.
PathKind FileSystem::kindOf(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return PathKind::none;
        fail("read", path);
    }
    return S_ISREG(status.st_mode) ? PathKind::file : S_ISDIR(status.st_mode) ? PathKind::folder : PathKind::other;
}

// Makes the missing folders from the top down: for /srv/a/b with only /srv present, it calls
// itself for /srv/a, which finds /srv and makes a, and then b is made. The recursion ends at the
// latest where a path is its own parent, as the root is.
void FileSystem::makeFolder(const QString& path)
{
    const QString folder = QDir::cleanPath(path);
    if (kindOf(folder) == PathKind::none) {
        if (const QString above = QFileInfo(folder).path(); above != folder)
            makeFolder(above);
        // Another program may make the folder between the look and this call. That is accepted
        // here, and the look below then decides whether what stands there is a folder.
        if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0 && errno != EEXIST)
            fail("create the folder", folder);
    }
    if (kindOf(folder) != PathKind::folder)
        throw FileError("Cannot use the folder " + folder + ": it is a link or not a folder.");
}

// Removes only an empty folder; one that still holds something throws.
void FileSystem::removeFolder(const QString& path)
{
    if (::rmdir(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        fail("delete", path);
}

// Gives a file a second name, or copies it where the drive allows no further link. After linking,
// both names show one content, and a write through either changes both; a copy is independent. A
// target name that is taken throws in both cases.
void FileSystem::link(const QString& from, const QString& to)
{
    if (kindOf(from) != PathKind::file)
        throw FileError("Cannot link " + from + ": it is a link or not a plain file.");
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return;
    if (errno != EPERM && errno != EXDEV && errno != EOPNOTSUPP && errno != EMLINK)
        fail("link", to);
    const auto source = open(from, OpenMode::read);
    if (!source)
        throw FileError("Cannot copy " + from + ": it has gone.");
    if (kindOf(to) != PathKind::none)
        throw FileError("Cannot copy " + from + " to " + to + ": the name is taken.");
    copyBytes(*source, *open(to, OpenMode::create));
}

void copyBytes(File& source, File& target)
{
    // Emptied first, or a longer old content would leave its tail behind the new one.
    target.truncate(0);
    std::string bytes(std::size_t(1) << 20, '\0');
    // Goes on until a read brings nothing: 2.5 MiB take pieces of 1, 1 and 0.5 MiB and a last
    // empty read.
    for (std::uint64_t at = 0;;) {
        const std::size_t read = source.read(at, bytes);
        if (read == 0)
            break;
        target.write(at, {bytes.data(), read});
        at += read;
    }
    target.sync();
}

// Swaps the two names in one step, so neither is missing at any moment. Both must exist. False
// means that the system or the drive cannot do this and nothing has changed, so the caller may
// take another way.
bool FileSystem::exchange(const QString& first, const QString& second)
{
    if (::renameat2(AT_FDCWD, QFile::encodeName(first).constData(), AT_FDCWD, QFile::encodeName(second).constData(),
                    RENAME_EXCHANGE) == 0)
        return true;
    if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)
        return false;
    fail("exchange", first + " and " + second);
}

void FileSystem::removeTree(const QString& path)
{
    // Cleaning takes off a trailing slash, with which lstat would follow a link to a folder and
    // report the folder instead of the link.
    const QString top = QDir::cleanPath(path);
    switch (kindOf(top)) {
    case PathKind::none: return;
    case PathKind::file:
    case PathKind::other: remove(top); return;
    case PathKind::folder: break;
    }
    // Qt removes a link that it meets, and never goes through one.
    if (!QDir(top).removeRecursively())
        throw FileError("Cannot delete the folder " + top + " with all that it holds.");
}

// Made at the first call and shared by all callers from then on.
FileSystem& localFileSystem()
{
    static LocalFileSystem files(true);
    return files;
}

FileSystem& unsyncedFileSystem()
{
    static LocalFileSystem files(false);
    return files;
}

} // namespace borvantis::os
