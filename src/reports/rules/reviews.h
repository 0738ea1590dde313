#pragma once

#include "reports/rules/filters.h"
#include "tables/contracts.h"
#include "tables/database.h"
#include "tables/orders.h"

#include <vector>

namespace borvantis::reports {

/// Filters::ticks[0]: only the contracts or orders that nobody has reviewed yet.
inline constexpr int notReviewedOnly = 0;

/// The dialogs open asking for the unreviewed alone, which is what the commercial department chases.
void reviewDefaults(Filters& filters, Date today);

/// Every contract of the job and the supplier, approved or not: those not reviewed first, then the reviewed, each in
/// number order.
std::vector<Stored<Contract>> contractsForReview(const Database& db, const Filters& filters, Date today, Tally& tally);
/// The same of orders and their vendor, of every status, reserved and cancelled included. The type is no part of the
/// order: orders of two types with the same number stand together, in the order they were stored.
std::vector<Stored<Order>> ordersForReview(const Database& db, const Filters& filters, Date today, Tally& tally);

} // namespace borvantis::reports
