#pragma once

namespace borvantis {
struct Context;
}

namespace borvantis::reports {

/// Each contract's costs beside its sell cost, over the last two years by default.
void prnCosts(Context& context);
/// The same by supplier, for one cost code if chosen, over the last year by default, totals only unless asked.
void prnCostsByCostCode(Context& context);

} // namespace borvantis::reports
