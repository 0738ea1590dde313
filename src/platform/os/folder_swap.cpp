/*
 * Exchanges two folders through a FileSystem, falling back on renames by way of a ".swap" name,
 * and forces single files out to the disc through POSIX calls. exchangeFolders() and
 * settleExchange() share nothing but that name, so both must build it alike.
 */
#include "platform/os/folder_swap.h"

#include "platform/os/file_system.h"
#include "platform/values/failure.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace borvantis::os {
namespace {

Failure cannot(const QString& what, const QString& path)
{
    return Failure(QString("Cannot %1 %2: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(errno))));
}

void sync(const QString& path, int flags)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        throw cannot("open", path);
    // EINVAL means that this kind of file cannot be synced at all, so it counts as done.
    const bool synced = ::fsync(descriptor) == 0 || errno == EINVAL;
    ::close(descriptor);
    if (!synced)
        throw cannot("write out", path);
}

} // namespace

void exchangeFolders(FileSystem& files, const QString& first, const QString& second)
{
    if (files.exchange(first, second))
        return;
    const QString aside = second + ".swap";
    // A folder left here by an earlier exchange may be the only copy of its data, so nothing is
    // renamed over it.
    if (files.kindOf(aside) != PathKind::none)
        throw Failure(QString("Cannot exchange %1 and %2: %3 is there already.").arg(first, second, aside));
    if (!files.rename(second, aside))
        throw Failure("Cannot rename " + second + ": it is not there.");
    try {
        if (!files.rename(first, second))
            throw Failure("Cannot rename " + first + ": it is not there.");
    } catch (const Failure&) {
        // Reached with the second's name free, whether the rename threw or found nothing.
        files.rename(aside, second);
        throw;
    }
    // The first folder is in place now. Should this rename fail, the second's old folder simply stays aside, where
    // whoever clears the first name away after an exchange looks for it too.
    try {
        files.rename(aside, first);
    } catch (const Failure&) {
    }
}

void settleExchange(FileSystem& files, const QString& second)
{
    const QString aside = second + ".swap";
    // If the second's name is taken, the folder aside is merely an old one and stays there.
    if (files.kindOf(second) != PathKind::none || files.kindOf(aside) != PathKind::folder)
        return;
    if (!files.rename(aside, second))
        throw Failure("Cannot rename " + aside + ": it is not there.");
}

void settleExchange(const QString& second)
{
    settleExchange(localFileSystem(), second);
}

void syncFileAndFolder(const QString& path)
{
    // The content goes out before the name that leads to it.
    sync(path, O_RDONLY);
    sync(QFileInfo(path).absolutePath(), O_RDONLY | O_DIRECTORY);
}

} // namespace borvantis::os
