#pragma once

#include <QString>

#include <functional>

namespace borvantis {
struct Context;
}

namespace borvantis::tenders {

/// Hands the user the tender chart in the spreadsheet program, written under a name of its own in the temporary
/// folder, and then says "Done..."; says so in a message when no tender is due around today, or when the chart
/// cannot be written or opened.
void drawTenderChart(Context& context, const std::function<void(const QString&)>& say = {});

} // namespace borvantis::tenders
