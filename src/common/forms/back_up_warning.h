#pragma once

namespace borvantis {

struct Context;

/// Says that the open database is due for a back-up, and lets the user switch the warning off for it.
void warnBack(Context& context);

} // namespace borvantis
