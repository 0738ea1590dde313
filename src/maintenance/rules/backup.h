#pragma once

#include "maintenance/rules/zip_program.h"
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

/// What a back-up leaves out of the database folder: the per-user marks, the PDF requests, the lock file, the
/// store's journal and any copy of a back-up archive.
QStringList backupLeftOut();

/// Packs the database folder into the archive of that name in the back-up folder. It is written under another name,
/// read back in full, and only then put in the place of the previous one, which therefore stands until there is a
/// good one to replace it. The date of the last back-up is then recorded in the database, which the caller holds
/// for itself alone; with no date, as for a database that this program may only read, nothing is recorded. Throws
/// Failure, and then the previous archive and the date stand.
void backUp(Database& db, os::Programs& programs, const ZipProgram& zip, const QString& backUpFolder,
            const QString& archiveName, const QString& dateText, const archive::ZipProgress& progress = {},
            const StepReached& reached = {});

} // namespace maintenance
} // namespace borvantis
