/*
 * Builds one dialog for two QA status exports and runs it for suppliers or for vendors. It gives
 * runReport a file and a file name instead of a layout, so the counts end in a spreadsheet.
 */
#include "reports/forms/prn_qa_status.h"

#include "reports/forms/report_dialog.h"
#include "reports/layouts/spreadsheets.h"

namespace borvantis::reports {
namespace {

/// The twins differ in their register, the words for its parties and the file they write.
ReportDialog<QaCount> qaStatusDialog(const QString& party, QaRegister which, const QString& noun)
{
    // The dialog is returned before its functions run, so which is captured by value; a reference
    // to the parameter would dangle. There are no fields, and the rows function ignores the
    // filters and the date.
    return {
        .dialog =
            {
                .name = "Prn" + party + "QaStatusSummary",
                .caption = party + " QA Status Summary",
                .messageLine = true,
                .heading = true,
                .stoppable = true,
                .nothingToReport =
                    NoData{"Sorry No " + noun + " Records found matching your criteria.", "No Data to Report On"},
                .runTip = "Export to Excel",
            },
        .rows = [which](const Database& db, const Filters&, Date,
                        Tally& tally) { return qaStatusCounts(db, which, tally); },
        .file = [](const ReportPapers&, const std::vector<QaCount>& rows) { return qaStatusSheet(rows); },
        .fileName = party.toUpper() + "QASTATUSSUMMARY.XLS",
    };
}

} // namespace

void prnSupplierQaStatusSummary(Context& context)
{
    runReport(context, qaStatusDialog("Supplier", QaRegister::suppliers, "Supplier"));
}

void prnVendorQaStatusSummary(Context& context)
{
    // The noun appears only in the message for no data, which therefore reads "Sorry No VENDOR
    // Records found".
    runReport(context, qaStatusDialog("Vendor", QaRegister::vendors, "VENDOR"));
}

} // namespace borvantis::reports
