#include "database/rules/lock_file.h"

#include "platform/os/folder_swap.h"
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
    // A restore on a share that died between its renames left the database aside and its name free.
    QString name = folder;
    while (name.size() > 1 && name.endsWith('/'))
        name.chop(1);
    os::settleExchange(name);
    return !os::tryToDelete(os::pathIn(folder, lockFileName));
}

} // namespace borvantis::database
