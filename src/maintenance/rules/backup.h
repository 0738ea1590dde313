#pragma once

#include "maintenance/rules/zip_program.h"
#include "platform/values/failure.h"
#include "platform/values/text.h"

#include <functional>
#include <string_view>

namespace borvantis {

class Database;

namespace maintenance {

/// Told each time a back-up or a restore has taken one of its steps, so that progress can be shown, and so that
/// the tests can stop the program there as a power cut would.
using StepReached = std::function<void(std::string_view step)>;

/// The back-up archive of a database: its number without trailing blanks, followed by "(Borvantis).ZIP". Anything in
/// the number that a file name could not hold, or that would lead into another folder, becomes "_".
QString backupArchiveName(const Text<10>& number);

/// The archive of that name in the folder, found whatever the case of its letters; the name as given if none.
QString archiveIn(const QString& folder, const QString& name);

/// Whether the folder, as typed or as the disc resolves it, is the database folder or lies inside it.
bool liesWithin(const QString& folder, const QString& databaseFolder);

/// Whether the folder holds a database container.
bool holdsDatabase(const QString& folder);

/// What the user's folder is for.
enum class FolderUse { backUp, restore };

/// A folder that may not be backed up to or restored from; its text is the message to show, titled "Error".
class FolderRefused : public Failure {
public:
    using Failure::Failure;
};

/// The folder that a back-up writes into or a restore reads from, as the user chose it, with a closing "/". An empty
/// choice names the database folder, as the program's own folder for files. The folder may be neither the database
/// folder nor inside it, as typed or as its links resolve, nor hold a database: a back-up written there would be
/// packed into the next, and a restore from there would read the database it replaces. Throws FolderRefused.
QString checkedFolder(FolderUse use, const QString& chosen, const QString& databaseFolder);

/// What a back-up leaves out of the database folder: the per-user marks, the PDF requests, the lock file, the
/// store's journal and any copy of a back-up archive.
QStringList backupLeftOut();

/// Packs the database folder into the archive of that name. It is made in the database folder, read back in full
/// and copied to the back-up folder, where it is read back again; only then do the two take the places of the
/// previous ones, which therefore stand until there are good ones to replace them. The copy in the database folder
/// stays there until the next back-up or restore. The archive carries the back-up's date, which a restore records.
/// The date of the last back-up is then recorded in the database, which the caller holds for itself alone; with no
/// date, as for a database that this program may only read, nothing is recorded. Every file is reached through the
/// database's file system. Throws Failure, and then the previous archive and the date stand.
void backUp(Database& db, os::Programs& programs, const ZipProgram& zip, const QString& backUpFolder,
            const QString& archiveName, const QString& dateText, const archive::ZipProgress& progress = {},
            const StepReached& reached = {});

/// Leaves a copy of the archive that a database was restored from in its folder, in the place of any earlier one,
/// as a back-up leaves its own. Throws Failure.
void keepCopyIn(os::FileSystem& files, const QString& databaseFolder, const QString& archive);

/// The date of the back-up that the archive holds, as its back-up recorded it; empty if it does not say.
QString backUpDateOf(os::FileSystem& files, const QString& archive);

/// Records in a database just restored from the archive the date on which the archive was made, which is when it
/// was last backed up; the date that the archive holds in its tables is the back-up's before. Throws Failure.
void recordRestoredBackUpDate(os::FileSystem& files, const QString& databaseFolder, const QString& archive);

} // namespace maintenance
} // namespace borvantis
