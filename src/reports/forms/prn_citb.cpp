#include "reports/forms/prn_citb.h"

#include "reports/forms/report_dialog.h"
#include "reports/layouts/citb.h"

namespace borvantis::reports {

void prnCitbReport(Context& context)
{
    runReport(context, ReportDialog<CitbLine>{
                           .name = "PrnCitbReport",
                           .caption = "CITB Payments Report",
                           .job = true,
                           .party = Party::approvedSuppliers,
                           .fromLabel = "From Date",
                           .toLabel = "To Date",
                           .ticks = {"Summary Only"},
                           .defaults = citbDefaults,
                           .rows = citbPayments,
                           .layout =
                               [](const ReportPapers& papers, const std::vector<CitbLine>& rows) {
                                   return citbReport(papers.from, papers.db, papers.filters, rows);
                               },
                           .asks = Asks::afterGathering,
                       });
}

} // namespace borvantis::reports
