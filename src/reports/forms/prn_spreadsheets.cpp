/*
 * Describes five reports that end in a workbook on the desktop rather than on paper. Each function
 * builds a ReportDialog from filter fields, checks, a row selection and a sheet or list builder,
 * and runReport does the rest. On a run the checks come first, then the rows are gathered, and
 * only then is the workbook built and opened. If that last step throws a Failure, the frame warns
 * the user and the dialog stays open for another try.
 */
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

// The word given lands in the middle of the sentence, so "Variations" reads "Sorry No Variations
// found matching your criteria." The frame shows this when the selection is empty and stops before
// any workbook is made.
NoData noneFound(const QString& what)
{
    return {"Sorry No " + what + " found matching your criteria.", "No Data to Report On"};
}

/// A day a column, and the sheet has only so many.
Checks allocationChecks(const Filters& filters)
{
    // The lambda added below keeps a reference to the filters, as the shared checks do, so the
    // list must not outlive them; the frame passes its own filters and uses the list at once. The
    // count is the difference between the two dates: 1 to 31 January gives 30, and a difference
    // equal to mostAllocationDays still passes.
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
    // One selection serves both buttons. Summarise brings its own checks, which leave out the
    // limit on days, so a full year that the day-by-day sheet refuses can still be summarised.
    runReport(
        context,
        ReportDialog<Stored<Contract>>{
            .dialog =
                {
                    .name = "PrnSupplierAllocation",
                    .caption = "Supplier / Sub-Contract Allocation Report",
                    .fields = {PartyList{Party::approvedSuppliers}, FromDate{"From Date"}, ToDate{"To Date"}},
                    .messageLine = true,
                    .defaults = allocationDefaults,
                    .checks = allocationChecks,
                    .nothingToReport = noneFound("Sub-Contract/Orders"),
                    .runTip = "Allocation Sheet",
                    .second = SecondRun{.caption = "Summarise", .checks = dateRangeChecks},
                },
            .rows = allocatedContracts,
            .sheet =
                [](const ReportPapers& papers, const Contracts& rows) {
                    return allocationSheet(papers.filters, papers.today, rows, papers.say);
                },
            .secondSheet = [](const ReportPapers& papers,
                              const Contracts& rows) { return allocationSummary(papers.today, rows, papers.say); },
        });
}

void prnSupplierNarratives(Context& context)
{
    // With messageLine set, "Loading Excel..." and "Done..." appear on a line in the dialog;
    // without it the frame opens a notice and ends with a message box that must be dismissed.
    runReport(context,
              ReportDialog<Narrative>{
                  .dialog =
                      {
                          .name = "PrnSupplierNarratives",
                          .caption = "Supplier / Sub-Contractor Narratives",
                          .fields = {PartyList{Party::approvedSuppliers}, FromDate{"From Date"}, ToDate{"To Date"}},
                          .messageLine = true,
                          .defaults = narrativesDefaults,
                          .checks = dateRangeChecks,
                          .nothingToReport = noneFound("Narratives"),
                          .runTip = "Narratives Sheet",
                      },
                  .rows = supplierNarratives,
                  .sheet =
                      [](const ReportPapers& papers, const std::vector<Narrative>& rows) {
                          return narrativesSheet(papers.db, papers.today, rows, papers.say);
                      },
              });
}

void prnHsAssessmentSummary(Context& context)
{
    // Being stoppable gives this dialog a message line without asking for one, and lets Esc end
    // the gathering while other keys and clicks are dropped. No nothingToReport is set, so an
    // empty selection still opens a list. With picker false there is no search button, and the
    // party is typed or chosen from the drop-down.
    runReport(context, ReportDialog<Stored<Contract>>{
                           .dialog =
                               {
                                   .name = "PrnHsAssessmentSummary",
                                   .caption = "H & S Assessment Summary",
                                   .fields = {PartyList{.party = Party::allSuppliers, .picker = false},
                                              FromDate{"Start Date"}, ToDate{"End Date"}},
                                   .heading = true,
                                   .defaults = assessmentsDefaults,
                                   .stoppable = true,
                                   .runTip = "Assessment List",
                               },
                           .rows = hsAssessments,
                           .list = [](const ReportPapers&,
                                      const std::vector<Stored<Contract>>& rows) { return assessmentsList(rows); },
                       });
}

void prnVariationsByJobNo(Context& context)
{
    // Either filter may be left blank but not both: jobOrPartyChecks then refuses the run and
    // points the user to the job number.
    runReport(context, ReportDialog<JobVariation>{
                           .dialog =
                               {
                                   .name = "PrnVariationsByJobNo",
                                   .caption = "Variations By Job No.",
                                   .fields = {JobNo{}, PartyList{Party::approvedSuppliers}},
                                   .checks = jobOrPartyChecks,
                                   .nothingToReport = noneFound("Variations"),
                                   .runIcon = "spreadsheet",
                                   .runTip = "Export to a Spreadsheet",
                               },
                           .rows = variationsByJob,
                           .sheet =
                               [](const ReportPapers& papers, const std::vector<JobVariation>& rows) {
                                   // This dialog has no message line, so text passed to papers.say
                                   // goes to the short notice that stays up until the workbook has
                                   // been handed over.
                                   return variationsSheet(papers.today, rows, papers.say);
                               },
                       });
}

void prnOmmOrderItems(Context& context)
{
    // Party::vendors lists every vendor, including those marked nrb, so items bought from a vendor
    // no longer offered elsewhere can still be found.
    runReport(context, ReportDialog<JobOrderItem>{
                           .dialog =
                               {
                                   .name = "PrnOmmOrderItems",
                                   .caption = "Order Items By Job No. for O&M Manuals",
                                   .fields = {JobNo{}, PartyList{Party::vendors}},
                                   .checks = jobOrPartyChecks,
                                   .nothingToReport = noneFound("Order Items"),
                                   .runIcon = "spreadsheet",
                                   .runTip = "Export to a Spreadsheet",
                               },
                           .rows = omOrderItems,
                           .sheet =
                               [](const ReportPapers& papers, const std::vector<JobOrderItem>& rows) {
                                   return omItemsSheet(papers.db, papers.today, rows, papers.say);
                               },
                       });
}

} // namespace borvantis::reports
