#pragma once

#include "platform/print/layout.h"
#include "reports/rules/despatch_summary.h"

namespace borvantis::reports {

/// By job and note, the note's facts heading its items. Quantities of different goods do not add up, so there are no
/// totals.
print::Document despatchNoteSummary(const print::Letterhead& from, const Filters& filters,
                                    const std::vector<DespatchLine>& rows);

} // namespace borvantis::reports
