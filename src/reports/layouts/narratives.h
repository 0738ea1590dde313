#pragma once

#include "platform/office/titled_sheet.h"
#include "tables/database.h"
#include "tables/suppliers.h"

namespace borvantis::reports {

/// Supplier by supplier, who wrote each narrative and when, its rating and its text; no headings, as each line says
/// what it is.
office::TitledSheet narrativesSheet(const TableFolder& db, Date today, const std::vector<Narrative>& narratives,
                                    const office::SheetProgress& say = {});

} // namespace borvantis::reports
