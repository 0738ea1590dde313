#pragma once

#include "reports/rules/filters.h"
#include "tables/database.h"
#include "tables/despatch.h"

#include <vector>

namespace borvantis::reports {

/// An item sent to site, with its note.
struct DespatchLine {
    DespatchNote note;
    DespatchItem item;
    QString despatchNo; ///< the note's reference closed up: "D/12/4567"
};

/// Every item of every note of the job, or of every job, whatever the note's state, cancelled notes too: by job
/// (notes without a job first), then by note number and item. A note without items gives no line.
std::vector<DespatchLine> despatchSummary(const Database& db, const Filters& filters, Date today, Tally& tally);

} // namespace borvantis::reports
