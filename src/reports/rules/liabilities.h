#pragma once

#include "reports/rules/filters.h"
#include "tables/contracts.h"
#include "tables/database.h"

#include <vector>

namespace borvantis::reports {

/// What is still owed on a contract: its let value and variations less what has been paid and the discount taken.
struct Liability {
    Stored<Contract> contract;
    Decimal discounts;   ///< the discount to date of its last payment application, whatever that one's state
    Decimal outstanding; ///< what the report is about, worked out once here so that the layout only prints it
};

/// The sort options, in the order the dialog offers them.
enum LiabilitySort { byOrderNo, byJobNo, bySupplier };
/// The pending variations are owed too.
inline constexpr Tick includeUnapproved{0};

/// The contracts of the job, the supplier and the job's financial year (a job without a year, or one that the job
/// register lacks, is of every year) that owe strictly more than Filters::minimum, approved or not, in the order of
/// Filters::option.
std::vector<Liability> outstandingLiabilities(const Database& db, const Filters& filters, Date today, Tally& tally);

} // namespace borvantis::reports
