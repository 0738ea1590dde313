/*
 * Runs the two contract review summaries by completing one shared dialog description with a row
 * selection and a layout, then passing it to runReport.
 */
#include "reports/forms/prn_reviews.h"

#include "reports/forms/report_dialog.h"
#include "reports/layouts/reviews.h"
#include "reports/rules/reviews.h"

namespace borvantis::reports {
namespace {

/// The twins differ only in their register, its party and its layout.
template <class Row>
ReportDialog<Row> reviewDialog(QString name, QString caption, Party party)
{
    // Rows and layout stay unset here; each caller must fill both before runReport, because the
    // frame throws as it opens unless exactly one output is given.
    return {
        .dialog = {.name = std::move(name),
                   .caption = std::move(caption),
                   .fields = {JobNo{}, PartyList{party}, TickBox{notReviewedOnly, "Only list where not 'Reviewed'"}},
                   .defaults = reviewDefaults},
    };
}

} // namespace

void prnContRevwContract(Context& context)
{
    auto dialog = reviewDialog<Stored<Contract>>("PrnContRevwContract", "Contract Review Summary - Contracts",
                                                 Party::approvedSuppliers);
    dialog.rows = contractsForReview;
    dialog.layout = [](const ReportPapers& papers, std::vector<Stored<Contract>> rows) {
        return contractReview(papers.from, papers.db, papers.filters, std::move(rows));
    };
    runReport(context, dialog);
}

void prnContRevwOrders(Context& context)
{
    // Party::vendorsInUse leaves vendors marked nrb out of the drop-down and sends its search to
    // the vendor register, where the contracts twin searches the suppliers.
    auto dialog =
        reviewDialog<OrderForReview>("PrnContRevwOrders", "Contract Review Summary - Orders", Party::vendorsInUse);
    dialog.rows = ordersForReview;
    dialog.layout = [](const ReportPapers& papers, std::vector<OrderForReview> rows) {
        return orderReview(papers.from, papers.db, papers.filters, std::move(rows));
    };
    runReport(context, dialog);
}

} // namespace borvantis::reports
