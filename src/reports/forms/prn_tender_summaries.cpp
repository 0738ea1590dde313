#include "reports/forms/prn_tender_summaries.h"

#include "reports/forms/report_dialog.h"
#include "reports/layouts/tender_summaries.h"

namespace borvantis::reports {
namespace {

/// The twins share the type, the job or enquiry, the raiser and the two boxes; the vendor summary adds the supplier
/// first and the window of raised dates last.
ReportDialog<TenderLine> tenderDialog(QString name, QString caption)
{
    return {
        .name = std::move(name),
        .caption = std::move(caption),
        .job = true,
        .ticks = {"Unevaluated Enquiries Only", "Unreturned Enquiries Only"},
        .enquiryType = true,
        .raisedBy = true,
        .asks = Asks::never,
    };
}

} // namespace

void prnTenderEnquirySummary(Context& context)
{
    auto dialog = tenderDialog("PrnTenderEnquirySummary", "Tender Enquiry Summary");
    dialog.defaults = tenderSummaryDefaults;
    dialog.rows = tenderSummary;
    dialog.layout = [](const ReportPapers& papers, const std::vector<TenderLine>& rows) {
        return tenderEnquirySummary(papers.from, papers.db, papers.filters, rows);
    };
    runReport(context, dialog);
}

void prnTenderEnquiryVendorSummary(Context& context)
{
    auto dialog = tenderDialog("PrnTenderEnquiryVendorSummary", "Tender Enquiry Vendor Summary");
    dialog.party = Party::approvedSuppliers;
    dialog.partyFirst = true;
    dialog.fromLabel = "Date Raised From";
    dialog.toLabel = "To";
    dialog.datesLast = true;
    dialog.unlessParty = "This might be a very long report, are you sure you don't want to specify a supplier?";
    dialog.defaults = tenderVendorSummaryDefaults;
    dialog.rows = tenderVendorSummary;
    dialog.layout = [](const ReportPapers& papers, const std::vector<TenderLine>& rows) {
        return tenderEnquiryVendorSummary(papers.from, papers.db, papers.filters, rows);
    };
    runReport(context, dialog);
}

} // namespace borvantis::reports
