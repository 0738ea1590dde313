#pragma once

#include "platform/os/held_file.h"

namespace borvantis::database {

/// Marks a user of the machine as logged in to the database for as long as the result lives, by a file in its folder
/// "Users". Nothing if the mark cannot be made; work goes on without it.
std::optional<os::HeldFile> markLoggedIn(const QString& databaseFolder, const QString& loginName);

} // namespace borvantis::database
