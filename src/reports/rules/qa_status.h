#pragma once

#include "reports/rules/filters.h"
#include "tables/database.h"

#include <vector>

namespace borvantis::reports {

enum class QaRegister { suppliers, vendors };

/// How many parties stand at one QA status.
struct QaCount {
    Text<3> code; ///< as stored, all three characters
    QString desc; ///< the status's name, or the code itself where it has none
    int count = 0;
};

/// One count for each status that some party of the register holds, in the machine order of the code, so that the
/// parties never given a status come first. Every party counts, approved or not, carded or "Do Not Use".
std::vector<QaCount> qaStatusCounts(const TableFolder& db, QaRegister which, Tally& tally);

} // namespace borvantis::reports
