#pragma once

#include <QString>

namespace borvantis::os {

class FileSystem;

/// Puts each folder in the other's place in one step, where the disc can, so that whoever looks finds one or the
/// other whole and never neither. Where it cannot (a network share), by three renames: the second steps aside as
/// SECOND.swap, the first takes its name, and the one aside takes the first's. A failure of the first two is undone.
/// Should the program die between the first two, the second's name is free and settleExchange() gives it back its
/// folder; after the second, the first is in the second's place and only its old folder waits under SECOND.swap, or
/// under the first name once the third rename is made. Neither may end in "/". Throws Failure.
void exchangeFolders(FileSystem& files, const QString& first, const QString& second);

/// Puts right an exchange that was cut short while the second's name was free: its folder takes the name back from
/// SECOND.swap. Does nothing otherwise. Throws Failure.
void settleExchange(FileSystem& files, const QString& second);
void settleExchange(const QString& second);

/// Writes what the disc has kept of a file, and then its folder's entry, out to the disc. Throws Failure.
void syncFileAndFolder(const QString& path);

} // namespace borvantis::os
