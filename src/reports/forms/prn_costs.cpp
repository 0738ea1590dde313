/*
 * Describes two costs reports to runReport, one plain and one by cost code. Both gather rows of
 * CostLine and offer the same costOptions, but each has its own fields, defaults, source of rows
 * and layout.
 */
#include "reports/forms/prn_costs.h"

#include "reports/forms/report_dialog.h"
#include "reports/layouts/costs.h"

namespace borvantis::reports {
namespace {

// Both dialogs show these buttons, so a change to a value or a wording here changes both reports.
const OptionButtons costOptions{.options = {{allCosts, "All Contracts/Orders"},
                                            {overSellCost, "Only Orders/Contract where value exceeds 'Sell Cost'"}}};

} // namespace

void prnCosts(Context& context)
{
    runReport(context, ReportDialog<CostLine>{
                           .dialog = {.name = "PrnCosts",
                                      .caption = "Costs Report",
                                      .fields = {JobNo{}, PartyList{Party::approvedSuppliers}, FromDate{"From Date"},
                                                 ToDate{"To Date"}, costOptions},
                                      .defaults = costsDefaults},
                           .rows = costs,
                           .layout =
                               [](const ReportPapers& papers, const std::vector<CostLine>& rows) {
                                   // Rows from costs belong with costsReport. As both reports use
                                   // CostLine, the type of the rows does not reveal a mix-up with
                                   // the pair below.
                                   return costsReport(papers.from, papers.db, papers.filters, rows);
                               },
                       });
}

void prnCostsByCostCode(Context& context)
{
    // Adds a cost code and a summary tick to the fields of prnCosts, and starts from
    // costsByCostCodeDefaults instead of costsDefaults.
    runReport(context, ReportDialog<CostLine>{
                           .dialog = {.name = "PrnCostsByCostCode",
                                      .caption = "Costs By Cost Code Report",
                                      .fields = {JobNo{}, PartyList{Party::approvedSuppliers}, FromDate{"From Date"},
                                                 ToDate{"To Date"}, CostCodeList{},
                                                 TickBox{summaryOnly, "Summary Only"}, costOptions},
                                      .defaults = costsByCostCodeDefaults},
                           .rows = costsByCostCode,
                           .layout =
                               [](const ReportPapers& papers, const std::vector<CostLine>& rows) {
                                   return costsByCostCodeReport(papers.from, papers.db, papers.filters, rows);
                               },
                       });
}

} // namespace borvantis::reports
