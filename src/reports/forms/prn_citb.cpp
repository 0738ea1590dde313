/*
 * Describes the CITB payments report to runReport: the fields to ask for, citbPayments to gather
 * the rows and citbReport to lay them out.
 */
#include "reports/forms/prn_citb.h"

#include "reports/forms/report_dialog.h"
#include "reports/layouts/citb.h"

namespace borvantis::reports {

void prnCitbReport(Context& context)
{
    // The members must be named in the order in which ReportDialog declares them, or this does not
    // compile.
    runReport(context, ReportDialog<CitbLine>{
                           .dialog = {.name = "PrnCitbReport",
                                      .caption = "CITB Payments Report",
                                      .fields = {JobNo{}, PartyList{Party::approvedSuppliers}, FromDate{"From Date"},
                                                 ToDate{"To Date"}, TickBox{citbSummaryOnly, "Summary Only"}},
                                      .defaults = citbDefaults,
                                      .asks = Asks::afterGathering},
                           .rows = citbPayments,
                           .layout =
                               [](const ReportPapers& papers, const std::vector<CitbLine>& rows) {
                                   // The function captures nothing; the filters and the database
                                   // reach it through papers.
                                   return citbReport(papers.from, papers.db, papers.filters, rows);
                               },
                       });
}

} // namespace borvantis::reports
