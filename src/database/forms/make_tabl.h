#pragma once

namespace borvantis {

struct Context;

namespace database {

enum class TablesRun {
    automatic, ///< makes a new database in the chosen folder at once, and closes
    pack,      ///< waits for the user; afterwards the program must be started again
};

/// Makes the tables of the database in `settings.dataLocation` that it lacks, and packs and indexes the others,
/// holding its lock file. True if the run ended; after a pack the program is ending.
bool makeTabl(Context& context, TablesRun run);

/// The pack of the open database. Refused while it is open for reading only.
void packAndReindex(Context& context);

} // namespace database
} // namespace borvantis
