#pragma once

// The spreadsheets of supplier data, and the rows that the lists of "Last Orders!" and the check-list take.

#include "platform/office/sheet.h"
#include "suppliers/layouts/supplier_lists.h"
#include "suppliers/rules/period_sums.h"

namespace borvantis::suppliers {

/// Code, name, seven address lines, contact and reviewer of the suppliers never reviewed, in the order given.
office::Sheet notReviewedSheet(const std::vector<Stored<Supplier>>& suppliers);
/// Code, name and tax reference, in name order.
office::Sheet summarySheet(const std::vector<Stored<Supplier>>& suppliers);
/// The suppliers as they stand, with their trades and approval, for the user to work on.
office::Sheet currentSheet(const TableFolder& db, const std::vector<Stored<Supplier>>& suppliers, DateOrder order);
/// The sums of the value export, in full.
office::Sheet valuesSheet(const std::vector<PeriodSum>& sums);
/// The same under other headings: the party, the period and one for each sum.
office::Sheet valuesSheet(const std::vector<PeriodSum>& sums, QStringList headings);

/// Approved suppliers whose latest contract is more than a year old, or that have none.
std::vector<LastOrder> lastOrdersOf(const TableFolder& db, const std::vector<Stored<Supplier>>& suppliers, Date today);

} // namespace borvantis::suppliers
