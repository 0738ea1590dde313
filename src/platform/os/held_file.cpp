#include "platform/os/held_file.h"

#include "platform/values/failure.h"

#include <QFile>
#include <QFileInfo>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace borvantis::os {
namespace {

/// One byte far beyond the content: on a share where locks are mandatory, others can still read the file.
struct flock holdLock(Hold hold)
{
    struct flock lock {};
    lock.l_type = hold == Hold::shared ? F_RDLCK : F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0x7FFF'FFFF;
    lock.l_len = 1;
    return lock;
}

bool stillNamed(int descriptor, const QByteArray& name)
{
    struct stat held {};
    struct stat named {};
    return ::fstat(descriptor, &held) == 0 && ::lstat(name, &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

Failure cannot(const QString& verb, const QString& path)
{
    const QString reason = qt_error_string();
    return Failure(QString("Unable to %1 %2\n\n%3").arg(verb, path, reason));
}

} // namespace

std::optional<HeldFile> HeldFile::tryHold(const QString& path, Hold hold)
{
    const QByteArray name = QFile::encodeName(path);
    // Someone may delete the file between the opening and the lock; a hold on that file would be seen by nobody.
    // Held files lie in shared folders, where a link planted in their place must not make us create or write a
    // file elsewhere: such a name is refused.
    for (int attempt = 0; attempt < 10; ++attempt) {
        int descriptor = ::open(name, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (descriptor < 0 && errno != ELOOP && hold == Hold::shared && QFileInfo::exists(path))
            descriptor = ::open(name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (descriptor < 0)
            throw cannot("open", path);

        HeldFile file(path, descriptor);
        struct flock lock = holdLock(hold);
        if (::fcntl(descriptor, F_OFD_SETLK, &lock) != 0) {
            if (errno == EAGAIN || errno == EACCES)
                return std::nullopt;
            throw cannot("lock", path);
        }
        if (stillNamed(descriptor, name))
            return file;
    }
    return std::nullopt;
}

HeldFile::HeldFile(HeldFile&& other) noexcept : HeldFile(std::move(other.path_), std::exchange(other.descriptor_, -1))
{}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept
{
    std::swap(path_, other.path_);
    std::swap(descriptor_, other.descriptor_);
    return *this;
}

HeldFile::~HeldFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void HeldFile::write(const QByteArray& content)
{
    if (::pwrite(descriptor_, content.constData(), content.size(), 0) != content.size() ||
        ::ftruncate(descriptor_, content.size()) != 0)
        throw cannot("write", path_);
}

bool isHeld(const QString& path)
{
    QFile file(path);
    struct flock lock = holdLock(Hold::exclusive);
    return file.open(QIODevice::ReadOnly) && ::fcntl(file.handle(), F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

bool tryToDelete(const QString& path)
{
    if (!QFileInfo::exists(path))
        return true;
    try {
        const auto held = HeldFile::tryHold(path, Hold::exclusive);
        return held && QFile::remove(path);
    } catch (const Failure&) {
        // Another user's file may be closed to writing, and so to an exclusive hold, yet ours to delete.
        return QFileInfo(path).isReadable() && !isHeld(path) && QFile::remove(path);
    }
}

bool removeAbandonedMark(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat named {};
    if (::lstat(name, &named) != 0 || !S_ISREG(named.st_mode) || named.st_size != 0)
        return false;
    // Another user's mark is closed to our writing, and so to a hold: then it is only asked whether one stands.
    bool mayHold = true;
    int descriptor = ::open(name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0 && errno == EACCES) {
        mayHold = false;
        descriptor = ::open(name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    }
    if (descriptor < 0)
        return false;
    const std::unique_ptr<int, void (*)(int*)> closed(&descriptor, [](int* open) { ::close(*open); });
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_size != 0)
        return false;
    struct flock lock = holdLock(Hold::exclusive);
    if (mayHold ? ::fcntl(descriptor, F_OFD_SETLK, &lock) != 0
                : ::fcntl(descriptor, F_OFD_GETLK, &lock) != 0 || lock.l_type != F_UNLCK)
        return false;
    return stillNamed(descriptor, name) && ::unlink(name) == 0;
}

} // namespace borvantis::os
