#pragma once

// A database's folder is usually named after its number, and may follow when that changes.

#include "platform/os/file_system.h"
#include "platform/values/text.h"

#include <optional>

namespace borvantis::database {

/// The path to offer: the folder's, with the new number in place of the old. Nothing if the path lacks the old number
/// or already has the new one, or if a folder of the new path exists.
std::optional<QString> renamedFolder(const QString& folder, const Text<10>& oldNumber, const Text<10>& newNumber);

/// The caller must have closed the database. False, with nothing changed, if anyone is in it or the rename fails.
bool renameFolder(os::FileSystem& files, const QString& from, const QString& to);

} // namespace borvantis::database
