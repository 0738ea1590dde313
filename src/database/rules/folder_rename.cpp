#include "database/rules/folder_rename.h"

#include "tables/database.h"

#include <QDir>

namespace borvantis::database {

std::optional<QString> renamedFolder(const QString& folder, const Text<10>& oldNumber, const Text<10>& newNumber)
{
    // Only the database's own folder is renamed: the same letters higher up belong to other folders, and replacing
    // them would move the database into another tree.
    const QString cleaned = QDir::cleanPath(folder);
    const QString name = QFileInfo(cleaned).fileName();
    if (oldNumber.isBlank() || !name.contains(oldNumber.str()) || upperCased(name).contains(newNumber.str()))
        return std::nullopt;
    const QString closing = folder.endsWith('/') ? QStringLiteral("/") : QString();
    const QString renamed =
        QFileInfo(cleaned).dir().filePath(QString(name).replace(oldNumber.str(), newNumber.str())) + closing;
    if (QFileInfo::exists(renamed) || !QFileInfo::exists(folder))
        return std::nullopt;
    return renamed;
}

bool renameFolder(os::FileSystem& files, const QString& from, const QString& to)
try {
    // Open files do not stop a rename here, and whoever had them open would go on under a name that is gone.
    const Database alone(from, {.access = Access::exclusive, .files = &files, .patience = {}});
    return QDir().rename(QDir::cleanPath(from), QDir::cleanPath(to));
} catch (const Failure&) {
    return false;
}

} // namespace borvantis::database
