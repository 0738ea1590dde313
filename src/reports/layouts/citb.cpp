/*
 * Prints the levy on payments as a landscape table, grouped by supplier, with a total for each and
 * one for the whole. The rows arrive already chosen and worked out, and the filters serve here
 * only to pick the summary form and to word the line that tells the reader what was selected.
 */
#include "reports/layouts/citb.h"

#include "common/lookups.h"
#include "reports/layouts/selection.h"
#include "variations/rules/ledger.h"

namespace borvantis::reports {

print::Document citbReport(const print::Letterhead& from, const TableFolder& db, const Filters& filters,
                           const std::vector<CitbLine>& rows)
{
    using print::Holds;
    // One flag sets both the table and the title, so a summary is always headed as one.
    const bool summary = filters.ticks[citbSummaryOnly];
    print::Table table({{"Contract No.", 40},
                        {"App. No.", 20}, // ten digits, as stored
                        {"Invoice No."},
                        {"Payment Date", 22},
                        {"Status", 30},
                        {"Levy Deducted", 20},
                        {"Valuation", 28, Holds::sums},
                        {"CITB Levy", 26, Holds::sums},
                        {"Recovered", 26, Holds::sums}},
                       {.summaryOnly = summary, .whenEmpty = "No labour-only payments for this selection"});
    // The order of `rows` decides the grouping, since nothing is sorted here.
    for (const auto run : print::runsOf(rows, &CitbLine::supplier)) {
        const Text<10>& supplier = run.front().supplier;
        table.beginGroup(supplier.trimmed() + " " + getSupplierDesc(db, supplier));
        for (const CitbLine& line : run) {
            const Payment& payment = line.payment;
            // A payment on the final account has that added after its status, in the same cell.
            table.row({line.contractNo, payment.identNo, payment.invoiceNo, payment.paymentDt,
                       variations::statusText(payment) + (payment.finAcct ? ", final account" : ""),
                       line.citbLevy ? "Yes" : "No", Decimal(payment.thisVal), line.levyVal, line.recovered});
        }
        table.endGroup("Supplier total");
    }
    table.total("Total");
    // Empty when the filters set no period, and the reference line then says that payments of any
    // date are listed. The levy rate in that line is fixed wording, so a change of rate in the
    // rules must be made there too.
    const QString window = windowOf(filters, from.dateOrder);
    return print::report(
        {.from = from,
         .title = summary ? "CITB Payments Report (Summary)" : "CITB Payments Report",
         .reference = selectionLine(
             {jobPart(filters), supplierPart(db, filters),
              window.isEmpty() ? "Payments of any date" : "Payments dated " + window + ", undated payments included",
              "Levy at 1.5% of each valuation"}),
         .orientation = print::Orientation::landscape},
        {table});
}

} // namespace borvantis::reports
