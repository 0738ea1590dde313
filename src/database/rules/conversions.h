#pragma once

// What structure steps do to rows. Their columns and tags come from the tables' descriptions.

#include "tables/database.h"

namespace borvantis::database {

struct Step {
    Database& db;
    std::string_view version; ///< the one that it reaches
    Date today;
};

/// One step's work on the live rows of one table.
struct Conversion {
    std::string_view version;
    const TableDefinition* table;
    /// Asked of the table as it is. Work that must not be done twice tells by the columns whether it has been.
    std::function<bool(const Structure&)> isDue = {};
    /// Without one, the step only gives the table any column that it lacks.
    void (*convert)(const Step&, const Record& before, Record& after) = nullptr;
};

/// Null if the step leaves this table's rows alone.
const Conversion* conversionOf(std::string_view version, const TableDefinition& table);

/// The work of a step that is on whole tables. Doing it twice is harmless.
void finishStep(const Step& step);

} // namespace borvantis::database
