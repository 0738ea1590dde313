#include "reports/forms/prn_spreadsheets.h"

#include "reports/forms/report_dialog.h"
#include "reports/layouts/allocation.h"
#include "reports/layouts/assessments.h"
#include "reports/layouts/job_exports.h"
#include "reports/layouts/narratives.h"
#include "reports/rules/allocation.h"
#include "reports/rules/assessments.h"
#include "reports/rules/narratives.h"

namespace borvantis::reports {
namespace {

NoData noneFound(const QString& what)
{
    return {"Sorry No " + what + " found matching your criteria.", "No Data to Report On"};
}

/// A day a column, and the sheet has only so many.
Checks allocationChecks(const Filters& filters)
{
    Checks checks = dateRangeChecks(filters);
    checks.push_back(
        refuseIf([&filters] { return filters.to.julianDay() - filters.from.julianDay() > mostAllocationDays; },
                 "The range of dates can only be up to 200 Days (number of columns in an Excel spreadsheet)")
            .at(&Filters::to));
    return checks;
}

} // namespace

void prnSupplierAllocation(Context& context)
{
    using Contracts = std::vector<Stored<Contract>>;
    runReport(context, ReportDialog<Stored<Contract>>{
                           .name = "PrnSupplierAllocation",
                           .caption = "Supplier / Sub-Contract Allocation Report",
                           .party = Party::approvedSuppliers,
                           .fromLabel = "From Date",
                           .toLabel = "To Date",
                           .messageLine = true,
                           .defaults = allocationDefaults,
                           .checks = allocationChecks,
                           .rows = allocatedContracts,
                           .nothingToReport = noneFound("Sub-Contract/Orders"),
                           .sheet =
                               [](const ReportPapers& papers, const Contracts& rows) {
                                   return allocationSheet(papers.filters, papers.today, rows, papers.say);
                               },
                           .second =
                               SecondSheet<Stored<Contract>>{
                                   .caption = "Summarise",
                                   .checks = dateRangeChecks,
                                   .sheet =
                                       [](const ReportPapers& papers, const Contracts& rows) {
                                           return allocationSummary(papers.today, rows, papers.say);
                                       },
                               },
                           .runTip = "Allocation Sheet",
                       });
}

void prnSupplierNarratives(Context& context)
{
    runReport(context, ReportDialog<Narrative>{
                           .name = "PrnSupplierNarratives",
                           .caption = "Supplier / Sub-Contractor Narratives",
                           .party = Party::approvedSuppliers,
                           .fromLabel = "From Date",
                           .toLabel = "To Date",
                           .messageLine = true,
                           .defaults = narrativesDefaults,
                           .checks = dateRangeChecks,
                           .rows = supplierNarratives,
                           .nothingToReport = noneFound("Narratives"),
                           .sheet =
                               [](const ReportPapers& papers, const std::vector<Narrative>& rows) {
                                   return narrativesSheet(papers.db, papers.today, rows, papers.say);
                               },
                           .runTip = "Narratives Sheet",
                       });
}

void prnHsAssessmentSummary(Context& context)
{
    runReport(context, ReportDialog<Stored<Contract>>{
                           .name = "PrnHsAssessmentSummary",
                           .caption = "H & S Assessment Summary",
                           .party = Party::allSuppliers,
                           .partyPicker = false,
                           .fromLabel = "Start Date",
                           .toLabel = "End Date",
                           .heading = true,
                           .defaults = assessmentsDefaults,
                           .rows = hsAssessments,
                           .stoppable = true,
                           .list = [](const ReportPapers&,
                                      const std::vector<Stored<Contract>>& rows) { return assessmentsList(rows); },
                           .runTip = "Assessment List",
                       });
}

void prnVariationsByJobNo(Context& context)
{
    runReport(context, ReportDialog<JobVariation>{
                           .name = "PrnVariationsByJobNo",
                           .caption = "Variations By Job No.",
                           .job = true,
                           .party = Party::approvedSuppliers,
                           .checks = jobOrPartyChecks,
                           .rows = variationsByJob,
                           .nothingToReport = noneFound("Variations"),
                           .sheet =
                               [](const ReportPapers& papers, const std::vector<JobVariation>& rows) {
                                   return variationsSheet(papers.today, rows, papers.say);
                               },
                           .runIcon = "spreadsheet",
                           .runTip = "Export to a Spreadsheet",
                       });
}

void prnOmmOrderItems(Context& context)
{
    runReport(context, ReportDialog<JobOrderItem>{
                           .name = "PrnOmmOrderItems",
                           .caption = "Order Items By Job No. for O&M Manuals",
                           .job = true,
                           .party = Party::vendors,
                           .checks = jobOrPartyChecks,
                           .rows = omOrderItems,
                           .nothingToReport = noneFound("Order Items"),
                           .sheet =
                               [](const ReportPapers& papers, const std::vector<JobOrderItem>& rows) {
                                   return omItemsSheet(papers.db, papers.today, rows, papers.say);
                               },
                           .runIcon = "spreadsheet",
                           .runTip = "Export to a Spreadsheet",
                       });
}

} // namespace borvantis::reports
