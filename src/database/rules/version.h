#pragma once

#include "platform/store/table_folder.h"

namespace borvantis::database {

/// The structure version that the database records, such as "1.07"; empty if it records none.
QString storedVersion(const TableFolder& db);
/// Records a structure version at once.
void updateStpm(TableFolder& db, const QString& existing);

enum class Age { older, current, newer };

/// How a stored version stands to the program's, by value. An empty one is older.
Age ageOf(const QString& version);

} // namespace borvantis::database
