/*
 * Lays out the trade directory through a dialog that has no filter fields, so a run goes straight
 * to gathering its rows.
 */
#include "reports/forms/prn_trade_directory.h"

#include "reports/forms/report_dialog.h"
#include "reports/layouts/trade_directory.h"

namespace borvantis::reports {

void prnTradeDirectory(Context& context)
{
    // Asks::never skips the print options, so the frame's default print request is used, with only
    // its maximised setting taken from here.
    runReport(context, ReportDialog<TradeEntry>{
                           .dialog = {.name = "PrnTradeDirectory",
                                      .caption = "Trade Directory",
                                      .asks = Asks::never,
                                      .previewMaximised = false},
                           .rows = tradeDirectory,
                           .layout =
                               [](const ReportPapers& papers, const std::vector<TradeEntry>& rows) {
                                   return tradeDirectoryList(papers.from, papers.db, rows);
                               },
                       });
}

} // namespace borvantis::reports
