#include "maintenance/rules/restore.h"

#include "database/rules/lock_file.h"
#include "maintenance/rules/data_rights.h"
#include "platform/os/folder_swap.h"
#include "platform/os/paths.h"
#include "platform/values/failure.h"
#include "tables/database.h"

#include <QDir>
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
/// store's leftovers and the copy of this database's back-up archive. A file is judged by the last ending of its
/// whole name, as the disc's kinds of file are, so that a user's "notes.bak.txt" beside the database is his and
/// comes along, and so does another database's archive kept there, which a back-up leaves out.
bool isReplaced(const QString& name, const QString& archiveName)
{
    static const QRegularExpression databaseFile(R"(\A[^/]*\.(?:DB[^./]*|CDX|DC[^./]*|FP[^./]*|TB[^./]*|BAK)\z)",
                                                 QRegularExpression::CaseInsensitiveOption);
    if (name.compare(archiveName, Qt::CaseInsensitive) == 0)
        return true;
    return name.compare(database::lockFileName, Qt::CaseInsensitive) != 0 && databaseFile.match(name).hasMatch();
}

/// Refuses an archive whose declared sizes add up to more than the disc beside the database holds.
void refuseIfTooLarge(qint64 total, const QString& besideFolder)
{
    const qint64 room = QStorageInfo(besideFolder).bytesAvailable();
    if (total == std::numeric_limits<qint64>::max())
        throw Failure("The archive claims to unpack to more than any disc holds, so it is not unpacked.");
    if (room >= 0 && total > room) {
        throw Failure(QString("The archive would unpack to %1 MB, but there are only %2 MB free beside the database.")
                          .arg(total >> 20)
                          .arg(room >> 20));
    }
}

/// The unpacked database must open, with every table that its container names.
void checkComplete(os::FileSystem& files, const QString& folder)
{
    if (files.kindOf(os::pathIn(folder, containerName + ".DBC")) != os::PathKind::file)
        throw Failure("The archive does not hold a database: " + containerName + ".DBC is missing.");
    const TableFolder restored(folder, {.container = containerName, .access = Access::readOnly, .files = &files});
    for (const std::string& table : restored.tableNames()) {
        if (!restored.has(table))
            throw Failure("The archive lacks the table " + QString::fromStdString(table) + ".");
        (void)restored.rowCount(table);
    }
}

/// Brings along what the archive does not hold, by a second name for each file so that the old folder stays whole.
/// Links and devices are not listed, and stay behind.
void carryOver(os::FileSystem& files, const QString& from, const QString& into, const QString& archiveName)
{
    for (const QString& name : files.listTree(from)) {
        const QString target = into + '/' + name;
        if (name.endsWith('/')) {
            files.makeFolder(target);
        } else if (!(!name.contains('/') && isReplaced(name, archiveName)) &&
                   files.kindOf(target) == os::PathKind::none) {
            files.makeFolder(QFileInfo(target).path());
            files.link(from + '/' + name, target);
        }
    }
}

/// Writes every folder's names out to the disc, so that the folder that takes the database's place is whole.
void syncTree(os::FileSystem& files, const QString& folder)
{
    for (const QString& name : files.listTree(folder)) {
        if (name.endsWith('/'))
            files.syncFolder(folder + '/' + name);
    }
    files.syncFolder(folder);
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
    os::FileSystem& files = *db.options().files;
    const QString current = withoutSlash(QFileInfo(db.path()).absoluteFilePath());
    const QString beside = QFileInfo(current).absolutePath();
    const QString staging = restoringFolder(current);
    os::settleExchange(files, current);
    files.removeTree(staging);
    files.removeTree(current + ".swap"); // the old database of a restore that died after its new one was in place
    try {
        if (zip.isBuiltIn()) {
            archive::unpackThrough(
                files, archive, staging,
                {.fits = [&](qint64 total) { refuseIfTooLarge(total, beside); }, .progress = progress});
        } else {
            // Another program reaches the disc by itself.
            refuseIfTooLarge(archive::declaredTotal(archive::contents(archive)), beside);
            files.makeFolder(staging);
            unzipInto(programs, zip, archive, staging, progress);
            // It leaves its files to the disc's own time; they must be on the disc before the folders change places.
            for (const QString& name : files.listTree(staging)) {
                if (!name.endsWith('/'))
                    if (const auto file = files.open(staging + '/' + name, os::OpenMode::read))
                        file->sync();
            }
        }
        tell(reached, "unpacked");
        checkComplete(files, staging + '/');
        recordRestoredBackUpDate(files, staging + '/', archive);
        tell(reached, "checked");
        carryOver(files, current, staging, QFileInfo(archive).fileName());
        keepCopyIn(files, staging, archive);
        syncTree(files, staging);
        tell(reached, "carried");
    } catch (const Failure&) {
        files.removeTree(staging);
        throw;
    }
    os::exchangeFolders(files, staging, current);
    files.syncFolder(beside);
    tell(reached, "exchanged");
    // The old database is under the staging name now, or still aside; should this fail, the next restore clears it
    // away.
    try {
        files.removeTree(staging);
        files.removeTree(current + ".swap");
    } catch (const Failure&) {
    }
    tell(reached, "cleared");
}

} // namespace borvantis::maintenance
