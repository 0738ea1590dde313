#pragma once

#include "reports/rules/filters.h"
#include "tables/database.h"
#include "tables/payments.h"

#include <vector>

namespace borvantis::reports {

/// A payment on a labour-only subcontract, with the CITB levy on its valuation.
struct CitbLine {
    Stored<Payment> payment;
    Text<10> supplier;
    Text<24> contractNo;
    bool citbLevy = false; ///< the contract deducts the levy from the subcontractor
    Decimal levyVal;       ///< 1.5% of this valuation, to the penny
    Decimal recovered;     ///< the same where the contract deducts it, else 0
};

/// The supplier totals alone.
inline constexpr Tick citbSummaryOnly{0};

/// The tax year's period as the dialog proposes it: 31 March to 1 April of the next year, both days included, so
/// that a payment on either day is in the periods on both sides of it; and totals only.
void citbDefaults(Filters& filters, Date today);

/// The payments that are not cancelled on the labour-only contracts of the job and the supplier, dated within the
/// period or not dated at all, by supplier and then payment date.
std::vector<CitbLine> citbPayments(const Database& db, const Filters& filters, Date today, Tally& tally);

} // namespace borvantis::reports
