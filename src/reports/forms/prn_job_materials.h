/*
 * Opens the job materials report, which keeps a tick in Context.
 */
#pragma once

namespace borvantis {
struct Context;
}

namespace borvantis::reports {

void prnJobMaterials(Context& context);

} // namespace borvantis::reports
