#pragma once

#include "platform/print/layout.h"
#include "reports/rules/trade_directory.h"

namespace borvantis::reports {

/// The subcontractors under each trade, with how to reach them, their approval and their card.
print::Document tradeDirectoryList(const print::Letterhead& from, const TableFolder& db,
                                   const std::vector<TradeEntry>& rows);

} // namespace borvantis::reports
