#pragma once

// What a job's file needs from the registers: the variations of its subcontracts, and the order items whose place on
// site is known, for the operation and maintenance manuals. Each export wants a job, a party or both.

#include "reports/rules/filters.h"
#include "tables/database.h"
#include "tables/orders.h"
#include "tables/variations.h"

namespace borvantis::reports {

/// A variation with what its contract tells of it.
struct JobVariation {
    Variation variation;
    Text<10> projectNo;
    Text<10> supplier;
    Text<24> contractNo;
};

/// Every variation, cancelled ones too, of the contracts of the job and the supplier: job by job, then by the
/// contract's full reference, then by serial number. A variation whose contract has gone is never listed.
std::vector<JobVariation> variationsByJob(const TableFolder& db, const Filters& filters, Date today, Tally& tally);

/// An order item with what its own order tells of it.
struct JobOrderItem {
    OrderItem item;
    Text<10> projectNo;
    Text<10> supplier;  ///< the vendor
    Text<24> orderCode; ///< the order's full number
};

/// Every item with a location on the orders of the job and the vendor, whatever the order's state: job by job, then
/// by location in character order, then by the order's number; items alike in all three by type and item number.
std::vector<JobOrderItem> omOrderItems(const TableFolder& db, const Filters& filters, Date today, Tally& tally);

} // namespace borvantis::reports
