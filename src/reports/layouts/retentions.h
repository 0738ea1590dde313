#pragma once

#include "platform/print/layout.h"
#include "reports/rules/filters.h"
#include "tables/contracts.h"
#include "tables/database.h"

namespace borvantis::reports {

/// The retentions held, one contract a line in the order given, with what was asked for under the title and the
/// total held at the foot.
print::Document retention(const print::Letterhead& from, const TableFolder& db, const Filters& filters,
                          const std::vector<Stored<Contract>>& contracts);

} // namespace borvantis::reports
