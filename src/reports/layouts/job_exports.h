#pragma once

#include "platform/office/titled_sheet.h"
#include "reports/rules/job_exports.h"

namespace borvantis::reports {

// Both exports tell `say` of each job as they reach it, and of the tidying at the end.

/// Job by job, under a heading row, each variation with its contract, type, number, cost, status and signatures.
office::TitledSheet variationsSheet(Date today, const std::vector<JobVariation>& variations,
                                    const office::SheetProgress& say = {});

/// Job by job, under a heading row, each item with its location, description and vendor to call; an item whose
/// location is still to be announced carries its order's number, so that it can be chased.
office::TitledSheet omItemsSheet(const TableFolder& db, Date today, const std::vector<JobOrderItem>& items,
                                 const office::SheetProgress& say = {});

} // namespace borvantis::reports
