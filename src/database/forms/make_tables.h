#pragma once

namespace borvantis {
struct Context;
}

namespace borvantis::database {

/// Creates a database at the first structure version in `settings.dataLocation`, and shows ADMIN's password.
/// It leaves the database closed. False if it could not be made; the user has been told.
bool makeTables(Context& context);

/// Packs and re-indexes the open database and then ends the program. If the user declines, or someone else is in the
/// database, it stays open. `context.database` is closed meanwhile, so the caller must hold none of its rows.
void packAndReindex(Context& context);

} // namespace borvantis::database
