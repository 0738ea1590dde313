/*
 * Builds the table of workbooks for the gallery, pairing each report's name with a function that
 * takes the sitting and returns the finished workbook as bytes. Rows are gathered from the
 * sitting's database, a layout function turns them into a sheet, and the sheet is written out by
 * its own workbook() or by office::workbookOf. Where a date is needed it is the sitting's today().
 * The helpers before the table supply the filters and the user that some of the reports ask for.
 * Nothing is gathered until an entry's function is called.
 */
#include "gallery/gallery.h"

#include "common/colours.h"
#include "platform/office/sheet.h"
#include "platform/office/titled_sheet.h"
#include "reports/layouts/allocation.h"
#include "reports/layouts/assessments.h"
#include "reports/layouts/job_exports.h"
#include "reports/layouts/narratives.h"
#include "reports/layouts/spreadsheets.h"
#include "reports/rules/allocation.h"
#include "reports/rules/assessments.h"
#include "reports/rules/cards.h"
#include "reports/rules/filters.h"
#include "reports/rules/job_exports.h"
#include "reports/rules/narratives.h"
#include "reports/rules/qa_status.h"
#include "suppliers/layouts/supplier_exports.h"
#include "suppliers/rules/supplier_values.h"
#include "tenders/layouts/tender_chart.h"
#include "tenders/rules/tender_chart.h"
#include "users/rules/users.h"
#include "vendors/rules/vendor_values.h"

namespace borvantis::gallery {
namespace {

/// The filters that the report's dialog opens with.
reports::Filters defaulted(const Sitting& s, void (*defaults)(reports::Filters&, Date))
{
    reports::Filters filters;
    // The defaults function fills the filters in place and is told the sitting's date, so a period
    // counted from today follows the sample firm's calendar.
    defaults(filters, s.today());
    return filters;
}

/// The values placed with the firm's parties are for its directors only.
User director(const Sitting& s)
{
    // An unsuccessful login makes value() throw, so the sample firm must keep this user and his
    // password. The user is handed to the caller only; the user seated in the sitting stays as he
    // was.
    return users::logIn(s.db(), "RHUGHES", "HARBOUR7").value();
}

/// The sample job with most contracts, as the variations and the order items are asked for one job.
reports::Filters ofTheJob(const Sitting& s)
{
    reports::Filters filters;
    // Only the job number is set and the other filters keep their initial values. It is the job of
    // the contract that Sitting::contract() finds, so both workbooks follow that contract if its
    // job changes.
    filters.projectNo = s.contract().projectNo;
    return filters;
}

} // namespace

// Every workbook that the user is handed.
std::vector<Exported> exports()
{
    // The functions capture nothing and each makes its own tally, so an entry can be made alone,
    // repeatedly or in any order.
    return {
        {"SupplierAllocation",
         [](const Sitting& s) {
             reports::Unstopped tally;
             const auto filters = defaulted(s, reports::allocationDefaults);
             // The same filters choose the rows and go to the sheet, so the two cannot disagree
             // about the selection.
             return reports::allocationSheet(filters, s.today(),
                                             reports::allocatedContracts(s.db(), filters, s.today(), tally))
                 .workbook();
         }},
        {"SupplierAllocationSummary",
         [](const Sitting& s) {
             reports::Unstopped tally;
             // These are the defaults that the full allocation uses, so the summary is drawn from
             // the same contracts; only the sheet differs.
             const auto filters = defaulted(s, reports::allocationDefaults);
             return reports::allocationSummary(s.today(),
                                               reports::allocatedContracts(s.db(), filters, s.today(), tally))
                 .workbook();
         }},
        {"SupplierNarratives",
         [](const Sitting& s) {
             reports::Unstopped tally;
             const auto filters = defaulted(s, reports::narrativesDefaults);
             return reports::narrativesSheet(s.db(), s.today(),
                                             reports::supplierNarratives(s.db(), filters, s.today(), tally))
                 .workbook();
         }},
        {"HsAssessmentSummary",
         [](const Sitting& s) {
             reports::Unstopped tally;
             const auto filters = defaulted(s, reports::assessmentsDefaults);
             return office::workbookOf(
                 reports::assessmentsList(reports::hsAssessments(s.db(), filters, s.today(), tally)));
         }},
        {"VariationsByJobNo",
         [](const Sitting& s) {
             reports::Unstopped tally;
             return reports::variationsSheet(s.today(), reports::variationsByJob(s.db(), ofTheJob(s), s.today(), tally))
                 .workbook();
         }},
        {"OmmOrderItems",
         [](const Sitting& s) {
             reports::Unstopped tally;
             return reports::omItemsSheet(s.db(), s.today(),
                                          reports::omOrderItems(s.db(), ofTheJob(s), s.today(), tally))
                 .workbook();
         }},
        {"SupplierQaStatusSummary",
         [](const Sitting& s) {
             reports::Unstopped tally;
             return office::workbookOf(
                 reports::qaStatusSheet(reports::qaStatusCounts(s.db(), reports::QaRegister::suppliers, tally)));
         }},
        {"VendorQaStatusSummary",
         [](const Sitting& s) {
             reports::Unstopped tally;
             return office::workbookOf(
                 reports::qaStatusSheet(reports::qaStatusCounts(s.db(), reports::QaRegister::vendors, tally)));
         }},
        {"CurrentRedCards",
         [](const Sitting& s) {
             // The card is named twice, once to choose the rows and once for the sheet. Change
             // both together, or the sheet would be made for one card and filled with the other.
             return reports::currentCardsSheet(s.db(), Card::red, reports::currentCards(s.db(), Card::red, s.today()),
                                               s.today())
                 .workbook();
         }},
        {"CurrentYellowCards",
         [](const Sitting& s) {
             return reports::currentCardsSheet(s.db(), Card::yellow,
                                               reports::currentCards(s.db(), Card::yellow, s.today()), s.today())
                 .workbook();
         }},
        {"SubContractorTenders",
         [](const Sitting& s) {
             return tenders::tenderChart(tenders::chartTenders(s.db(), tenders::ChartWindow::around(s.today())),
                                         s.today())
                 .workbook();
         }},
        {"NotReviewedSuppliers",
         [](const Sitting& s) { return office::workbookOf(suppliers::notReviewedSheet(s.storedSuppliers())); }},
        {"SupplierSummary",
         [](const Sitting& s) { return office::workbookOf(suppliers::summarySheet(s.storedSuppliers())); }},
        {"CurrentSuppliers",
         [](const Sitting& s) {
             return office::workbookOf(
                 suppliers::currentSheet(s.db(), s.storedSuppliers(), s.context.project.dateOrder));
         }},
        {"SupplierValues",
         [](const Sitting& s) {
             // The director is passed as an argument, so the sitting need not be switched to a
             // signatory first.
             return office::workbookOf(suppliers::valuesSheet(suppliers::supplierValues(s.db(), director(s), {})));
         }},
        {"VendorValues",
         [](const Sitting& s) {
             // Vendors share the suppliers' values sheet, so their three column headings are given
             // here; the supplier entry leaves the headings to the sheet's default.
             return office::workbookOf(
                 suppliers::valuesSheet(vendors::vendorValues(s.db(), director(s), {}), {"VENDOR", "PERIOD", "NET"}));
         }},
    };
}

} // namespace borvantis::gallery
