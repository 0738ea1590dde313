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

/// "System Updates" of the list of databases: the update folder, the online update, the page of changes, and who
/// is logged in to the database highlighted in the list, whose folder is given as this machine reaches it.
void systemUpdates(Context& context, const QString& databaseFolder);

/// "Location to Check for System Updates": the folder where this program folder looks for a new program at start.
void checkUpdateLocation(Context& context);

/// "Online Update Check": asks the update server for a newer program and, if the user wants it, fetches it, checks
/// the publisher's signature and hands over to the updater, ending the program.
void onlineUpdate(Context& context);

/// At start: when the update folder holds a program later than this one that carries the publisher's signature,
/// hands it over to the updater. True if it did, and the program is to end.
bool takeUpdateFromFolder(Context& context);

/// Opens the update server's page of changes on the desktop, without asking first whether it is there.
void showModificationHistory(Context& context);

} // namespace maintenance
} // namespace borvantis
