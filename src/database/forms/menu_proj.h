#pragma once

namespace borvantis {
struct Context;
}

namespace borvantis::database {

/// Between the login and the main menu: marks the user as logged in and loads the project, first asking for the
/// project record if the database has none. `project.number` stays blank if the user quits without one.
void menuProj(Context& context);

/// Loads `context.project` from the open database, and shows the back-up warning when it is due.
void reloadProject(Context& context);

} // namespace borvantis::database
