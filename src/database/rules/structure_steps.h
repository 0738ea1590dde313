#pragma once

#include "tables/database.h"

namespace borvantis::database {

/// Runs every structure step from the stored version, or from the first if none is stored, up to the program's.
/// The database must be open exclusively. `starting` is told the version that each step will reach.
///
/// A table's new columns, their values and its tags take effect together, and the version is recorded after each
/// step, so an update that is cut short anywhere can simply be run again.
/// Throws Failure, with nothing changed, if no step starts from the stored version.
void runStructureSteps(Database& db, Date today, const std::function<void(const QString& version)>& starting = {});

} // namespace borvantis::database
