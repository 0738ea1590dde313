#pragma once

// The health and safety assessments recorded on subcontracts, for the assessment summary.

#include "reports/rules/filters.h"
#include "tables/contracts.h"
#include "tables/database.h"

namespace borvantis::reports {

/// From the first of January to today.
void assessmentsDefaults(Filters& filters, Date today);

/// The contracts of the supplier, or of every supplier, assessed from `from` to `to`, an empty bound leaving its
/// side open: never one without an assessment date, whatever else its record holds. In contract code order.
std::vector<Stored<Contract>> hsAssessments(const TableFolder& db, const Filters& filters, Date today, Tally& tally);

} // namespace borvantis::reports
