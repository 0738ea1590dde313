#pragma once

#include "platform/office/sheet.h"
#include "tables/contracts.h"
#include "tables/database.h"

namespace borvantis::reports {

/// One line a contract: its code, supplier, reference, works and workscope, and its health and safety record. A plain
/// list, for the user to sort and filter as the safety adviser needs.
office::Sheet assessmentsList(const std::vector<Stored<Contract>>& contracts);

} // namespace borvantis::reports
