#pragma once

namespace borvantis {
struct Context;
}

namespace borvantis::reports {

/// The CITB levy on the payments of labour-only subcontracts over a tax year.
void prnCitbReport(Context& context);

} // namespace borvantis::reports
