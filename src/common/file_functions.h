#pragma once

#include <QString>

namespace borvantis {

// These take local paths (see os::localPath) and find names regardless of case.

/// Whether there is a file, not a folder or a hidden file, of just this name. "*" and "?" mean themselves.
bool myFile(const QString& path);
/// The same where the last name is meant as a pattern with "*" and "?".
bool myFileMatching(const QString& pattern);

/// Copies over any earlier target, whole or not at all, making its folder if need be. False if the copy failed.
bool copyFile(const QString& source, const QString& target);

QString attLocation(const QString& databaseFolder);
QString attName(const QString& name, const QString& extension);
bool attThere(const QString& databaseFolder, const QString& name, const QString& extension);

// These work on the text alone, of a stored path or a local one.

/// Up to and including the last ":" or separator.
QString myFullPath(const QString& path);
/// The folder of a file, or the parent of a folder that is written with its closing separator.
QString myPathAbove(const QString& path);
/// "P:", or the root of this machine's files for a path without a drive.
QString myVolName(const QString& path);

/// A text made fit for a file name. One with nothing fit in it gives as many blanks.
QString dosFile(const QString& text, QChar replacement = '_');
QString fixFile(QString name);

} // namespace borvantis
