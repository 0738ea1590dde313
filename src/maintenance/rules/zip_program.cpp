/*
 * Packs and unpacks folders either with the built-in zip code or with an outside program named in
 * the settings. zipProgramOf() makes that choice, and an empty ZipProgram stands for the built-in
 * one; zipFolder() and unzipInto() then branch on it. An outside program's exit code is not relied
 * on alone: an archive is read back after packing, and when unpacking its contents are checked
 * before and the folder after.
 */
#include "maintenance/rules/zip_program.h"

#include "common/places.h"
#include "common/settings.h"
#include "platform/os/file_system.h"
#include "platform/os/programs.h"
#include "platform/values/failure.h"

#include <QDirIterator>
#include <QFileInfo>

namespace borvantis::maintenance {
namespace {

// A whole firm over a slow share may take a while; a program that hangs must not hold the database for ever.
constexpr auto zipTimeLimit = std::chrono::hours(4);

// The folder as an absolute path ending in one slash: "/data/firm" becomes "/data/firm/", while
// "/" stays as it is.
QString folderArgument(const QString& folder)
{
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    return absolute.endsWith('/') ? absolute : absolute + '/';
}

void runOutside(os::Programs& programs, const ZipProgram& zip, const QStringList& arguments)
{
    const os::Ran ran = programs.run({.program = zip.outside, .arguments = arguments, .timeLimit = zipTimeLimit});
    if (ran.succeeded())
        return;
    QString reason;
    switch (ran.end) {
    case os::Ran::End::notStarted: reason = "It could not be started."; break;
    case os::Ran::End::crashed: reason = "It stopped unexpectedly."; break;
    case os::Ran::End::timedOut: reason = "It did not finish in time, and was stopped."; break;
    case os::Ran::End::exited: reason = QString("It ended with the code %1.").arg(ran.exitCode); break;
    }
    const QString said = QString::fromLocal8Bit(ran.errors).trimmed();
    throw Failure(
        QString("The zip program %1 failed. %2%3").arg(zip.outside, reason, said.isEmpty() ? "" : "\n\n" + said));
}

/// Whatever another program wrote must be plain files and folders, as the built-in one would have written.
void refuseLinksAndDevices(const QString& folder)
{
    // Without Hidden and System the walk would pass over dot files, broken links, sockets and
    // devices, the last three being what it is here to find.
    QDirIterator walk(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QFileInfo entry(walk.next());
        // isFile() and isDir() follow a link to its target, so a link to a plain file is caught
        // only by isSymLink().
        if (entry.isSymLink() || !(entry.isFile() || entry.isDir()))
            throw Failure(
                QString("The archive held %1, a link or a device, which is never unpacked.").arg(entry.fileName()));
    }
}

} // namespace

// Returns whether the settings were changed, in memory only. Path and name are joined as they
// stand, so zipPath must end in a separator.
bool takeBuiltInIfMissing(Settings& settings, const Places& places)
{
    if (!settings.zipExe.isEmpty() && QFileInfo(settings.zipPath + settings.zipExe).isFile())
        return false;
    // The settings may name the built-in program with no such file there; that is no change to
    // report.
    if (settings.zipPath == places.whereAmI && settings.zipExe == builtInZip)
        return false;
    settings.zipPath = places.whereAmI;
    settings.zipExe = builtInZip;
    return true;
}

ZipProgram zipProgramOf(const Settings& settings, const Places& places)
{
    const QString named = settings.zipPath + settings.zipExe;
    const bool builtIn = settings.zipExe.isEmpty() || (settings.zipExe.compare(builtInZip, Qt::CaseInsensitive) == 0 &&
                                                       QFileInfo(settings.zipPath) == QFileInfo(places.whereAmI));
    // A named program that is no longer a file gives way to the built-in one, without an error.
    if (builtIn || !QFileInfo(named).isFile())
        return {};
    return {QFileInfo(named).absoluteFilePath()};
}

std::vector<archive::ZipEntry> zipFolder(os::FileSystem& files, os::Programs& programs, const ZipProgram& zip,
                                         const QString& folder, const QString& archive, const archive::Packing& packing)
{
    if (zip.isBuiltIn())
        archive::packThrough(files, folder, archive, packing);
    else
        runOutside(programs, zip, {"-a", QFileInfo(archive).absoluteFilePath(), folderArgument(folder)});
    // Done for both kinds of program, so the entries returned come from the archive as it was
    // written.
    return archive::checkThrough(files, archive);
}

// `progress` is told only by the built-in program; an outside one runs without reports.
void unzipInto(os::Programs& programs, const ZipProgram& zip, const QString& archive, const QString& folder,
               const archive::ZipProgress& progress)
{
    if (zip.isBuiltIn()) {
        archive::unpack(archive, folder, progress);
        return;
    }
    archive::contents(archive); // refuses what would land outside before the other program writes a byte
    runOutside(programs, zip, {"-e", "-p", QFileInfo(archive).absoluteFilePath(), folderArgument(folder)});
    // Walks the whole folder, so a link that was there beforehand is refused too. A Failure here
    // leaves the unpacked files where they are.
    refuseLinksAndDevices(folder);
}

} // namespace borvantis::maintenance
