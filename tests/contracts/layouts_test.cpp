/*
 * Renders the printed documents of one contract to text and checks the wording, amounts and
 * approval marks they must carry or leave out. The fixture stores the lookup rows in a test
 * database and keeps one contract and one payment as plain members. Papers bundles the database,
 * contract and date for the layout functions, and textOf or pagesOf turns the finished document
 * into text to search. Tests alter the contract or payment first and ask for the papers
 * afterwards, so the order of those steps decides what is printed.
 */
#include "contracts/layouts/order_documents.h"
#include "contracts/layouts/payment_documents.h"
#include "contracts/layouts/variation_documents.h"
#include "support/print/printed.h"
#include "support/tables/test_database.h"
#include "support/values/printing.h"
#include "tables/project.h"
#include "tables/users.h"

namespace borvantis::contracts {
namespace {

using test::add;
using test::textOf;
using testing::HasSubstr;
using testing::Not;

// Uses EXPECT rather than ASSERT, so one run reports each missing piece instead of stopping at the
// first.
void expectTexts(const std::string& text, std::initializer_list<const char*> wanted)
{
    for (const char* piece : wanted)
        EXPECT_THAT(text, HasSubstr(piece));
}

// The members are initialised before the constructor body runs, so db is ready when the lookup
// rows go in. The contract is not stored as a row; the layouts receive it through papers().
struct Layouts : testing::Test {
    Layouts()
    {
        add(db, BVTPJ, {.projTitle = "Westgate Construction Ltd", .address = "4 Canal Wharf\nBristol BS1 4XX"});
        add(db, BVTCTYP, {.code = "SC", .descrip = "Sub-Contract Order", .approvals = 2});
        add(db, BVTSUPP, {.code = "DIG", .desc = "DIGWELL LTD", .invAddress = "Unit 2, Pit Lane\nKeynsham\nBS31 1AA"});
        add(db, BVTUSER, {.nameRef = "ANN", .forename = "Ann", .surname = "Lee"});
        add(db, BVTVTYP, {.code = "AV", .descrip = "Agreed Variation", .prefix = "A", .agreed = true});
        add(db, BVTVTYP, {.code = "FA", .descrip = "Final Account", .prefix = "F", .flag = true});
        add(db, BVTVTYP, {.code = "SI", .descrip = "Site Instruction", .prefix = "S"});
    }

    // Built anew at each call, so a test that has just changed the contract gets papers with the
    // change.
    Papers papers() const { return {db, contract, today}; }

    // The supplier's cost is set to three times the reported cost, so the two columns of a log
    // cannot be confused: a cost of 2,000 prints as 6,000.00 beside 2,000.00. An empty approver
    // leaves the variation unapproved.
    Variation addVariation(const char* type, int number, Decimal cost, const char* approver, const char* status = "INI")
    {
        return add(db, BVTVARI,
                   {.contract = contract.code,
                    .prefix = type,
                    .identNo = Text<10>::zeroPadded(QString::number(number)),
                    .vType = type,
                    .vStatus = status,
                    .descrip = "EXTRA DRAIN RUN",
                    .originator = "ANN",
                    .initiated = today,
                    .origCost = 625,
                    .reptCost = cost,
                    .suppCost = cost * 3,
                    .approvedBy = approver});
    }

    // Declared ahead of contract and payment because their initialisers read it; payment in turn
    // reads contract.code, so the order of these members must stay.
    const Date today{2026, 6, 15};
    test::TestDatabase db;
    // The budget of 13,579 occurs nowhere else in the data, so finding it in a printed order can
    // only mean that the sell cost was shown.
    Contract contract{.code = test::number(57),
                      .contractNo = "1001/SC/57/ 12",
                      .projectNo = test::number(1001),
                      .raisedBy = "ANN",
                      .date = today,
                      .cType = "SC",
                      .supplier = "DIG",
                      .budget = 13'579,
                      .letValue = 10'000,
                      .appValue = 2'000,
                      .retPercent = 5,
                      .retPeriod = 12,
                      .retDue = {2027, 9, 30},
                      .descrip = "Groundworks and drainage",
                      .workscope = "Excavate to reduced levels.\nLay drains.",
                      .approvedBy = "ANN",
                      .approvedDt = today,
                      .approv2dBy = "BEN",
                      .approv2dDt = today,
                      .designResp = true,
                      .startDt = {2026, 7, 1},
                      .endDt = {2026, 9, 30},
                      .contact = "Sam Hill"};
    // The amounts agree with one another. This time 4,000 less 100 discount gives 3,900, and less
    // 195 retention and 80 set-off gives 3,625. Retention is 5% of the discounted value: 5% of
    // 5,850 is 292.50. Change one figure and the expected sub-total and net lines must change too.
    Payment payment{.contract = contract.code,
                    .identNo = "0000000002",
                    .invoiceNo = "INV-88",
                    .raisedDt = today,
                    .raisedBy = "ANN",
                    .pStatus = "INI",
                    .paymentDt = {2026, 7, 15},
                    .approvedBy = "ANN",
                    .approvedDt = today,
                    .approv2dBy = "BEN",
                    .approv2dDt = today,
                    .grossVal = 6'000,
                    .notesVal = "50% as notice of 3 June",
                    .prevVal = 2'000,
                    .thisVal = 4'000,
                    .notesDis = "2.5%",
                    .grossDis = 150,
                    .prevDis = 50,
                    .thisDis = 100,
                    .notesRet = "5%",
                    .grossRet = 292.50_d,
                    .prevRet = 97.50_d,
                    .thisRet = 195,
                    .notesSet = "Damaged kerb",
                    .grossSet = 80,
                    .thisSet = 80,
                    .totalVal = 3'625};
};

TEST_F(Layouts, TheCertificateAndTheLogShowTheSameValuation)
{
    // The net line is worked out by column: 5,850 - 292.50 - 80 = 5,477.50 gross, 1,950 - 97.50 =
    // 1,852.50 before, and the difference is the 3,625.00 to pay.
    expectTexts(textOf(paymentCertificate(papers(), payment, 1, false), "PaymentCertificate"),
                {"Payment Certificate No. 2", "DIGWELL LTD", "Gross Value 6,000.00 2,000.00 4,000.00\n50% as notice",
                 "Sub-Total 5,850.00 1,950.00 3,900.00", "Deduct Retention 292.50 97.50 195.00",
                 "Net Valuation 5,477.50 1,852.50 3,625.00", "£3,625.00", "Ann Lee", "BEN"});

    // Both rows carry the same amounts and differ in number and status, so a total of 4,000.00
    // instead of 8,000.00 shows that just one of them was counted.
    add(db, BVTPAYA, payment);
    payment.identNo = "0000000003";
    payment.pStatus = "CAN";
    add(db, BVTPAYA, payment);
    expectTexts(textOf(paymentCertificateLog(papers()), "PaymentCertificateLog"),
                {"Cancelled 6,000.00", "cancelled payments 4,000.00 100.00 195.00 80.00 3,625.00"});
}

TEST_F(Layouts, OnlyTheFirstFormalCopyOfAnApprovedCertificateIsUnmarked)
{
    // Captures the payment by reference, so the changes made to it further down affect the later
    // calls.
    const auto mark = [&](int copyNo, bool duplicate) {
        return paymentCertificate(papers(), payment, copyNo, duplicate).pages.front().watermark;
    };
    EXPECT_EQ(mark(1, false), "");
    EXPECT_EQ(mark(2, false), "COPY");
    EXPECT_EQ(mark(0, true), "DUPLICATE");
    // Once the certificate has been printed formally, even copy 1 is marked as a copy.
    payment.printed = true;
    EXPECT_EQ(mark(1, false), "COPY");
    // With one of the two signatures gone, the approval warning is joined to the duplicate mark
    // instead of replacing it.
    payment.approv2dBy = "";
    EXPECT_EQ(mark(0, true), "NOT APPROVED - DUPLICATE");
}

TEST_F(Layouts, AnOrderLooksApprovedOnlyWithAllItsSignaturesAndNeverShowsTheSellCost)
{
    const std::string approved = textOf(contractOrOrder(papers(), 2), "Subcontract");
    expectTexts(approved,
                {"Westgate Construction", "Surveyor Copy", "5.00% for 12 months", "£10,000.00", "Lay drains"});
    // Both spellings are searched for, since the unapproved papers carry the capitals as well as
    // the ordinary wording.
    EXPECT_THAT(approved, Not(testing::ContainsRegex("NOT APPROVED|Not approved|13,579")));

    // Type SC asks for two approvals, so the signature that remains is not enough.
    contract.approv2dBy = "";
    expectTexts(textOf(purchaseOrder(papers(), 0), "PurchaseOrder"), {"NOT APPROVED", "Not approved"});
    expectTexts(textOf(designResp(papers()), "DesignResp"), {"NOT APPROVED", "is responsible for the design"});
    expectTexts(textOf(cisVerification(papers()), "CisVerification"), {"Trading name DIGWELL LTD"});

    const auto blank = test::pagesOf(contractOrOrder(Papers::blank(db, "SC", today), 0), "SubcontractBlank");
    // Asserted, because the next line reads the first page and would go out of range on an empty
    // list.
    ASSERT_EQ(blank.size(), 1);
    EXPECT_THAT(blank[0], Not(testing::ContainsRegex("NOT APPROVED|Not approved|0\\.00")));
}

TEST_F(Layouts, TheAppendixHasTheContractsOwnRowsAndABlankOneThoseOfItsType)
{
    // The row without a contract is the default for type SC. The next has the same item number but
    // belongs to contract 57, so the two sets can be told apart in the output.
    add(db, BVTAPPX, {.cType = "SC", .itemNo = "1", .itemDesc = "Default item"});
    add(db, BVTAPPX, {.cType = "SC", .contract = contract.code, .itemNo = "1", .altDesc = "Facilities"});
    add(db, BVTAPPX,
        {.cType = "SC", .contract = contract.code, .itemNo = "1.1", .itemDesc = "Skips", .aType = "O", .option = 3});
    add(db, BVTCOND, {.itemNo = "1", .altDesc = "Payment", .comments = "Monthly, on our certificate."});

    expectTexts(textOf(appendix(papers(), 1), "Appendix"),
                {"Supplier Copy", "Particulars\nFacilities\n1.1 Skips Both"});
    // A blank has no contract of its own, so the default row appears and the rows of contract 57
    // stay out.
    EXPECT_THAT(textOf(appendix(Papers::blank(db, "SC", today), 0), "AppendixBlank"),
                testing::AllOf(HasSubstr("Default item"), Not(HasSubstr("Skips"))));
    expectTexts(textOf(contractConditions(papers()), "ContractConditions"),
                {"1 Payment\nMonthly, on our certificate."});
}

TEST_F(Layouts, TheVariationLogListsCancelledVariationsButDoesNotCountThem)
{
    // The types and approvers put one variation in each of the four counted groups: 2,000 + 300 +
    // 40 + 5 = 2,345, and three times that is 7,035. The cancelled 7,000 is listed but not in the
    // total.
    const Variation first = addVariation("AV", 1, 2'000, "ANN");
    addVariation("AV", 2, 40, "");
    addVariation("AV", 3, 7'000, "ANN", "CAN");
    addVariation("SI", 1, 300, "ANN");
    addVariation("SI", 2, 5, "");
    addVariation("FA", 1, 0, "*SYSTEM*");

    const std::string log = textOf(variationLog(papers()), "VariationLog");
    expectTexts(log, {"Cancelled ANN 21,000.00 7,000.00", "Approved, agreed 6,000.00 2,000.00",
                      "Approved, pending agreement 900.00 300.00", "Not approved, agreed 120.00 40.00",
                      "Not approved, pending agreement 15.00 5.00", "cancelled variations 7,035.00 2,345.00"});
    // The FA row added above must not turn up in this log.
    EXPECT_THAT(log, Not(HasSubstr("Final Account")));
    // The note shows the reported cost of 2,000 and must not reveal the supplier's 6,000.
    EXPECT_THAT(textOf(variationNote(papers(), first), "Variation"),
                testing::AllOf(HasSubstr("Agreed Variation A1"), HasSubstr("£2,000.00"), Not(HasSubstr("6,000.00"))));
}

TEST_F(Layouts, AnApprovedAdjustmentCountsOnceInTheFinalAccount)
{
    // The approved value of 2,500 already includes the adjustment of 500, so the agreement shows
    // 2,000 of other variations. The final value is 10,000 + 2,500 = 12,500; less 5% retention of
    // 625 that leaves 11,875. Counting the adjustment twice would give 13,000.
    contract.appValue = 2'500;
    expectTexts(textOf(finalAccountAgreement(papers(), addVariation("FA", 1, 500, "ANN")), "FinalAccountAgreement"),
                {"Approved Variations 2,000.00", "Final Value 12,500.00", "Less Retention 625.00", "£11,875.00"});
}

} // namespace
} // namespace borvantis::contracts
