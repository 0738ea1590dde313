/*
 * Lays out the papers that go with an order: the order itself in a simple or a full form, the
 * design statement, the conditions, the appendix and the tax form. Each function reads a Papers
 * and returns a document, and none of them stores anything. The two forms of order are built from
 * the same small blocks, so a change to one of those blocks shows in both. Blank forms come from
 * the same functions, with lines to write on in place of the contract's values.
 */
#include "contracts/layouts/order_documents.h"

#include "contracts/rules/appendix.h"
#include "tables/database.h"

namespace borvantis::contracts {
namespace {

using namespace print;

const char* yesOrNo(bool yes)
{
    return yes ? "Yes" : "No";
}

// An order is headed with its type's description. A type that has been deleted is blank in Papers,
// so the usual title stands in for it.
QString titleOf(const Papers& papers, const QString& usual)
{
    return papers.type.descrip.isBlank() ? usual : papers.type.descrip.trimmed();
}

Block orderParties(const Papers& papers, const QString& caption)
{
    return papers.parties(
        caption, {{"Order Date", papers.contract.date}, {"Raised By", papers.nameOf(papers.contract.raisedBy)}});
}

Block siteAndDates(const Papers& papers)
{
    const Contract& contract = papers.contract;
    return section("Site and programme",
                   {papers.details({{"Site", papers.site},
                                    {"Site Contact", lines({contract.contact.str(), contract.contactNo.str()}, ", ")},
                                    {"Commence Works", contract.startDt},
                                    {"Complete Works", contract.endDt}})});
}

Block terms(const Papers& papers, std::vector<Fact> more = {})
{
    const Contract& contract = papers.contract;
    // 5 percent and 12 months read as "5.00% for 12 months"; arg() leaves the second % alone
    // because no number follows it. At zero percent the fact says "None" and the period is not
    // shown.
    const QString retention =
        QString("%1% for %2 months").arg(contract.retPercent.toText(2), contract.retPeriod.toText(0));
    more.insert(more.begin(),
                {{"Retention", contract.retPercent.isZero() ? "None" : retention}, {"Retention Due", contract.retDue}});
    if (contract.citbLevy)
        more.push_back({"CITB Levy", "1.5% is deducted from payments"});
    return section("Terms", {papers.details(std::move(more))});
}

Block works(const Papers& papers, int blankLines)
{
    return section("Workscope",
                   {paragraph(papers.contract.descrip.str(), style::strong), paragraph(papers.contract.workscope.str()),
                    when(papers.isBlank(), writingLines(blankLines))});
}

Block value(const Papers& papers, const QString& label)
{
    // A blank form would otherwise print the empty contract's value as if it had been agreed.
    return keyFigure(label, papers.isBlank() ? "£ ______________" : pounds(papers.contract.letValue));
}

Block approvals(const Papers& papers, std::vector<Signature> others = {})
{
    const Contract& contract = papers.contract;
    // Anything but exactly 1 gives two boxes, so a type with 0 approvals still shows a 1st and a
    // 2nd.
    const bool needsTwo = papers.type.approvals != 1;
    std::vector boxes{
        papers.approval(needsTwo ? "1st Approval" : "Approval", contract.approvedBy, contract.approvedDt)};
    if (needsTwo)
        boxes.push_back(papers.approval("2nd Approval", contract.approv2dBy, contract.approv2dDt));
    boxes.insert(boxes.end(), others.begin(), others.end());
    return signatures(std::move(boxes));
}

Block unapprovedNotice(const Papers& papers)
{
    // Follows the stamp, which is empty on a blank form, so a form to fill in carries no warning.
    return when(!papers.approvalStamp().isEmpty(),
                notice("This order has not been approved. It is not an instruction to start work."));
}

QString particularsOf(const AppendixRow& row)
{
    return appendixAnswer<AppendixRow>(row, isOption);
}

} // namespace

Document contractOrOrder(const Papers& papers, int copyNo)
{
    return papers.type.simpleLyt ? purchaseOrder(papers, copyNo) : subcontract(papers, copyNo);
}

Document purchaseOrder(const Papers& papers, int copyNo)
{
    return letter(papers.stationery(titleOf(papers, "Purchase Order"), papers.approvalStamp(), copyNo),
                  {
                      unapprovedNotice(papers),
                      orderParties(papers, "Supplier"),
                      beside({siteAndDates(papers), terms(papers)}),
                      works(papers, 7),
                      value(papers, "Order value"),
                      approvals(papers),
                  });
}

// Unlike a purchase order, it states three more terms and has a box for the subcontractor to sign.
// On a blank form the "No" that yesOrNo() gives for an unset flag does not show, because terms()
// passes it to details(), which clears the values.
Document subcontract(const Papers& papers, int copyNo)
{
    const Contract& contract = papers.contract;
    return letter(
        papers.stationery(titleOf(papers, "Sub-Contract Order"), papers.approvalStamp(), copyNo),
        {
            unapprovedNotice(papers),
            orderParties(papers, "Subcontractor"),
            beside({siteAndDates(papers), terms(papers, {{"Design Responsibility", yesOrNo(contract.designResp)},
                                                         {"Labour Only", yesOrNo(contract.labour)},
                                                         {"Under Our Supervision", yesOrNo(contract.supervisn)}})}),
            works(papers, 6),
            value(papers, "Sub-contract sum"),
            approvals(papers, {{"For the subcontractor"}}),
        });
}

Document designResp(const Papers& papers)
{
    const char* statement =
        papers.contract.designResp
            ? "The subcontractor is responsible for the design of the works described below, and for co-ordinating it "
              "with the rest of the job. Our comment on a drawing or a calculation does not lessen that responsibility."
            : "This order does not place design responsibility on the subcontractor.";
    // The insurance facts go straight to facts(), not through papers.details(), so known values
    // are printed for the subcontractor to correct and only the missing ones get a line.
    return letter(papers.stationery("Design Responsibility", papers.approvalStamp()),
                  {
                      orderParties(papers, "Subcontractor"),
                      paragraph(statement),
                      works(papers, 6),
                      section("Professional indemnity insurance: please complete or correct",
                              {facts({{"Cover", papers.supplier.piDetails},
                                      {"Limit", papers.supplier.piValue},
                                      {"Expiry", papers.supplier.piExp}},
                                     Blanks::ruled)}),
                      signatures({{"Accepted for the subcontractor"}}),
                  });
}

Document contractConditions(const Papers& papers)
{
    print::Table clauses({{"No.", 14}, {"Condition"}}, {.whenEmpty = "No conditions have been entered"});
    // The whole table is printed: nothing in the contract selects or changes the conditions.
    for (const ContractCondition& clause : papers.db[BVTCOND]) {
        if (clause.altDesc.isBlank()) {
            clauses.row({clause.itemNo, clause.comments.trimmed()});
        } else {
            // A heading takes the row in bold, with the wording under it; without a heading, the
            // wording itself is the row.
            clauses.row({Cell(clause.itemNo).bold(), Cell(clause.altDesc).bold()});
            clauses.under(paragraph(clause.comments.trimmed(), {.points = 8.5}), 1);
        }
    }
    return letter(papers.stationery("Sub-Contract Terms & Conditions"), {clauses});
}

Document appendix(const Papers& papers, int copyNo)
{
    print::Table items({{"Item", 14}, {"Condition"}, {"Particulars"}}, {.whenEmpty = "The appendix has no items"});
    bool underHeading = false;
    // Rows are found by type and contract code. Blank papers have a type but no code, which leads
    // to the rows kept for the type alone.
    for (const AppendixRow& row :
         papers.db[BVTAPPX].by(tags::BVTAPPX1).under(papers.contract.cType, papers.contract.code)) {
        if (!row.itemDesc.isBlank()) {
            // A flagged item prints its particulars even on a blank form; the others leave the
            // cell empty and get a line to write on.
            const bool toWriteIn = papers.isBlank() && !row.flag;
            items.row({row.itemNo, row.itemDesc.trimmed(), toWriteIn ? "" : particularsOf(row)});
            items.under(when(toWriteIn, writingLines(1)), 2);
            continue;
        }
        // A row without an item description is a heading. exchange() returns false at the first
        // one, when there is no group to end, and true from then on: with headings A and B, A only
        // begins, and B ends A before it begins.
        if (std::exchange(underHeading, true))
            items.endGroup();
        items.beginGroup(row.altDesc.trimmed());
    }
    return letter(papers.stationery("Appendix 1", papers.approvalStamp(), copyNo),
                  {papers.parties("Subcontractor"), items});
}

Document cisVerification(const Papers& papers)
{
    const Supplier& supplier = papers.supplier;
    // Names listed without a value come out as a line to fill in; the rest do so only where the
    // supplier's field is blank.
    return letter(
        papers.stationery("C.I.S. Verification Form"),
        {
            papers.parties("Subcontractor"),
            paragraph("We have to verify you under the Construction Industry Scheme before we can pay you. Please "
                      "complete this form, correct anything that is wrong, and return it signed."),
            section("Kind of business", {tickBoxes({"Sole trader", "Partnership", "Limited company"}, 3)}),
            section("Your details", {facts({{"Name registered for tax"},
                                            {"Trading name", supplier.desc},
                                            {"Unique Taxpayer Reference (U.T.R.)", supplier.taxExmpt},
                                            {"National Insurance No. (sole trader)"},
                                            {"Company Registration No."},
                                            {"Nominated partner and their U.T.R."},
                                            {"VAT Reg No.", supplier.vatNo},
                                            {"Contact", supplier.contact},
                                            {"Telephone", supplier.tfNo}},
                                           Blanks::ruled, 56)}),
            signatures({{"For the subcontractor"}, {"Verified by (office use)"}}),
        });
}

} // namespace borvantis::contracts
