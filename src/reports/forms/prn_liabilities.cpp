#include "reports/forms/prn_liabilities.h"

#include "common/dates.h"
#include "reports/forms/report_dialog.h"
#include "reports/layouts/liabilities.h"

namespace borvantis::reports {

void prnLiabilities(Context& context)
{
    runReport(context, ReportDialog<Liability>{
                           .name = "PrnLiabilities",
                           .caption = "Outstanding Liability Report",
                           .job = true,
                           .party = Party::allSuppliers,
                           .amountLabel = "Only list liabilities in excess of",
                           .yearLabel = "Only list jobs in Financial Year",
                           .ticks = {"Include Unapproved Liabilities"},
                           .optionsLabel = "Sort By:",
                           .options = {"Order No.", "Job No.", "Supplier"},
                           .defaults =
                               [](Filters& filters, Date today) {
                                   filters.minimum = 25;
                                   filters.finYear = getFinYear(today);
                                   filters.option = byJobNo;
                               },
                           .rows = outstandingLiabilities,
                           .nothingToReport = NoData{"Nothing To Report", "No Data Extracted"},
                           .layout =
                               [](const ReportPapers& papers, std::vector<Liability> rows) {
                                   return liabilities(papers.from, papers.db, papers.filters, std::move(rows));
                               },
                           .asks = Asks::afterGathering,
                       });
}

} // namespace borvantis::reports
