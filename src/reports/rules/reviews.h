#pragma once

#include "reports/rules/filters.h"
#include "tables/contracts.h"
#include "tables/database.h"
#include "tables/orders.h"

#include <vector>

namespace borvantis::reports {

/// Only the contracts or orders that nobody has reviewed yet.
inline constexpr Tick notReviewedOnly{0};

/// The dialogs open asking for the unreviewed alone, which is what the commercial department chases.
void reviewDefaults(Filters& filters, Date today);

/// Every contract of the job and the supplier, approved or not: those not reviewed first, then the reviewed, each in
/// number order.
std::vector<Stored<Contract>> contractsForReview(const Database& db, const Filters& filters, Date today, Tally& tally);
/// What the review summary shows of an order. A whole firm's orders are gathered at once, so only this much of each
/// is kept, the review notes read once and trimmed.
struct OrderForReview {
    Text<10> code;
    Text<24> orderNo;
    Date date;
    Text<3> oType;
    Text<10> projectNo;
    Text<10> supplier;
    Text<100> descrip;
    Text<1> status;
    Decimal netTotal;
    bool contRevw = false;
    bool revwMtch = false;
    Text<8> revwBy;
    Date revwDate;
    QString notes;
    RowNumber rowNumber = 0;
};

/// The same of orders and their vendor, of every status, reserved and cancelled included. The type is no part of the
/// order: orders of two types with the same number stand together, in the order they were stored.
std::vector<OrderForReview> ordersForReview(const Database& db, const Filters& filters, Date today, Tally& tally);

} // namespace borvantis::reports
