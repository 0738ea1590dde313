/*
 * Describes the job materials report to runReport and carries one tick over between openings. The
 * tick for outstanding items lives in context.outstandingOnly: defaults reads it into the filters
 * and remember writes it back.
 */
#include "reports/forms/prn_job_materials.h"

#include "common/context.h"
#include "reports/forms/report_dialog.h"
#include "reports/layouts/job_materials.h"

namespace borvantis::reports {

void prnJobMaterials(Context& context)
{
    runReport(context,
              ReportDialog<MaterialsLine>{
                  .dialog = {
                      .name = "PrnJobMaterials",
                      .caption = "Job/Project  Materials/Plant Report",
                      .fields = {JobNo{}, PartyList{Party::vendors}, OrderTypeList{},
                                 TickBox{includeCancelled, "Incl. Cancelled Orders"},
                                 TickBox{outstandingItemsOnly, "Outstanding Items Only"}},
                      .defaults = [&context](Filters& filters,
                                             Date) { filters.ticks[outstandingItemsOnly] = context.outstandingOnly; },
                      .remember =
                          [&context](const Filters& filters) {
                              // The counterpart of defaults: both must use the same tick and the
                              // same member, or the choice is lost.
                              context.outstandingOnly = filters.ticks[outstandingItemsOnly];
                          },
                      .nothingToReport = NoData{"Nothing to Report", "No Data Extracted"},
                  },
                  .rows = jobMaterials,
                  .layout =
                      [](const ReportPapers& papers, const std::vector<MaterialsLine>& rows) {
                          return jobMaterialsReport(papers.from, papers.db, papers.filters, rows);
                      },
              });
}

} // namespace borvantis::reports
