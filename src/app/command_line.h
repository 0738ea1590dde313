#pragma once

#include <QStringList>

namespace borvantis {

/// At most one of the two is set: the whole command line is one switch, so that a folder's name may hold blanks.
struct CommandLine {
    QString workstationFolder; ///< from -P, ending in "/"
    QString fixDays;           ///< from -I
};

/// `parameters` is without the program's name.
CommandLine readCommandLine(const QStringList& parameters);

} // namespace borvantis
