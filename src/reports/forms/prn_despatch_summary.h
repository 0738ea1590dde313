/*
 * Opens the despatch note summary, which is asked for by job.
 */
#pragma once

namespace borvantis {
struct Context;
}

namespace borvantis::reports {

void prnDespatchNoteSummary(Context& context);

} // namespace borvantis::reports
