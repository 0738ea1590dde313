#pragma once

namespace borvantis {
struct Context;
}

namespace borvantis::reports {

/// The subcontractors by trade, on the screen only.
void prnTradeDirectory(Context& context);

} // namespace borvantis::reports
