#pragma once

// The container: a table whose rows list the folder's tables and their columns.

#include "platform/store/engine/folder.h"

namespace borvantis::store {

Structure containerStructure();
/// The rows with which every container begins.
std::vector<Record> firstObjects(const Record& blank);

std::vector<std::string> listedTables(Folder& folder);
/// Inside a transaction on the container, makes a table's entry list these columns. With none it removes the entry.
void enterTable(Folder& folder, const std::string& table, const std::vector<TableColumn>& columns);

} // namespace borvantis::store
