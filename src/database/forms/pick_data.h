#pragma once

#include <QString>

#include <functional>

namespace borvantis {
struct Context;
}

namespace borvantis::database {

/// The workstation's list of databases. True once one is chosen: its folder exists and is in
/// `settings.dataLocation`, and its description is in `settings.lastProject` and `project.title`. False, with the
/// location empty, when the user leaves or the list cannot be had; the program then ends.
/// `systemUpdates` is given the current entry's folder.
bool pickData(Context& context, const std::function<void(const QString& folder)>& systemUpdates = {});

/// Asks whether a new database is wanted in the chosen folder.
bool dataMake(Context& context);

/// Says that the chosen folder has gone. True to choose another; false to end the program.
bool dataWarn(Context& context);

} // namespace borvantis::database
