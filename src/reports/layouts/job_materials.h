#pragma once

#include "platform/print/layout.h"
#include "reports/rules/job_materials.h"

namespace borvantis::reports {

/// By job, and within it by order type, each with its total; under each order its items, with what is still to come
/// or still on hire.
print::Document jobMaterialsReport(const print::Letterhead& from, const TableFolder& db, const Filters& filters,
                                   const std::vector<MaterialsLine>& rows);

} // namespace borvantis::reports
