#include "maintenance/rules/backup.h"

#include "common/product.h"
#include "database/rules/lock_file.h"
#include "platform/os/file_system.h"
#include "platform/os/folder_swap.h"
#include "platform/os/paths.h"
#include "tables/database.h"
#include "tables/parameters.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>

namespace borvantis::maintenance {
namespace {

const QString archiveEnding = QStringLiteral("(Borvantis).ZIP");
// How the archive's comment gives the date of its back-up.
const QString datedBy = QStringLiteral("Backed up on ");
constexpr std::size_t copyRun = std::size_t(1) << 20;

QString withSlash(const QString& folder)
{
    return folder.endsWith('/') ? folder : folder + '/';
}

void tell(const StepReached& reached, std::string_view step)
{
    if (reached)
        reached(step);
}

QString commentFor(const QString& dateText)
{
    return dateText.isEmpty() ? QString() : datedBy + dateText;
}

/// Copies a file through the file system, writes the copy out to the disc, and reads it back against the original.
/// Throws Failure.
void copyAndCompare(os::FileSystem& files, const QString& from, const QString& to)
{
    const auto source = files.open(from, os::OpenMode::read);
    if (!source)
        throw Failure(from + " has gone.");
    const auto target = files.open(to, os::OpenMode::create);
    os::copyBytes(*source, *target);
    std::string bytes(copyRun, '\0');
    std::string copied(copyRun, '\0');
    for (std::uint64_t at = 0;;) {
        const std::size_t read = source->read(at, bytes);
        if (target->read(at, copied) != read || std::memcmp(bytes.data(), copied.data(), read) != 0)
            throw Failure("The copy of the back-up in " + to + " does not read back as it was written.");
        if (read == 0)
            break;
        at += read;
    }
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

QString checkedFolder(FolderUse use, const QString& chosen, const QString& databaseFolder)
{
    const bool backingUp = use == FolderUse::backUp;
    const QString typed = chosen.trimmed();
    const QString where = os::withClosingSlash(typed.isEmpty() ? databaseFolder : typed);
    if (!typed.isEmpty() && liesWithin(where, databaseFolder)) {
        throw FolderRefused(backingUp ? "Current and Back-Up Paths are the same!"
                                      : "Current and Path to Restore From are the same!");
    }
    if (holdsDatabase(where)) {
        throw FolderRefused(backingUp ? "Unable to Back-Up data because " + systemName +
                                            " Database Exists in Back-Up Path.\n\nSELECT AN ALTERNATIVE BACK-UP "
                                            "PATH AND RETRY."
                                      : systemName + " Database Exists in Path to Restore From");
    }
    return where;
}

QStringList backupLeftOut()
{
    return {"Users/*",     "AcrobatFiles/*",    database::lockFileName,
            "JOURNAL.DCJ", "*" + archiveEnding, "*" + archiveEnding + ".part"};
}

void backUp(Database& db, os::Programs& programs, const ZipProgram& zip, const QString& backUpFolder,
            const QString& archiveName, const QString& dateText, const archive::ZipProgress& progress,
            const StepReached& reached)
{
    os::FileSystem& files = *db.options().files;
    // Always written as ".ZIP"; one spelt ".zip" beside it is an older back-up, which the restore finds only when
    // there is no other.
    const QString data = withSlash(QFileInfo(db.path()).absoluteFilePath());
    const QString where = withSlash(QFileInfo(backUpFolder).absoluteFilePath());
    const QString kept = data + archiveName; // the copy that stays in the database folder
    const QString archive = where + archiveName;
    // The built-in program leaves the earlier copy out of what it packs, so the archive is made beside it; another
    // program would pack it, so it goes first, as the back-up always did, and the archive is made in the back-up
    // folder instead, outside the folder that it packs.
    const bool madeInside = zip.isBuiltIn();
    if (!madeInside)
        files.remove(kept);
    const QString made = (madeInside ? kept : archive) + ".part";
    const QString copy = (madeInside ? archive : kept) + ".part";
    const auto clearAway = [&] {
        files.remove(made);
        files.remove(copy);
    };
    clearAway(); // what a back-up that was cut short left
    try {
        const auto entries =
            zipFolder(files, programs, zip, data, made,
                      {.leftOut = backupLeftOut(), .progress = progress, .comment = commentFor(dateText)});
        tell(reached, "packed");
        if (std::ranges::none_of(entries, [](const archive::ZipEntry& entry) {
                return entry.name.compare(containerName + ".DBC", Qt::CaseInsensitive) == 0;
            }))
            throw Failure("The archive does not hold the database container " + containerName + ".DBC.");
        tell(reached, "checked");
        copyAndCompare(files, made, copy);
        tell(reached, "copied");
    } catch (const Failure&) {
        clearAway();
        throw;
    }
    // The back-up folder's archive first: it is the one that the firm relies on.
    if (!files.rename(madeInside ? copy : made, archive))
        throw Failure("The back-up could not be put in the place of " + archive + ".");
    files.syncFolder(where);
    if (!files.rename(madeInside ? made : copy, kept))
        throw Failure("The back-up's copy could not be put in the place of " + kept + ".");
    files.syncFolder(data);
    tell(reached, "replaced");
    if (!dateText.isEmpty() && hasParameter(db, parameter::backup))
        setDescByRef(db, parameter::backup, Text<30>(dateText));
    tell(reached, "recorded");
}

void keepCopyIn(os::FileSystem& files, const QString& databaseFolder, const QString& archive)
{
    const QString copy = withSlash(databaseFolder) + QFileInfo(archive).fileName();
    files.removeTree(copy);
    files.link(archive, copy);
}

QString backUpDateOf(os::FileSystem& files, const QString& archive)
{
    const QString comment = archive::commentOf(files, archive);
    return comment.startsWith(datedBy) ? comment.mid(datedBy.size()).trimmed() : QString();
}

void recordRestoredBackUpDate(os::FileSystem& files, const QString& databaseFolder, const QString& archive)
{
    const QString date = backUpDateOf(files, archive);
    if (date.isEmpty())
        return;
    TableFolder restored(databaseFolder, {.container = containerName, .access = Access::exclusive, .files = &files});
    if (hasParameter(restored, parameter::backup))
        setDescByRef(restored, parameter::backup, Text<30>(date));
}

} // namespace borvantis::maintenance
