#include "database/rules/lock_file.h"

#include <QDir>

namespace borvantis::database {

namespace {

/// The lock file's path in whatever case it was made, or the empty text.
QString presentLockFile(os::FileSystem& files, const QString& folder)
{
    for (const QString& name : files.list(folder)) {
        if (name.compare(lockFileName, Qt::CaseInsensitive) == 0)
            return QDir(folder).filePath(name);
    }
    return {};
}

bool hold(os::File& file)
{
    return file.tryLock({}, os::LockKind::exclusive);
}

} // namespace

std::unique_ptr<LockFile> LockFile::take(os::FileSystem& files, const QString& folder)
try {
    if (!presentLockFile(files, folder).isEmpty())
        return nullptr;
    const QString path = QDir(folder).filePath(lockFileName);
    auto file = files.open(path, os::OpenMode::create);
    if (!file || !hold(*file))
        return nullptr;
    return std::unique_ptr<LockFile>(new LockFile(files, path, std::move(file)));
} catch (const os::FileError&) {
    return nullptr;
}

LockFile::LockFile(os::FileSystem& files, QString path, std::unique_ptr<os::File> held)
    : files_(files), path_(std::move(path)), held_(std::move(held))
{}

LockFile::~LockFile()
{
    try {
        files_.remove(path_);
    } catch (const os::FileError&) {
        // Nobody holds it any more, so the next workstation to choose the database removes it.
    }
}

bool isLocked(os::FileSystem& files, const QString& folder)
{
    const QString path = presentLockFile(files, folder);
    if (path.isEmpty())
        return false;
    try {
        const auto file = files.open(path, os::OpenMode::write);
        if (file && !hold(*file))
            return true;
        files.remove(path);
        return false;
    } catch (const os::FileError&) {
        return true;
    }
}

} // namespace borvantis::database
