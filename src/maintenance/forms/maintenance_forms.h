#pragma once

namespace borvantis {

struct Context;

namespace maintenance {

/// "Location of BVZIP Program": where the zip program is, kept in the settings.
void zipLoc(Context& context);

/// "Mail Server Details": the server, sender and login that mail goes out with, and a test message to check them.
void mailLoc(Context& context);

/// The utilities menu's buttons: each first takes the built-in zip program where the one named has gone.
void locateZipProgram(Context& context);
void backUpData(Context& context);
void restoreData(Context& context);

/// "Acrobat File Scanner": answers the PDF requests dropped into the database's AcrobatFiles folder until Quit.
void acrobatFileScanner(Context& context);

/// "Create Archive": moves a calendar year's orders, contracts and despatch notes into the year's archive.
void archive(Context& context);

} // namespace maintenance
} // namespace borvantis
