#pragma once

#include "platform/store/table_of.h"

#include <span>

namespace borvantis {

/// The structure version in which a database is created, and the one that the rows of this folder describe.
constexpr std::string_view firstVersion = "1.00";
constexpr std::string_view latestVersion = "1.42";

struct SchemaTable {
    const TableDefinition* table;
    std::string_view since; ///< the structure version that brought it
};

/// Every table of a database, in the order of their creation.
std::span<const SchemaTable> schema();

} // namespace borvantis
