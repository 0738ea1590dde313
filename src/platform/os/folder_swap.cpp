#include "platform/os/folder_swap.h"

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

bool renamed(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void sync(const QString& path, int flags)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        throw cannot("open", path);
    const bool synced = ::fsync(descriptor) == 0 || errno == EINVAL;
    ::close(descriptor);
    if (!synced)
        throw cannot("write out", path);
}

} // namespace

void exchangeFolders(const QString& first, const QString& second)
{
    const QByteArray one = QFile::encodeName(first);
    const QByteArray other = QFile::encodeName(second);
    if (::renameat2(AT_FDCWD, one.constData(), AT_FDCWD, other.constData(), RENAME_EXCHANGE) == 0)
        return;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        throw cannot("exchange", first + " and " + second);

    const QString aside = second + ".swap";
    if (QFileInfo::exists(aside) || QFileInfo(aside).isSymLink())
        throw Failure(QString("Cannot exchange %1 and %2: %3 is there already.").arg(first, second, aside));
    if (!renamed(second, aside))
        throw cannot("rename", second);
    if (!renamed(first, second)) {
        const Failure failure = cannot("rename", first);
        renamed(aside, second);
        throw failure;
    }
    // The first folder is in place now. Should this rename fail, the second's old folder simply stays aside, where
    // whoever clears the first name away after an exchange looks for it too.
    renamed(aside, first);
}

void settleExchange(const QString& second)
{
    const QString aside = second + ".swap";
    const QFileInfo waiting(aside);
    if (QFileInfo::exists(second) || QFileInfo(second).isSymLink() || !waiting.isDir() || waiting.isSymLink())
        return;
    if (!renamed(aside, second))
        throw cannot("rename", aside);
}

void linkOrCopy(const QString& from, const QString& to)
{
    if (QFileInfo(from).isSymLink())
        throw Failure(QString("%1 is a link, which is never copied.").arg(from));
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return;
    if (errno == EEXIST || errno == ENOENT)
        throw cannot("link", to);
    if (!QFile::copy(from, to))
        throw Failure(QString("Cannot copy %1 to %2.").arg(from, to));
}

void syncFileAndFolder(const QString& path)
{
    sync(path, O_RDONLY);
    sync(QFileInfo(path).absolutePath(), O_RDONLY | O_DIRECTORY);
}

} // namespace borvantis::os
