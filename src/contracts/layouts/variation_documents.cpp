/*
 * Lays out the note for one variation, the log of a contract's variations and the final account
 * agreement. The amounts in the totals and the settlement come from the rules, and the code here
 * picks rows, groups them and words the captions. The log depends on its order of steps: rows are
 * read in index order, final accounts that change nothing are dropped, and what is left is grouped
 * by type. Stamps on the note and the agreement follow the variation's own approval, not the
 * contract's.
 */
#include "contracts/layouts/variation_documents.h"

#include "common/lookups.h"
#include "contracts/rules/document_figures.h"
#include "contracts/rules/final_account.h"
#include "tables/database.h"
#include "variations/rules/ledger.h"

namespace borvantis::contracts {
namespace {

using namespace print;
using namespace variations;

/// The description of a type or a cause, or its bare code if it has been deleted.
template <class Row>
QString described(const Database& db, const TableOf<Row>& table, const Text<3>& code)
{
    // Row needs only a code and a descrip, which lets variation types and causes share this
    // search.
    for (const Row& row : db[table])
        if (row.code == code)
            return row.descrip.trimmed();
    return code.trimmed();
}

QString numberOf(const Variation& variation)
{
    // Prefix "V" and number "0000000012" give "V12".
    return variation.prefix.trimmed() + shortNumber(variation.identNo);
}

QString stampOf(const Variation& variation)
{
    // Cancelling outranks approval, so the order of the two tests matters.
    return isCancelled(variation) ? "CANCELLED" : isApproved(variation) ? "" : notApproved;
}

Block logTotals(const VariationLogTotals& totals)
{
    print::Table table({{"Totals"}, {"Sell Cost", 28, Holds::sums}, {"Reported Cost", 28, Holds::sums}});
    const auto line = [&](const char* label, const VariationSums& sums) {
        table.row({label, sums.sellCost, sums.reportedCost});
    };
    line("Approved, agreed", totals.approved);
    line("Approved, pending agreement", totals.approvedPending);
    line("Not approved, agreed", totals.unapproved);
    line("Not approved, pending agreement", totals.unapprovedPending);
    table.total("Total, without cancelled variations");
    // The empty first block keeps the left side free, so that the totals stand on the right.
    return beside({{}, table});
}

} // namespace

Document variationNote(const Papers& papers, const Variation& variation)
{
    const QString title = described(papers.db, BVTVTYP, variation.vType) + ' ' + numberOf(variation);
    // The caption of the key figure follows the sign: a reported cost of -250 is "Omitted from the
    // order", and zero counts as added.
    return letter(papers.stationery(title, stampOf(variation)),
                  {
                      papers.parties("Subcontractor", {{"Serial No.", shortNumber(variation.serialNo)},
                                                       {"Date", variation.initiated},
                                                       {"Originator", papers.nameOf(variation.originator)}}),
                      section("Details", {facts({{"Order for", papers.contract.descrip},
                                                 {"Cause", described(papers.db, BVTCAUS, variation.cause)},
                                                 {"Start Works", variation.startDt},
                                                 {"Complete Works", variation.endDt},
                                                 {"Cost Agreed", variation.agreeDate}})}),
                      section("Varied work", {paragraph(variation.descrip.str(), style::strong),
                                              paragraph(variation.workscope.str())}),
                      keyFigure(variation.reptCost.isNegative() ? "Omitted from the order" : "Added to the order",
                                pounds(variation.reptCost)),
                      signatures({papers.approval("Approval", variation.approvedBy, variation.approvedDt),
                                  {"For the subcontractor"}}),
                  });
}

Document variationLog(const Papers& papers)
{
    auto listed = papers.db[BVTVARI].by(tags::BVTVARI1).under(papers.contract.code).toVector();
    // A final account with a reported cost of zero adjusts nothing and is left out. A zero cost of
    // another type stays listed, and so does a final account with a cost. erase_if keeps the order
    // of the remaining rows, which the grouping below needs.
    std::erase_if(listed,
                  [&](const Variation& row) { return row.reptCost.isZero() && vTypeFinal(papers.db, row.vType); });

    print::Table table({{"No.", 15},
                        {"Description"},
                        {"Initiated", 21},
                        {"Status", 44},
                        {"Approved By", 24},
                        {"Approved", 21},
                        {"Sell Cost", 28, Holds::sums},
                        {"Reported Cost", 28, Holds::sums}},
                       {.whenEmpty = "No variations"});
    // Groups are made of neighbouring rows of the same type, so they rely on the index to bring
    // the rows in that order; a type found in two places would get two groups. A run has at least
    // one row, so front() can be read.
    for (const auto ofType : runsOf(listed, &Variation::vType)) {
        table.beginGroup(described(papers.db, BVTVTYP, ofType.front().vType));
        for (const Variation& row : ofType) {
            print::Table::Cells cells{numberOf(row),  row.descrip,    row.initiated, statusText(row),
                                      row.approvedBy, row.approvedDt, row.suppCost,  row.reptCost};
            // A cancelled variation is listed in its group but left out of the sums.
            isCancelled(row) ? table.uncountedRow(std::move(cells)) : table.row(std::move(cells));
        }
        table.endGroup("Total of this type");
    }

    Stationery stationery = papers.stationery("Variation Log");
    stationery.orientation = Orientation::landscape;
    return report(
        stationery,
        {beside({facts({{"Subcontractor", papers.supplier.desc}, {"Job", papers.job}}),
                 facts({{"Description", papers.contract.descrip}, {"Let Value", pounds(papers.contract.letValue)}})}),
         table, logTotals(variationLogTotals(papers.db, papers.contract))});
}

Document finalAccountAgreement(const Papers& papers, const Variation& settlement)
{
    const Settlement account = settlementOf(papers.contract, settlement);
    print::Table sums({{"Final account"}, {"Amount", 36, Holds::figures}}, {.points = 9});
    // Reads downwards as one sum: the let value, the variations and the adjustment lead to the
    // final value, and the retention then comes off to give the net shown below the table.
    sums.row({"Let Value", account.letValue});
    sums.row({"Approved Variations", account.approvedVariations});
    sums.totalRow({"Approved Total", account.approvedTotal()});
    sums.row({"Account Adjustment", account.adjustment});
    sums.totalRow({"Final Value", account.finalValue()});
    sums.row({"Less Retention", account.retention});

    // The wording names the final value, before retention, whereas the key figure of the document
    // is the net after it.
    const QString agreement = QString("The subcontractor agrees the final value of %1 in full and final settlement of "
                                      "this order and all its variations. Payments already made count towards it.")
                                  .arg(pounds(account.finalValue()));
    // An account that needs no adjustment is approved by the program, which is nobody's signature.
    const Signature ours = settlement.approvedBy == "*SYSTEM*"
                               ? Signature{"For the contractor"}
                               : papers.approval("For the contractor", settlement.approvedBy, settlement.approvedDt);
    // The agreement and the signatures are kept in one block, so that nobody signs on a page
    // without the wording.
    return letter(papers.stationery("Final Account Agreement", stampOf(settlement)),
                  {
                      papers.parties("Subcontractor",
                                     {{"Order Date", papers.contract.date}, {"Retention Due", papers.contract.retDue}}),
                      section("The works", {paragraph(papers.contract.descrip.str())}),
                      sums,
                      keyFigure("Net Final Account", pounds(account.net())),
                      together(stack({paragraph(agreement), signatures({ours, {"For the subcontractor"}})})),
                  });
}

} // namespace borvantis::contracts
