#pragma once

namespace borvantis {
struct Context;
}

namespace borvantis::database {

/// Opens the database in `settings.dataLocation` for the login. One that is newer than the program is opened for
/// reading only, and sets `viewOnly`. One that still keeps readable passwords is converted first, if the user agrees.
/// False, with no database open, if the user does not or the conversion is refused. Throws Failure.
bool openForLogin(Context& context);

/// After the login: offers to bring an older database up to date, or says that a newer one is view only.
/// True if the main menu may open. It may have closed and reopened `context.database`, or ended the program.
bool updateStru(Context& context);

} // namespace borvantis::database
