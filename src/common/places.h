#pragma once

#include <QString>

namespace borvantis {

/// The folders of this workstation. Each ends in "/", so that a file's name can be appended.
struct Places {
    QString whereAmI;       ///< the program folder: settings, installation.conf, DEFAULTS
    QString docLocation;    ///< the workstation folder: the list of databases and the user's word list
    QString tempDir;        ///< private to the user: exports and the handle file
    bool docDefault = true; ///< false when the command line named the workstation folder

    QString iniFile() const { return whereAmI + "Borvantis.INI"; }
    QString installationFile() const { return whereAmI + "installation.conf"; }
    QString defaultsFolder() const { return whereAmI + "DEFAULTS/"; }
    QString handleFile() const { return tempDir + "Borvantis.HDL"; }
};

} // namespace borvantis
