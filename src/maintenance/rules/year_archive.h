#pragma once

#include "common/user.h"
#include "maintenance/rules/backup.h"
#include "platform/values/failure.h"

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

/// How many rows a part of the move holds, about: enough that the commits cost little beside the rows, few enough
/// that a year of a large firm moves in flat memory.
constexpr std::size_t archivePartRows = 4000;

/// The run stopped after some of the year's rows had left the registers: they are kept in the archive being made,
/// and the next run of the archive, of any year, finishes it. The text says so, with the reason.
class ArchiveUnfinished : public Failure {
public:
    using Failure::Failure;
};

/// Moves the orders, contracts and despatch notes dated in the year 2000 + twoDigits, with every row that hangs on
/// them, out of the live tables into the year's archive folder. They move in parts of about `partRows` rows, each
/// one change across the two folders, and a record always in one part with every row that hangs on it: so whenever
/// the run stops, every row is either still live or in the archive, never both or neither, and every record stands
/// whole in one place. The archive is written in a folder of its own first and put in place only once every part
/// has moved; an archive of the year that was there before is kept beside it under another name, never emptied.
/// A run that died is finished by the next, of whichever year: what it had moved stays in its archive, and what was
/// still live follows. The caller holds the database for itself alone. Only a user who may replace data
/// (data_rights.h), as his row is now, may archive. Throws ArchiveUnfinished once rows have moved, and any other
/// Failure while every row is where it was.
void archiveYear(Database& db, const User& acting, int twoDigits, const QString& stamp, const QDateTime& now,
                 const ArchiveProgress& progress = {}, const StepReached& reached = {},
                 std::size_t partRows = archivePartRows);

} // namespace maintenance
} // namespace borvantis
