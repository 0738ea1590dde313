#pragma once

// Tables and settings hold paths as every workstation of the firm writes them: with "\", drive letters and
// shares, in any case. localPath() turns such a stored path into one of this machine; all else takes local paths.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

namespace borvantis::os {

/// Where each drive ("P:") or share ("\\server\jobs") is mounted. Their case does not matter.
using Mounts = std::map<QString, QString>;

/// Reads "\" as "/", puts the mount in place of a drive or share, and spells existing names as the disc does.
/// A closing separator stays. A drive or share that is not mounted gives a path where nothing is or can be made.
QString localPath(const QString& stored, const Mounts& mounts = {});

/// The path with each name that exists spelt as on the disc; an exact match wins. Missing names stay as given.
QString foundRegardlessOfCase(const QString& path);

/// A folder of this machine with one closing separator, as a folder is handed on; the empty path stays empty.
QString withClosingSlash(const QString& path);

/// The path of a name (or "Folder/name") in a folder, found regardless of case. It need not exist.
QString pathIn(const QString& folder, const QString& name);

/// Whether a text can only name something directly inside a folder: not empty, "." or "..", and no separator.
bool isOnePathComponent(const QString& name);

/// The names directly inside a folder, in alphabetical order and without hidden ones; none if it cannot be read.
QStringList filesIn(const QString& folder);
QStringList foldersIn(const QString& folder);

/// Makes a folder and those above it where they are missing. Throws Failure.
void makeFolder(const QString& path);

/// Whether the path names a folder itself, not a link to one.
bool isRealFolder(const QString& path);

/// Makes a folder, inside one that others share, where it is missing: one that is a link or no folder is refused,
/// so that a link planted in a shared folder cannot make the program write elsewhere. Throws Failure.
void makeRealFolder(const QString& path);

/// Removes a folder that the program made, with all that it holds; a link or a file in its place is removed itself,
/// and never followed. Nothing there is no failure. Throws Failure.
void clearAway(const QString& path);

/// Makes or takes over a folder that only this user can enter (mode 0700), and returns its path.
/// Throws Failure if the name is a link or belongs to someone else.
QString makePrivateFolder(const QString& path);

/// Makes or takes over the program's temporary folder, `name` under the user's own runtime folder or, without a
/// safe one, under his cache folder: never in the machine's shared temporary folder, where another user could make
/// the name first and so stop the program. Mode 0700. Throws Failure.
QString makeOwnTemporaryFolder(const QString& name);

/// Throws Failure naming the file.
QByteArray readFile(const QString& path);

/// Writes a file whole or not at all: a failure or a power cut leaves the earlier one. Throws Failure naming the file.
void replaceFile(const QString& path, const QByteArray& content);

/// Writes a file whole unless the name is taken, in which case it returns false. Throws Failure naming the file.
bool createFile(const QString& path, const QByteArray& content);

/// Renames a finished file into its place unless the name is taken, in which case it returns false and the file stays
/// where it was. Both names must be in one folder. Throws Failure naming the file.
bool moveIntoPlace(const QString& from, const QString& to);

/// Gives the file to its owner alone (mode 0600) and moves it to `to` in the same folder, replacing what is there:
/// a link of that name is itself replaced, never followed. Throws Failure naming the file.
void settlePrivateFile(const QString& from, const QString& to);

/// Writes a file whole under a new name in the same folder, with its permissions set on the new file itself (rwx for
/// everyone to read and run if `executable`, else rw-r--r--), and renames it over whatever holds the name: a link of
/// that name is itself replaced, never followed, so nothing outside the folder is written or made executable.
/// Throws Failure naming the file.
void replaceFileUnfollowed(const QString& path, const QByteArray& content, bool executable = false);

/// The name under which the user is logged in to this machine.
QString loginName();

} // namespace borvantis::os
