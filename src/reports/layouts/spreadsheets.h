#pragma once

// The reports that the user is handed in the spreadsheet program.

#include "common/colours.h"
#include "platform/office/sheet.h"
#include "platform/office/titled_sheet.h"
#include "reports/rules/qa_status.h"
#include "tables/database.h"
#include "tables/suppliers.h"

#include <functional>

namespace borvantis::reports {

/// A row for each carded party, three rows apart from row 8: who it is, who wrote the narrative and when, its rating
/// and its text. `processing` is told "Processing Supplier : ACME..." as each party is written.
office::TitledSheet currentCardsSheet(const TableFolder& db, Card card, const std::vector<Stored<Narrative>>& rows,
                                      Date today, const std::function<void(const QString&)>& processing = {});

/// The statuses' names and their counts under the headings "DESC" and "STATCOUNT", for the user to chart.
office::Sheet qaStatusSheet(const std::vector<QaCount>& rows);

} // namespace borvantis::reports
