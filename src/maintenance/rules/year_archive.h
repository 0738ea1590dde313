#pragma once

#include "maintenance/rules/backup.h"

#include <QDateTime>

#include <optional>

namespace borvantis {

class Database;

namespace maintenance {

/// Told, row by row, how far a year archive has gone: the table's label, and "12/340" or " - Packing".
using ArchiveProgress = std::function<void(const QString& text)>;

/// The folder that holds the archive of a year, by its last two digits: Archives/19 in the database folder.
QString yearArchiveFolder(const QString& databaseFolder, int twoDigits);

/// The text of the year's ARCHIVE.TXT, which marks a finished archive; nothing if there is none.
std::optional<QString> finishedArchive(const QString& databaseFolder, int twoDigits);

/// What ARCHIVE.TXT says of who made an archive and when.
QString archiveStamp(const QString& userName, const QDateTime& made);

/// Moves the orders, contracts and despatch notes dated in the year 2000 + twoDigits, with every row that hangs on
/// them, out of the live tables into the year's archive folder, as one change: every row is either still live or
/// in the archive, whenever the run stops. The archive is written in a folder of its own first and put in place
/// only once the live rows are gone; an archive of the year that was there before is kept beside it under another
/// name, never emptied. A run that died is settled by the next, which can then simply be run again. The caller
/// holds the database for itself alone. Throws Failure, and then every row is where it was.
void archiveYear(Database& db, int twoDigits, const QString& stamp, const QDateTime& now,
                 const ArchiveProgress& progress = {}, const StepReached& reached = {});

} // namespace maintenance
} // namespace borvantis
