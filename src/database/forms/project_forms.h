#pragma once

// The forms of the database's own record: its number, title and details.

namespace borvantis {

struct Context;

namespace database {

/// Loads the open database's project record and parameters, and says when a back-up is overdue.
void reloadProject(Context& context);

/// Between the choice of a database and the main menu: selects a database that has its project record at once, and
/// asks a new one for its number and title. False if no project was loaded, which ends the program.
bool menuProj(Context& context);

/// Edits the title, address, logo and parameters of the open database. They take effect at the next reloadProject().
void editProj(Context& context);
/// As editProj(), and then takes the changes into effect.
void changeProjectDetails(Context& context);

/// Gives the open database a new number, and its folder the new number too where it bears the old one. Once the
/// number has changed the program ends.
void chanProj(Context& context);

} // namespace database
} // namespace borvantis
