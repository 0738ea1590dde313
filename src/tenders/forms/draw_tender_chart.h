#pragma once

namespace borvantis {
struct Context;
}

namespace borvantis::tenders {

/// Hands the user the tender chart in the spreadsheet program, written under a name of its own in the temporary
/// folder; says so when no tender is due around today, or when the chart cannot be written or opened.
void drawTenderChart(Context& context);

} // namespace borvantis::tenders
