#pragma once

// The rows of a register that a report's job or party can reach, through the tag that holds them, so that a report
// for one job reads that job's rows and no others.

#include "reports/rules/filters.h"
#include "tables/contracts.h"
#include "tables/database.h"
#include "tables/orders.h"

#include <functional>

namespace borvantis::reports {

/// In contract code order, of the job and the supplier where they are chosen.
std::vector<Stored<Contract>> contractsOf(const TableFolder& db, const Filters& filters, Tally& tally);
/// The same contracts handed over one at a time, for a selection that keeps only some of them.
void forEachContractOf(const TableFolder& db, const Filters& filters, Tally& tally,
                       const std::function<void(const Stored<Contract>&)>& take);

/// In the order of job, type and number when a job is chosen, of vendor, type and number when only a vendor is, and
/// of number otherwise. Of the job and the vendor where they are chosen.
std::vector<Stored<Order>> ordersOf(const TableFolder& db, const Filters& filters, Tally& tally);
/// The same orders handed over one at a time, for a selection that keeps only a little of each.
void forEachOrderOf(const TableFolder& db, const Filters& filters, Tally& tally,
                    const std::function<void(const Stored<Order>&)>& take);

} // namespace borvantis::reports
