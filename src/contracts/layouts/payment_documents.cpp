/*
 * Lays out the certificate of a single payment and the log of all payments of a contract. The
 * amounts come from the valuation and ledger rules, so the code here only arranges and captions
 * them. Both documents take the parties and names from Papers, but the state they print is that of
 * the payment, not of the contract. The certificate compares three valuations side by side, while
 * the log has one row for each payment and adds them up.
 */
#include "contracts/layouts/payment_documents.h"

#include "variations/rules/ledger.h"
#include "variations/rules/valuation.h"

namespace borvantis::contracts {
namespace {

using namespace print;
using namespace variations;

QString stampOf(const Payment& payment, int copyNo, bool duplicate)
{
    // Cancelled is tested first, so a payment that was approved before it was cancelled reads
    // "CANCELLED".
    const char* state = isCancelled(payment) ? "CANCELLED" : isApproved(payment) ? "" : "NOT APPROVED";
    // For an approved payment that is not printed yet, copy 1 has no mark and copy 2 says "COPY";
    // a duplicate says "DUPLICATE" whatever the copy. printed has to be as it was before this
    // print, or the first copy would be marked too.
    const bool issuedBefore = payment.printed || (copyNo > 1 && isApproved(payment));
    return lines({state, duplicate ? "DUPLICATE" : issuedBefore ? "COPY" : ""}, " - ");
}

Block valuationTable(const Contract& contract, const Payment& payment)
{
    print::Table table({{"Valuation"},
                        {"Valuation to Date", 32, Holds::figures},
                        {"Previous Valuation", 32, Holds::figures},
                        {"This Payment", 32, Holds::figures}},
                       {.points = 9});
    // std::invoke takes data members such as value and methods such as net alike, so one helper
    // fills both the ordinary rows and the totals.
    const auto across = [&](const QString& caption, auto figure) -> print::Table::Cells {
        return {caption, std::invoke(figure, toDate(payment)), std::invoke(figure, previous(payment)),
                std::invoke(figure, thisPayment(payment))};
    };
    const auto line = [&](const QString& caption, Decimal Valuation::*figure, const Memo& note) {
        table.row(across(caption, figure));
        table.under(paragraph(note.trimmed(), style::label));
    };
    // The rows follow the order of the sum: each total row gives what is left after the deduction
    // above it. The totals come from Valuation, not from the table, whose columns hold plain
    // figures.
    line("Gross Value", &Valuation::value, payment.notesVal);
    line(discountCaption(contract), &Valuation::discount, payment.notesDis);
    table.totalRow(across("Sub-Total", &Valuation::afterDiscount));
    line("Deduct Retention", &Valuation::retention, payment.notesRet);
    table.totalRow(across("Sub-Total", &Valuation::afterRetention));
    line("Deduct Set-Off", &Valuation::setOff, payment.notesSet);
    table.totalRow(across("Net Valuation", &Valuation::net));
    return table;
}

} // namespace

Document paymentCertificate(const Papers& papers, const Payment& payment, int copyNo, bool duplicate)
{
    const Contract& contract = papers.contract;
    // A net of -250 is captioned as due from the subcontractor; zero still counts as due on the
    // certificate.
    const Decimal due = thisPayment(payment).net();
    // The number "0000000012" gives "Payment Certificate No. 12", or "Final Certificate No. 12"
    // for a final account.
    const QString title =
        QString("%1 Certificate No. %2").arg(payment.finAcct ? "Final" : "Payment", shortNumber(payment.identNo));
    return letter(
        papers.stationery(title, stampOf(payment, copyNo, duplicate)),
        {
            papers.parties("Subcontractor", {{"Your Invoice No.", payment.invoiceNo},
                                             {"Date Raised", payment.raisedDt},
                                             {"Raised By", papers.nameOf(payment.raisedBy)},
                                             {"Payment Date", Cell(payment.paymentDt).bold()}}),
            section("The works",
                    {facts({{"Description", contract.descrip}, {"Approved Value", pounds(approvedValue(contract))}})}),
            valuationTable(contract, payment),
            keyFigure(due.isNegative() ? "Amount due from the subcontractor" : "Amount due on this certificate",
                      pounds(due)),
            signatures({papers.approval("1st Approval", payment.approvedBy, payment.approvedDt),
                        papers.approval("2nd Approval", payment.approv2dBy, payment.approv2dDt)}),
        });
}

Document paymentCertificateLog(const Papers& papers)
{
    const Ledger ledger = ledgerOf(papers.db, papers.contract);
    // Value to Date is not summed because it is cumulative: 100 and then 250 to date are payments
    // of 100 and 150, which add up to 250, not 350.
    print::Table table({{"No.", 12},
                        {"Invoice No."},
                        {"Raised", 20},
                        {"Payment Date", 22},
                        {"Approval", 24},
                        {"Value to Date", 26, Holds::figures},
                        {"This Value", 26, Holds::sums},
                        {papers.contract.citbLevy ? "CITB Levy" : "Discount", 23, Holds::sums},
                        {"Retention", 23, Holds::sums},
                        {"Set-Off", 23, Holds::sums},
                        {"Net Payment", 26, Holds::sums}},
                       {.whenEmpty = "No payments"});
    for (const Payment& payment : ledger.payments) {
        const Valuation paid = thisPayment(payment);
        const char* state = isCancelled(payment) ? "Cancelled" : isApproved(payment) ? "Approved" : "Not approved";
        // The cells must keep the order of the columns above.
        print::Table::Cells cells{shortNumber(payment.identNo),
                                  payment.invoiceNo,
                                  payment.raisedDt,
                                  payment.paymentDt,
                                  state,
                                  payment.grossVal,
                                  paid.value,
                                  paid.discount,
                                  paid.retention,
                                  paid.setOff,
                                  paid.net()};
        // A cancelled payment keeps its row but stays out of the sums. One that is not approved
        // yet does count, so the total covers more than the approved payments.
        isCancelled(payment) ? table.uncountedRow(std::move(cells)) : table.row(std::move(cells));
    }
    table.total("Total, without cancelled payments");

    // The eleven columns need the page on its side, which is set on this copy of the stationery
    // only.
    Stationery stationery = papers.stationery("Payment Certificate Log");
    stationery.orientation = Orientation::landscape;
    return report(stationery, {beside({facts({{"Subcontractor", papers.supplier.desc},
                                              {"Job", papers.job},
                                              {"Description", papers.contract.descrip}}),
                                       facts({{"Approved Value", pounds(approvedValue(papers.contract))},
                                              {"Approved Payments", pounds(ledger.totals.approvedPayments)},
                                              {"Pending Payments", pounds(ledger.totals.pendingPayments)},
                                              {"Retention Held", pounds(ledger.totals.retentionHeld)}})}),
                               table});
}

} // namespace borvantis::contracts
