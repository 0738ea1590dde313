#pragma once

namespace borvantis {
struct Context;
}

namespace borvantis::reports {

/// The one way into the reports: a button for each report and export, open to every user, since reports only read.
void reportsMenu(Context& context);

} // namespace borvantis::reports
