#pragma once

namespace borvantis {
struct Context;
}

namespace borvantis::reports {

/// The contracts on which more than an amount is still owed, by order number, job or supplier.
void prnLiabilities(Context& context);

} // namespace borvantis::reports
