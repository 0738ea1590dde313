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
        .dialog = {.name = std::move(name),
                   .caption = std::move(caption),
                   .fields = {EnquiryType{}, JobNo{}, RaisedBy{},
                              TickBox{unevaluatedOnly, "Unevaluated Enquiries Only"},
                              TickBox{unreturnedOnly, "Unreturned Enquiries Only"}},
                   .asks = Asks::never},
    };
}

} // namespace

void prnTenderEnquirySummary(Context& context)
{
    auto dialog = tenderDialog("PrnTenderEnquirySummary", "Tender Enquiry Summary");
    dialog.dialog.defaults = tenderSummaryDefaults;
    dialog.rows = tenderSummary;
    dialog.layout = [](const ReportPapers& papers, const std::vector<TenderLine>& rows) {
        return tenderEnquirySummary(papers.from, papers.db, papers.filters, rows);
    };
    runReport(context, dialog);
}

void prnTenderEnquiryVendorSummary(Context& context)
{
    auto dialog = tenderDialog("PrnTenderEnquiryVendorSummary", "Tender Enquiry Vendor Summary");
    // The supplier first, for a summary read by supplier, and the window of raised dates last.
    auto& fields = dialog.dialog.fields;
    fields.insert(fields.begin(), PartyList{Party::approvedSuppliers});
    fields.insert(fields.end(), {FromDate{"Date Raised From"}, ToDate{"To"}});
    dialog.dialog.unlessParty = "This might be a very long report, are you sure you don't want to specify a supplier?";
    dialog.dialog.defaults = tenderVendorSummaryDefaults;
    dialog.rows = tenderVendorSummary;
    dialog.layout = [](const ReportPapers& papers, const std::vector<TenderLine>& rows) {
        return tenderEnquiryVendorSummary(papers.from, papers.db, papers.filters, rows);
    };
    runReport(context, dialog);
}

} // namespace borvantis::reports
