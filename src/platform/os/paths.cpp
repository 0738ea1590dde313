/*
 * Turns stored paths into local ones, and makes, reads and replaces files and folders so that
 * other workstations and planted links do no harm. A stored path passes through withSlashes(),
 * then mounted(), then foundRegardlessOfCase(), which asks the disc for the spelling of each name.
 * The writers share one pattern: the content goes whole into a new name in the same folder, and a
 * single rename or link then puts it in place. They differ in whether a taken name is replaced or
 * respected.
 */
#include "platform/os/paths.h"

#include "platform/values/failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

#include <cerrno>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace borvantis::os {
namespace {

/// No name can lie below a device, so work meant for a missing drive never lands in some local folder.
constexpr QLatin1String nowhere("/dev/null/");

QString withSlashes(QString path)
{
    return path.replace('\\', '/');
}

// The root "/" becomes empty, which suits callers that append "/" and a name.
QString withoutClosingSlash(QString path)
{
    while (path.endsWith('/'))
        path.chop(1);
    return path;
}

bool namesDrive(const QString& path)
{
    return path.size() >= 2 && path[0].isLetter() && path[1] == ':';
}

bool liesUnder(const QString& path, const QString& root)
{
    if (root.isEmpty() || !path.startsWith(root, Qt::CaseInsensitive))
        return false;
    // The root must end where a name ends: "P:/Jobs" covers "P:/jobs/12" but not "P:/Jobs2".
    return path.size() == root.size() || path[root.size()] == '/';
}

QString mounted(const QString& path, const Mounts& mounts)
{
    QString bestRoot;
    QString bestFolder;
    for (const auto& [name, folder] : mounts) {
        const QString root = withoutClosingSlash(withSlashes(name));
        // The longest root wins, so a mount for "P:/Jobs" goes before one for "P:". Roots that are
        // empty never match.
        if (liesUnder(path, root) && root.size() > bestRoot.size()) {
            bestRoot = root;
            bestFolder = folder;
        }
    }
    // With "P:" mounted at "/mnt/p/", "P:/Jobs/a" becomes "/mnt/p" + "/Jobs/a".
    if (!bestRoot.isEmpty())
        return withoutClosingSlash(bestFolder) + path.mid(bestRoot.size());
    // Unmounted, "P:/Jobs" becomes "/dev/null/P:/Jobs"; a plain local path passes unchanged.
    return namesDrive(path) || path.startsWith("//") ? nowhere + path : path;
}

QString spellingIn(const QString& folder, const QString& name)
{
    // The name is empty before a leading "/", between doubled ones and after a closing one; it
    // must stay so for the separators to survive.
    if (name.isEmpty() || QFileInfo::exists(folder + name))
        return name;
    // Sorted, so that where several entries differ only in case the choice does not hang on the
    // disc's own order.
    for (const QString& entry : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden, QDir::Name)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

QStringList entriesIn(const QString& folder, QDir::Filters kind)
{
    // QDir takes an empty path for the current folder, whose entries would be listed instead.
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryList(kind | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

Failure cannot(const QString& verb, const QString& path, const QString& reason = {})
{
    // Trimming drops the blank line when there is no reason to give.
    return Failure(QString("Unable to %1 %2\n\n%3").arg(verb, path, reason).trimmed());
}

} // namespace

QString localPath(const QString& stored, const Mounts& mounts)
{
    return foundRegardlessOfCase(mounted(withSlashes(stored), mounts));
}

QString foundRegardlessOfCase(const QString& path)
{
    if (QFileInfo::exists(path))
        return path;
    // Built from the left, since each folder must have its true spelling before it can be searched
    // for the next name. "/Jobs/a" splits into "", "Jobs" and "a", and grows as "/", "/Jobs/",
    // "/Jobs/a/"; the last "/" is then cut off.
    QString found;
    for (const QString& name : path.split('/'))
        found += spellingIn(found, name) + '/';
    return found.chopped(1);
}

QString withClosingSlash(const QString& path)
{
    return path.isEmpty() || path.endsWith('/') ? path : path + '/';
}

QString pathIn(const QString& folder, const QString& name)
{
    return foundRegardlessOfCase(withoutClosingSlash(folder) + '/' + withSlashes(name));
}

bool isOnePathComponent(const QString& name)
{
    const auto forbidden = [](QChar character) { return character == '/' || character == '\\' || character < ' '; };
    return !name.isEmpty() && name != "." && name != ".." && std::ranges::none_of(name, forbidden);
}

QStringList filesIn(const QString& folder)
{
    return entriesIn(folder, QDir::Files);
}

QStringList foldersIn(const QString& folder)
{
    return entriesIn(folder, QDir::Dirs);
}

void makeFolder(const QString& path)
{
    if (path.isEmpty() || !QDir().mkpath(path))
        throw cannot("create the folder", path);
}

bool isRealFolder(const QString& path)
{
    struct stat status {};
    // With a closing "/", lstat() would follow a link and report the folder behind it, hence the
    // stripping.
    return ::lstat(QFile::encodeName(withoutClosingSlash(path)), &status) == 0 && S_ISDIR(status.st_mode);
}

void makeRealFolder(const QString& path)
{
    const QString folder = withoutClosingSlash(path);
    // Makes one level only. A name that is already there passes here and is judged by the check
    // below.
    if (folder.isEmpty() || (::mkdir(QFile::encodeName(folder), 0777) != 0 && errno != EEXIST))
        throw cannot("create the folder", path, qt_error_string());
    if (!isRealFolder(folder))
        throw cannot("use the folder", path, "It is a link or not a folder.");
}

void clearAway(const QString& path)
{
    const QFileInfo found(path);
    // The link is asked about first, because exists() and isDir() answer for its target, and a
    // link to nothing does not "exist".
    if (found.isSymLink() || (found.exists() && !found.isDir()))
        QFile::remove(path);
    else if (found.exists() && !QDir(path).removeRecursively())
        throw Failure("The folder " + path + " could not be cleared away.");
}

QString makePrivateFolder(const QString& path)
{
    const QString folder = withoutClosingSlash(path);
    const QByteArray name = QFile::encodeName(folder);
    makeFolder(QFileInfo(folder).absolutePath());
    if (::mkdir(name, S_IRWXU) != 0 && errno != EEXIST)
        throw cannot("create the folder", path, qt_error_string());

    struct stat status {};
    // mkdir() also gets here when the name was taken, so kind and owner are checked before the
    // mode is set. The chmod() closes a folder of ours that was open to others.
    if (::lstat(name, &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() ||
        ::chmod(name, S_IRWXU) != 0)
        throw cannot("use the folder", path, "It is not a folder of your own.");
    return path;
}

QString makeOwnTemporaryFolder(const QString& name)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    struct stat status {};
    // The variable is only believed if it names a real folder of this user that is closed to group
    // and others.
    const bool runtimeIsOurs = !runtime.isEmpty() && ::lstat(QFile::encodeName(runtime), &status) == 0 &&
                               S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
                               (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
    const QString base =
        runtimeIsOurs ? runtime : QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return makePrivateFolder(withoutClosingSlash(base) + '/' + name);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // An open that fails leaves its error in the file too, so one check covers both opening and
    // reading.
    QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (file.error() != QFile::NoError)
        throw cannot("read", path, file.errorString());
    return content;
}

void replaceFile(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    // Until commit() the earlier file stands untouched; after a short write it is never called,
    // and the draft is dropped.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw cannot("write", path, file.errorString());
}

bool createFile(const QString& path, const QByteArray& content)
{
    if (QFileInfo::exists(path))
        return false;

    // The draft lies in the same folder so that the rename stays on one disc, and its leading dot
    // keeps it out of filesIn().
    QFile draft(QFileInfo(path).dir().filePath('.' + QUuid::createUuid().toString(QUuid::Id128)));
    const bool written = draft.open(QIODevice::WriteOnly | QIODevice::NewOnly) &&
                         draft.write(content) == content.size() && draft.flush() && ::fsync(draft.handle()) == 0;
    // This rename never replaces, so of two workstations only one wins.
    if (written && draft.rename(path))
        return true;

    // Taken before remove(), which resets the error.
    const QString reason = draft.errorString();
    draft.remove();
    // Another workstation took the name after the first check: that is a lost race, not a failure.
    if (written && QFileInfo::exists(path))
        return false;
    throw cannot("write", path, reason);
}

bool moveIntoPlace(const QString& from, const QString& to)
{
    // A hard link never replaces, so of two workstations only one wins; a share that has no links is told apart by
    // the error, and then only a name that is free is taken.
    const QByteArray source = QFile::encodeName(from);
    // The file has both names for a moment, never none.
    if (::link(source, QFile::encodeName(to)) == 0) {
        ::unlink(source);
        return true;
    }
    // errno is read first, before exists() can change it.
    if (errno == EEXIST || QFileInfo::exists(to))
        return false;
    QFile file(from);
    if (file.rename(to))
        return true;
    if (QFileInfo::exists(to))
        return false;
    throw cannot("write", to, file.errorString());
}

void settlePrivateFile(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    // The mode is set before the move, so the file never stands under its final name open to
    // others.
    if (::chmod(source, S_IRUSR | S_IWUSR) != 0 || ::rename(source, QFile::encodeName(to)) != 0)
        throw cannot("write", to, qt_error_string());
}

void replaceFileUnfollowed(const QString& path, const QByteArray& content, bool executable)
{
    // A fresh name that nobody can have made a link of: opened only if it is new.
    QFile draft(QFileInfo(path).dir().filePath('.' + QUuid::createUuid().toString(QUuid::Id128)));
    const mode_t mode = executable ? 0755 : 0644;
    // fchmod() sets the exact mode whatever the umask, and does so while only the draft's name
    // exists.
    const bool written = draft.open(QIODevice::WriteOnly | QIODevice::NewOnly) &&
                         draft.write(content) == content.size() && draft.flush() &&
                         ::fchmod(draft.handle(), mode) == 0 && ::fsync(draft.handle()) == 0;
    const QString reason = written ? QString() : draft.errorString();
    draft.close();
    if (written && ::rename(QFile::encodeName(draft.fileName()), QFile::encodeName(path)) == 0)
        return;
    // After a failed rename the reason lies in errno, so it is fetched before remove() makes calls
    // of its own.
    const QString why = written ? qt_error_string() : reason;
    draft.remove();
    throw cannot("write", path, why);
}

QString loginName()
{
    const passwd* account = ::getpwuid(::geteuid());
    // Without an account entry the environment's USER is taken, and failing that the word "user".
    return account ? QString::fromLocal8Bit(account->pw_name) : qEnvironmentVariable("USER", "user");
}

} // namespace borvantis::os
