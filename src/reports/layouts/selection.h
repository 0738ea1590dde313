#pragma once

// The line under a report's title that says what was asked for, so that a page on the desk tells which job, party
// and dates it covers. One part for each filter of the dialog, joined by " · ".

#include "platform/print/stationery.h"
#include "reports/rules/filters.h"
#include "tables/database.h"

#include <QStringList>

namespace borvantis::reports {

QString selectionLine(const QStringList& parts);

/// "Job 1234" or "All jobs".
QString jobPart(const Filters& filters);
/// "Supplier ACME Acme Ltd" or "All suppliers".
QString supplierPart(const TableFolder& db, const Filters& filters);
/// "Vendor BUILDBASE Buildbase" or "All vendors".
QString vendorPart(const TableFolder& db, const Filters& filters);
/// "01/04/2025 to 31/03/2026", "from 01/04/2025", "up to 31/03/2026", or empty when neither end is set.
QString windowOf(const Filters& filters, DateOrder order);

} // namespace borvantis::reports
