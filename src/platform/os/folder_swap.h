#pragma once

#include <QString>

namespace borvantis::os {

/// Puts each folder in the other's place in one step, where the disc can, so that whoever looks finds one or the
/// other whole and never neither. Where it cannot (a network share), by three renames, undone if one fails; only
/// a crash between them leaves the first name free, with its folder under the first name followed by ".swap".
/// Neither may end in "/". Throws Failure.
void exchangeFolders(const QString& first, const QString& second);

/// Gives a file a second name (a hard link), or, where the disc has none, copies it. The new name must be free.
/// A link is never followed. Throws Failure.
void linkOrCopy(const QString& from, const QString& to);

/// Writes what the disc has kept of a file, and then its folder's entry, out to the disc. Throws Failure.
void syncFileAndFolder(const QString& path);

} // namespace borvantis::os
