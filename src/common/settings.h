#pragma once

#include <QString>

namespace borvantis {

struct Installation;
struct Places;

/// The values of the settings file, which lies beside the program and serves every PC that runs it from there.
struct Settings {
    QString dataLocation = "MULTIPLE"; ///< the chosen database's folder, ending in "/"; "MULTIPLE" while there is none
    QString exportPath;                ///< the last back-up folder
    QString importPath;                ///< only carried from reading to writing
    QString printerName = "DEFAULT";   ///< "DEFAULT" means the system's default printer
    QString graphPath;                 ///< only carried from reading to writing
    QString basePath;                  ///< the folder under which new databases are made
    QString zipPath;
    QString zipExe;
    QString lastProject; ///< the description last picked in the database list
    QString userName;    ///< the last user, whom the login proposes
    QString updateLocation;
    bool insertMode = false;
    QString acrobat; ///< the PDF printer; empty means none
    QString smtpProg;
    QString smtpServer;
    QString smtpName;     ///< the sender's address
    QString smtpUserName; ///< lasts until the program ends
    QString smtpPassword; ///< lasts until the program ends, and is never written

    bool operator==(const Settings&) const = default;
};

/// The settings of a program folder that has no settings file.
Settings defaultSettings(const Places& places);

/// The file's settings, or the defaults if there is no file. Throws Failure if it is there but cannot be opened.
Settings readIniFile(const Places& places, const Installation& installation);

/// Replaces the file whole or not at all; throws Failure if it cannot. A value is cut at a line end or 255 characters.
/// Forms call saveSettings() instead, which turns the failure into a warning.
void updateIniFile(const Places& places, const Settings& settings);

} // namespace borvantis
