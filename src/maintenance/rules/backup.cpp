#include "maintenance/rules/backup.h"

#include "database/rules/lock_file.h"
#include "platform/os/folder_swap.h"
#include "platform/os/paths.h"
#include "platform/values/failure.h"
#include "tables/database.h"
#include "tables/parameters.h"

#include <QDir>
#include <QFileInfo>

namespace borvantis::maintenance {
namespace {

const QString archiveEnding = QStringLiteral("(Borvantis).ZIP");

QString withSlash(const QString& folder)
{
    return folder.endsWith('/') ? folder : folder + '/';
}

void tell(const StepReached& reached, std::string_view step)
{
    if (reached)
        reached(step);
}

} // namespace

QString backupArchiveName(const Text<10>& number)
{
    QString name = number.str();
    while (name.endsWith(' '))
        name.chop(1);
    for (QChar& character : name) {
        if (character.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(character))
            character = '_';
    }
    if (name == "." || name == "..")
        name.fill('_');
    return name + archiveEnding;
}

QString archiveIn(const QString& folder, const QString& name)
{
    return os::pathIn(withSlash(folder), name);
}

bool liesWithin(const QString& folder, const QString& databaseFolder)
{
    const QString typed = withSlash(folder.trimmed()).toUpper();
    if (typed.startsWith(withSlash(databaseFolder.trimmed()).toUpper()))
        return true;
    const QString resolved = QFileInfo(folder).canonicalFilePath();
    const QString data = QFileInfo(databaseFolder).canonicalFilePath();
    return !resolved.isEmpty() && !data.isEmpty() && withSlash(resolved).startsWith(withSlash(data));
}

bool holdsDatabase(const QString& folder)
{
    return QFileInfo::exists(os::pathIn(withSlash(folder), containerName + ".DBC"));
}

QStringList backupLeftOut()
{
    return {"Users/*", "AcrobatFiles/*", database::lockFileName, "JOURNAL.DCJ", "*" + archiveEnding};
}

void backUp(Database& db, os::Programs& programs, const ZipProgram& zip, const QString& backUpFolder,
            const QString& archiveName, const QString& dateText, const archive::ZipProgress& progress,
            const StepReached& reached)
{
    // Always written as ".ZIP"; one spelt ".zip" beside it is an older back-up, which the restore finds only when
    // there is no other.
    const QString archive = withSlash(backUpFolder) + archiveName;
    const QString partial = archive + ".part";
    QFile::remove(partial);
    try {
        zipFolder(programs, zip, db.path(), partial, backupLeftOut(), progress);
        tell(reached, "packed");
        const auto entries = archive::contents(partial);
        if (std::ranges::none_of(entries, [](const archive::ZipEntry& entry) {
                return entry.name.compare(containerName + ".DBC", Qt::CaseInsensitive) == 0;
            }))
            throw Failure("The archive does not hold the database container " + containerName + ".DBC.");
        os::syncFileAndFolder(partial);
        tell(reached, "checked");
    } catch (const Failure&) {
        QFile::remove(partial);
        throw;
    }
    if (!db.options().files->rename(partial, archive))
        throw Failure("The back-up could not be put in the place of " + archive + ".");
    db.options().files->syncFolder(QFileInfo(archive).absolutePath());
    tell(reached, "replaced");
    if (!dateText.isEmpty() && hasParameter(db, parameter::backup))
        setDescByRef(db, parameter::backup, Text<30>(dateText));
    tell(reached, "recorded");
}

} // namespace borvantis::maintenance
