/*
 * Describes the outstanding liability report to runReport. The defaults fill in a minimum, a
 * financial year and a sort order, outstandingLiabilities gathers the rows, and liabilities lays
 * them out.
 */
#include "reports/forms/prn_liabilities.h"

#include "common/dates.h"
#include "reports/forms/report_dialog.h"
#include "reports/layouts/liabilities.h"

namespace borvantis::reports {

void prnLiabilities(Context& context)
{
    runReport(
        context,
        ReportDialog<Liability>{
            .dialog =
                {
                    .name = "PrnLiabilities",
                    .caption = "Outstanding Liability Report",
                    .fields = {JobNo{}, PartyList{Party::allSuppliers}, Exceeding{"Only list liabilities in excess of"},
                               FinancialYear{"Only list jobs in Financial Year"},
                               TickBox{includeUnapproved, "Include Unapproved Liabilities"},
                               OptionButtons{
                                   "Sort By:",
                                   {{byOrderNo, "Order No."}, {byJobNo, "Job No."}, {bySupplier, "Supplier"}}}},
                    .defaults =
                        [](Filters& filters, Date today) {
                            filters.minimum = 25;
                            // The year follows from the date handed in, so the default moves on
                            // with today and needs no yearly change.
                            filters.finYear = getFinYear(today);
                            // Must be one of the values listed with the sort buttons above.
                            filters.option = byJobNo;
                        },
                    .nothingToReport = NoData{"Nothing To Report", "No Data Extracted"},
                    .asks = Asks::afterGathering,
                },
            .rows = outstandingLiabilities,
            .layout =
                [](const ReportPapers& papers, std::vector<Liability> rows) {
                    // The rows are taken by value so that they can be moved on; through a const
                    // reference the move would become a copy.
                    return liabilities(papers.from, papers.db, papers.filters, std::move(rows));
                },
        });
}

} // namespace borvantis::reports
