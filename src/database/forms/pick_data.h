#pragma once

#include <QString>

#include <functional>

namespace borvantis {

struct Context;

namespace database {

/// What the list's "System Updates" button runs, given the folder of the entry in view as this machine reaches it.
using SystemUpdates = std::function<void(Context&, const QString& path)>;

/// The workstation's list of databases. Puts the chosen folder, which it makes if need be, in
/// `settings.dataLocation` and its description in `settings.lastProject`. False when the user leaves the list, or the
/// list cannot be kept in the workstation folder (the user has been told why): either way the program ends.
bool pickData(Context& context, const SystemUpdates& systemUpdates);

/// Asks whether a database is to be made in the chosen folder, which has none, and makes it. True once it is made.
bool makeDatabase(Context& context);

} // namespace database
} // namespace borvantis
