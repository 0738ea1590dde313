#pragma once

// Creating a database and packing one are the same run: a table that is missing is made, and one that is there is
// packed and indexed.

#include "tables/database.h"

#include <span>

namespace borvantis::database {

/// One of the tables that a database is created with, and what is shown while it is worked on.
struct FirstTable {
    const TableDefinition* table;
    const char* label;
    const char* creating;
    const char* packing = nullptr; ///< without one, the text before stays
    const char* indexing = nullptr;
};

std::span<const FirstTable> firstTables();

/// Told what is being done to one of firstTables(), by its place there. The place after the last is for all others.
using TableStatus = std::function<void(std::size_t place, const QString& text)>;

struct MadeTables {
    QString adminPassword; ///< set if the table of users had to be made; nowhere else can it be read
    QStringList skipped;   ///< further tables that could not be packed
};

/// The database must be open exclusively. A table is made in the layout of the recorded version, or of the first if
/// there is none, with its first rows from the folder of defaults. Throws Failure.
MadeTables makeOrPackTables(Database& db, const QString& defaultsFolder, const TableStatus& status = {});

/// Deletes the *.TB*, *.BAK and *.ZIP files of the database's folder, as far as they can be.
void removeLeftovers(const Database& db);

} // namespace borvantis::database
