#include "maintenance/rules/restore.h"

#include "database/rules/lock_file.h"
#include "maintenance/rules/data_rights.h"
#include "platform/os/folder_swap.h"
#include "platform/os/paths.h"
#include "platform/values/failure.h"
#include "tables/database.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

#include <limits>

namespace borvantis::maintenance {
namespace {

QString withoutSlash(QString folder)
{
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    return folder;
}

void tell(const StepReached& reached, std::string_view step)
{
    if (reached)
        reached(step);
}

/// The old folder's tables, memos, indexes, container and its journal are what the archive replaces; so are the
/// store's leftovers and any copy of a back-up archive. A file is judged by the last ending of its whole name, as the
/// disc's kinds of file are, so that a user's "notes.bak.txt" beside the database is his and comes along.
bool isReplaced(const QString& name)
{
    static const QRegularExpression databaseFile(
        R"(\A(?:[^/]*\.(?:DB[^./]*|CDX|DC[^./]*|FP[^./]*|TB[^./]*|BAK)|[^/]*\(BORVANTIS\)\.ZIP)\z)",
        QRegularExpression::CaseInsensitiveOption);
    return name.compare(database::lockFileName, Qt::CaseInsensitive) != 0 && databaseFile.match(name).hasMatch();
}

void refuseIfTooLarge(const QString& archive, const QString& besideFolder)
{
    const qint64 total = archive::declaredTotal(archive::contents(archive));
    const qint64 room = QStorageInfo(besideFolder).bytesAvailable();
    if (room >= 0 && total > room) {
        if (total == std::numeric_limits<qint64>::max())
            throw Failure("The archive claims to unpack to more than any disc holds, so it is not unpacked.");
        throw Failure(QString("The archive would unpack to %1 MB, but there are only %2 MB free beside the database.")
                          .arg(total >> 20)
                          .arg(room >> 20));
    }
}

/// The unpacked database must open, with every table that its container names.
void checkComplete(const QString& folder)
{
    if (!QFileInfo(os::pathIn(folder, containerName + ".DBC")).isFile())
        throw Failure("The archive does not hold a database: " + containerName + ".DBC is missing.");
    const TableFolder restored(folder, {.container = containerName, .access = Access::readOnly});
    for (const std::string& table : restored.tableNames()) {
        if (!restored.has(table))
            throw Failure("The archive lacks the table " + QString::fromStdString(table) + ".");
        (void)restored.rowCount(table);
    }
}

/// Brings along what the archive does not hold, by a second name for each file so that the old folder stays whole.
void carryOver(const QString& from, const QString& into)
{
    const QDir top(from);
    QDirIterator walk(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QFileInfo entry(walk.next());
        const QString name = top.relativeFilePath(entry.filePath());
        const bool atTop = !name.contains('/');
        if (entry.isSymLink() || !(entry.isFile() || entry.isDir()) || (atTop && entry.isFile() && isReplaced(name)))
            continue;
        const QString target = os::pathIn(into, name);
        if (entry.isDir()) {
            os::makeRealFolder(target);
        } else if (!QFileInfo::exists(target)) {
            os::makeRealFolder(QFileInfo(target).absolutePath());
            os::linkOrCopy(entry.filePath(), target);
        }
    }
}

} // namespace

QString restoringFolder(const QString& databaseFolder)
{
    return withoutSlash(databaseFolder) + " (restoring)";
}

void restoreDatabase(Database& db, const User& acting, os::Programs& programs, const ZipProgram& zip,
                     const QString& archive, const archive::ZipProgress& progress, const StepReached& reached)
{
    requireDataManager(db, acting, onlySuperUsersRestore);
    const QString current = withoutSlash(QFileInfo(db.path()).absoluteFilePath());
    const QString staging = restoringFolder(current);
    os::settleExchange(current);
    os::clearAway(staging);
    os::clearAway(current + ".swap"); // the old database of a restore that died after its new one was in place
    try {
        refuseIfTooLarge(archive, QFileInfo(current).absolutePath());
        os::makeRealFolder(staging);
        unzipInto(programs, zip, archive, staging, progress);
        tell(reached, "unpacked");
        checkComplete(staging + '/');
        recordRestoredBackUpDate(staging + '/', archive);
        tell(reached, "checked");
        carryOver(current, staging);
        keepCopyIn(staging, archive);
        tell(reached, "carried");
    } catch (const Failure&) {
        os::clearAway(staging);
        throw;
    }
    os::exchangeFolders(staging, current);
    tell(reached, "exchanged");
    // The old database is under the staging name now, or still aside; should this fail, the next restore clears it
    // away.
    try {
        os::clearAway(staging);
        os::clearAway(current + ".swap");
    } catch (const Failure&) {
    }
    tell(reached, "cleared");
}

} // namespace borvantis::maintenance
