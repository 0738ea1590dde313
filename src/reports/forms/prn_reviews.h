#pragma once

namespace borvantis {
struct Context;
}

namespace borvantis::reports {

/// The contract reviews of the subcontracts and services orders, to chase those not yet reviewed.
void prnContRevwContract(Context& context);
/// The same of the material and plant orders.
void prnContRevwOrders(Context& context);

} // namespace borvantis::reports
