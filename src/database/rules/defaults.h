#pragma once

// What a new database starts with. The built-in lists are the texts in resources/defaults; a site's own copies are
// tables in the DEFAULTS folder beside the program.

#include "platform/store/table_folder.h"
#include "tables/contracts.h"
#include "tables/suppliers.h"

namespace borvantis::database {

/// In item order, with blank type and contract.
std::vector<AppendixRow> builtInAppendix();
/// What every tender enquiry's appendix starts with, in item order: conditions, headings and option rows, with
/// nothing to fill in from the enquiry.
std::vector<AppendixRow> builtInTenderAppendix();
std::vector<ContractCondition> builtInConditions();
std::vector<CostCode> standardCostCodes();

/// At start-up: writes the appendix and conditions tables into the folder where they, or the conditions' marker file,
/// are missing. Throws Failure.
void writeDefaultTables(os::FileSystem& files, const QString& defaultsFolder, const QDateTime& now);

/// The folder of defaults, open for reading, if it holds this table.
std::optional<TableFolder> defaultsHolding(os::FileSystem& files, const QString& defaultsFolder,
                                           const TableDefinition& table);

/// The appendix that a new contract type starts with; empty if the folder has none.
std::vector<AppendixRow> defaultAppendix(os::FileSystem& files, const QString& defaultsFolder);

/// Copies the project record and the parameters into the folder, for the databases made from now on.
/// Throws Failure unless both copies were written.
void saveAsDefaults(const TableFolder& db, const QString& defaultsFolder);

} // namespace borvantis::database
