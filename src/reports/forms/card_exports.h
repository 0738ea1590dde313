#pragma once

namespace borvantis {
struct Context;
}

namespace borvantis::reports {

/// The suppliers and vendors that hold a red card now, with the narrative that gave it, in a workbook.
void exportRedCards(Context& context);
/// The same of the yellow cards, which last 90 days.
void exportYellowCards(Context& context);

} // namespace borvantis::reports
