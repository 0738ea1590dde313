#pragma once

#include "common/user.h"
#include "maintenance/rules/backup.h"

namespace borvantis::maintenance {

/// Puts the database that a back-up archive holds in the place of the one in the folder, all or nothing. The archive
/// is unpacked into a folder beside the database, which must then hold the container and every table that it
/// names. The old folder's files that the archive does not hold come along, apart from its tables, memos, indexes
/// and container (so the per-user marks, the PDF requests and the lock file stay as they are), and only then does
/// the new folder take the old one's place in one step; the old one goes last. The caller holds the database for
/// itself alone, and must let go of it afterwards, since its files are then gone. Only a user who may replace data
/// (data_rights.h), as his row in `db` is now, may restore. Throws Failure, and then the database stands as it was.
void restoreDatabase(Database& db, const User& acting, os::Programs& programs, const ZipProgram& zip,
                     const QString& archive, const archive::ZipProgress& progress = {},
                     const StepReached& reached = {});

/// Where a restore unpacks beside the database folder; what is left there by an interrupted one is cleared away
/// by the next.
QString restoringFolder(const QString& databaseFolder);

} // namespace borvantis::maintenance
