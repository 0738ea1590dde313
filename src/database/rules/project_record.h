#pragma once

// The database's number and title, and what is loaded from it when it is chosen.

#include "common/project.h"
#include "tables/database.h"
#include "tables/project.h"

namespace borvantis::database {

/// The first in number order; nothing in a new database.
std::optional<Stored<ProjectRecord>> projectRecord(const TableFolder& db);

/// `fixDays` are the weekdays off from the command line, which replace the database's own when there are any.
Project loadProject(const TableFolder& db, const QString& fixDays);

/// Whether the warning is on and the last back-up is more than a week old, or unknown.
bool isBackUpDue(const TableFolder& db, const Project& project, Date today);

/// A typed database number as it is stored: each blank, "&", "/", "\", "+" and "." becomes "_".
Text<10> cleanedNumber(const QString& typed);

/// Adds the project record, with the address and logo of the saved defaults, and the two parameters that every
/// database needs. Throws Refusal for an empty number or one that is there already.
void createProjectRecord(Database& db, const QString& defaultsFolder, const Text<10>& number, const Text<80>& title,
                         bool backupWarning);

/// Throws Refusal unless the number is a new one. Jobs are numbered apart, so no other table takes part.
void changeProjectNumber(Database& db, const Text<10>& number);

} // namespace borvantis::database
