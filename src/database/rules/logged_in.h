#pragma once

#include "platform/os/held_file.h"

namespace borvantis::database {

/// Marks a user of the machine as logged in to the database for as long as the result lives, by a file in its folder
/// "Users", which is made if need be only when `mayMakeFolder` (a database open for viewing only makes no folders).
/// Nothing if the mark cannot be made, or the folder or the mark is a link; work goes on without it.
std::optional<os::HeldFile> markLoggedIn(const QString& databaseFolder, const QString& loginName, bool mayMakeFolder);

} // namespace borvantis::database
