#include "reports/forms/prn_costs.h"

#include "reports/forms/report_dialog.h"
#include "reports/layouts/costs.h"

namespace borvantis::reports {
namespace {

const QStringList costOptions{"All Contracts/Orders", "Only Orders/Contract where value exceeds 'Sell Cost'"};

} // namespace

void prnCosts(Context& context)
{
    runReport(context, ReportDialog<CostLine>{
                           .name = "PrnCosts",
                           .caption = "Costs Report",
                           .job = true,
                           .party = Party::approvedSuppliers,
                           .fromLabel = "From Date",
                           .toLabel = "To Date",
                           .options = costOptions,
                           .defaults = costsDefaults,
                           .rows = costs,
                           .layout =
                               [](const ReportPapers& papers, const std::vector<CostLine>& rows) {
                                   return costsReport(papers.from, papers.db, papers.filters, rows);
                               },
                       });
}

void prnCostsByCostCode(Context& context)
{
    runReport(context, ReportDialog<CostLine>{
                           .name = "PrnCostsByCostCode",
                           .caption = "Costs By Cost Code Report",
                           .job = true,
                           .party = Party::approvedSuppliers,
                           .fromLabel = "From Date",
                           .toLabel = "To Date",
                           .costCode = true,
                           .ticks = {"Summary Only"},
                           .options = costOptions,
                           .defaults = costsByCostCodeDefaults,
                           .rows = costsByCostCode,
                           .layout =
                               [](const ReportPapers& papers, const std::vector<CostLine>& rows) {
                                   return costsByCostCodeReport(papers.from, papers.db, papers.filters, rows);
                               },
                       });
}

} // namespace borvantis::reports
