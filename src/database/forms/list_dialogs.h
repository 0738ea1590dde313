#pragma once

// The dialogs that the list of databases opens on itself.

#include "database/rules/database_list.h"

namespace borvantis {

struct Context;

namespace database {

enum class NewOption { closed, added, byHand, scanned };

struct NewEntry {
    NewOption option = NewOption::closed;
    std::optional<Stored<ListEntry>> added; ///< with NewOption::added
};

/// Adds a new database below the base folder, sends the user back to type one in by hand, or scans a folder.
NewEntry newProj(Context& context, DatabaseList& list);

/// The entry whose description matches what the user types; nothing if the user closes the dialog.
std::optional<Stored<ListEntry>> findData(Context& context, const DatabaseList& list,
                                          const std::optional<Stored<ListEntry>>& current);

} // namespace database
} // namespace borvantis
