/*
 * Describes the despatch note summary to runReport, with the job number as its one field,
 * despatchSummary for the rows and despatchNoteSummary for the layout.
 */
#include "reports/forms/prn_despatch_summary.h"

#include "reports/forms/report_dialog.h"
#include "reports/layouts/despatch_summary.h"

namespace borvantis::reports {

void prnDespatchNoteSummary(Context& context)
{
    runReport(context,
              ReportDialog<DespatchLine>{
                  .dialog = {.name = "PrnDespatchNoteSummary", .caption = "Despatch Note Summary", .fields = {JobNo{}}},
                  .rows = despatchSummary,
                  .layout =
                      [](const ReportPapers& papers, const std::vector<DespatchLine>& rows) {
                          // Unlike most layouts here it gets no database, so whatever it prints
                          // must come from the rows or the filters.
                          return despatchNoteSummary(papers.from, papers.filters, rows);
                      },
              });
}

} // namespace borvantis::reports
