#pragma once

namespace borvantis {

struct Context;

namespace database {

/// Opens the database of `settings.dataLocation` as `context.database` for the login. One that is newer than the
/// program is opened for reading only. Passwords that are still stored as typed are digested first, once the user
/// has agreed; if not, or if it cannot be done, it is false and no database is open.
bool openForLogin(Context& context);

/// Brings the open database to the program's structure version, if the user agrees, in the window that shows the
/// steps. One that is newer stays open for viewing only. True if the database may now be used.
bool updateStru(Context& context);

} // namespace database
} // namespace borvantis
