#include "database/rules/lock_file.h"

#include "platform/os/paths.h"

#include <QFile>

namespace borvantis::database {

LockFile::LockFile(const QString& folder)
{
    const QString path = os::pathIn(folder, lockFileName);
    try {
        if (!QFile::exists(path))
            held_ = os::HeldFile::tryHold(path, os::Hold::exclusive);
    } catch (const Failure&) {
        throw UnableToLock();
    }
    if (!held_)
        throw UnableToLock();
}

LockFile::~LockFile()
{
    const QString path = held_->path();
    held_.reset();
    os::tryToDelete(path);
}

LockedDatabase::LockedDatabase(os::FileSystem& files, const QString& folder)
try : LockFile(folder), Database(folder, {.access = Access::exclusive, .create = true, .files = &files}) {
} catch (const TableInUse&) {
    throw DatabaseInUse();
}

bool isLocked(const QString& folder)
{
    return !os::tryToDelete(os::pathIn(folder, lockFileName));
}

} // namespace borvantis::database
