#include "maintenance/rules/logged_in_users.h"

#include "platform/os/held_file.h"
#include "platform/os/paths.h"

#include <QDir>
#include <QFileInfo>

namespace borvantis::maintenance {

QStringList loggedInUsers(const QString& databaseFolder)
{
    const QString users = os::pathIn(databaseFolder, "Users");
    if (!os::isRealFolder(users))
        return {};
    QStringList named;
    // Hidden names are not marks; devices and broken links come with QDir::System, to be passed over below.
    for (const QFileInfo& entry :
         QDir(users).entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        if (entry.isSymLink() || !entry.isFile())
            continue;
        if (!os::removeAbandonedMark(entry.filePath()))
            named << entry.fileName();
    }
    return named;
}

} // namespace borvantis::maintenance
