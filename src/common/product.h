#pragma once

#include <QString>

namespace borvantis {

/// The name in captions, messages and file names.
inline const QString systemName = QStringLiteral("Borvantis");

/// The version of the program, which is also the structure version that it expects of a database.
inline const QString programVersion = QStringLiteral("1.42");
inline const QString subVersion = QStringLiteral("R");

/// "1.42 R"
inline QString versionText()
{
    return programVersion + ' ' + subVersion;
}

} // namespace borvantis
