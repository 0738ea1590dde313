#pragma once

// What has been written about subcontractors in a period, for the narratives sheet.

#include "reports/rules/filters.h"
#include "tables/database.h"
#include "tables/suppliers.h"

namespace borvantis::reports {

/// From the first of the month a year back to the first of next month.
void narrativesDefaults(Filters& filters, Date today);

/// The supplier narratives of the supplier, or of every supplier, raised from `from` to `to`, both days included:
/// never a vendor's, whose code may be a supplier's too. Supplier by supplier, each one's oldest first.
std::vector<Narrative> supplierNarratives(const TableFolder& db, const Filters& filters, Date today, Tally& tally);

} // namespace borvantis::reports
