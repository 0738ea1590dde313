#pragma once

namespace borvantis {
struct Context;
}

namespace borvantis::reports {

/// The subcontracts and services orders on which retention is held, of one job or supplier and due by a date where
/// these are chosen, printed in contract code order.
void prnRetention(Context& context);

} // namespace borvantis::reports
