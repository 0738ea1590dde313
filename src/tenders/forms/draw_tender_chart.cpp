/*
 * Picks the tenders around today, builds a chart from them and shows it as a spreadsheet; an empty
 * result or a Failure ends in a warning instead.
 */
#include "tenders/forms/draw_tender_chart.h"

#include "common/context.h"
#include "common/forms/documents.h"
#include "platform/forms/messages.h"
#include "tables/database.h"
#include "tenders/layouts/tender_chart.h"
#include "tenders/rules/tender_chart.h"

namespace borvantis::tenders {

void drawTenderChart(Context& context, const std::function<void(const QString&)>& say)
{
    const Date today = context.today();
    const auto tenders = chartTenders(context.db(), ChartWindow::around(today));
    if (tenders.empty()) {
        warn(context, "Sorry No Tender Equiries found matching your criteria.", "No Data to Report On");
        return;
    }
    try {
        {
            // The inner block destroys this note before "Done..." is said, and a Failure unwinds
            // it before the warning appears.
            const Progress loading(context, "Loading Excel...");
            showSheet(context, tenderChart(tenders, today), "Sub-Contractor Tenders");
        }
        if (say)
            say("Done...");
    } catch (const Failure& failure) {
        warn(context, failure.text());
    }
}

} // namespace borvantis::tenders
