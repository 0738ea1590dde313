#pragma once

#include "reports/rules/filters.h"
#include "tables/contracts.h"
#include "tables/database.h"

#include <vector>

namespace borvantis::reports {

/// The subcontracts and services orders on which retention is held, in contract code order: of the job and the
/// supplier chosen, and due by the date chosen (`to`), where they are chosen. A contract whose retention has no due
/// date is always due.
std::vector<Stored<Contract>> retentionsHeld(const TableFolder& db, const Filters& filters, Date today, Tally& tally);

} // namespace borvantis::reports
