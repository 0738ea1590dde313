/*
 * Describes the report of retentions held to runReport. Its rows are the stored contracts
 * themselves, picked by retentionsHeld and laid out by retention.
 */
#include "reports/forms/prn_retention.h"

#include "reports/forms/report_dialog.h"
#include "reports/layouts/retentions.h"
#include "reports/rules/retentions.h"

namespace borvantis::reports {

void prnRetention(Context& context)
{
    // ToDate stands without a FromDate and under its own label, so the dialog asks for a single
    // date, when the retention is due.
    runReport(context,
              ReportDialog<Stored<Contract>>{
                  .dialog = {.name = "PrnRetention",
                             .caption = "Retentions Held Report",
                             .fields = {JobNo{}, PartyList{Party::approvedSuppliers}, ToDate{"Retention Due"}}},
                  .rows = retentionsHeld,
                  .layout =
                      [](const ReportPapers& papers, const std::vector<Stored<Contract>>& rows) {
                          return retention(papers.from, papers.db, papers.filters, rows);
                      },
              });
}

} // namespace borvantis::reports
