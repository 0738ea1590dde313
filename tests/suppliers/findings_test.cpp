/*
 * Checks what is said about a supplier before an order is placed, and which findings stop the
 * order instead of only warning. Most tests start from a compliant supplier, spoil one or more
 * fields and look at the three results: the text, the blocking flag and the set of flagged fields.
 * The question whether the supplier already has a contract on the job is answered from the
 * database by a separate rule, whose answer is passed in.
 */
#include "suppliers/rules/supplier_findings.h"
#include "support/suppliers/suppliers.h"
#include "support/tables/test_database.h"
#include "tables/contracts.h"

#include <gmock/gmock.h>

namespace borvantis::suppliers {
namespace {

const Date today(2026, 6, 15);

// Fills in what most cases leave alone: nothing already let, no card and no end of the job.
Findings findingsOf(const Supplier& supplier, Date jobEnd = {}, Card card = Card::none)
{
    return findingsFor(supplier, false, {.jobEnd = jobEnd}, card, today, DateOrder::dayFirst);
}

bool says(const Findings& findings, const QString& text)
{
    return findings.text.contains(text);
}

// The warning needs fewer than ten days to run: at today + 10 there is none, at today + 9 there
// is. A date long past gets the same warning and does not block; only a missing date does. Against
// the end of the job, expiry on the same day is enough, and one day earlier warns.
TEST(SupplierFindings, PublicLiabilityWithinTenDaysWarnsAndMissingDetailsBlock)
{
    struct Case {
        Date expiry;
        Date jobEnd;
        QString finding;
        bool blocks;
    };
    const QString soon = "Problem - Public Liability Insurance Expires within the new 10 Days.";
    const std::vector<Case> cases = {
        {today.plusDays(10), {}, "", false},
        {today.plusDays(9), {}, soon, false},
        {today, {}, soon, false},
        {Date(2020, 1, 1), {}, soon, false},
        {Date(2026, 12, 17), Date(2026, 12, 18),
         "Problem - Public Liability Insurance Expires before the Job Ends [18/12/2026].", false},
        {Date(2026, 12, 18), Date(2026, 12, 18), "", false},
        {{}, {}, "Orders cannot be placed with suppliers without Public Liability Insurance Details", true},
    };
    for (const Case& test : cases) {
        Supplier supplier = test::compliantSupplier("ACME");
        supplier.insurExp = test.expiry;
        const Findings findings = findingsOf(supplier, test.jobEnd);
        EXPECT_EQ(findings.blocks, test.blocks) << test.expiry.toText(DateOrder::dayFirst).toStdString();
        EXPECT_EQ(says(findings, "Public Liability"), !test.finding.isEmpty()) << findings.text.toStdString();
        // The guard is needed because a text always contains the empty string. For cases without a
        // finding, the line above checks that the insurance is not mentioned at all.
        if (!test.finding.isEmpty()) {
            EXPECT_TRUE(says(findings, test.finding)) << findings.text.toStdString();
        }
    }
}

TEST(SupplierFindings, OnlyApprovalPublicLiabilityAndARedCardBlock)
{
    Supplier supplier = test::compliantSupplier("ACME");
    EXPECT_FALSE(findingsOf(supplier).blocks);
    // Compared whole, so a compliant supplier must produce this line and nothing else.
    EXPECT_EQ(findingsOf(supplier).text, "Supplier Approved by ANN on 05/01/2026\r\n");
    EXPECT_TRUE(findingsOf(supplier, {}, Card::red).blocks);
    EXPECT_FALSE(findingsOf(supplier, {}, Card::yellow).blocks);

    supplier.iso9001 = "N";
    supplier.emplExp = {};
    // Three days left on the tax exemption gives a message of its own, not the ten-day wording, as
    // the checks below confirm.
    supplier.taxExp = today.plusDays(3);
    supplier.wmRegNo = {};
    const Findings warnings = findingsOf(supplier);
    EXPECT_FALSE(warnings.blocks);
    EXPECT_TRUE(says(warnings, "Supplier may not have ISO 9001"));
    EXPECT_TRUE(says(warnings, "No Employers Insurance Expiry Date"));
    EXPECT_FALSE(says(warnings, "within the next 10 Days"));
    EXPECT_TRUE(says(warnings, "Potential problem with Tax Exemption Expiry Date"));
    // The set is compared exactly, so a field flagged in excess fails as well as one missed.
    EXPECT_EQ(warnings.flagged, (std::set{Flagged::iso9001, Flagged::wmRegNo, Flagged::emplExp, Flagged::taxExp}));

    supplier.taxSeenBy = {};
    EXPECT_TRUE(findingsOf(supplier).blocks);
    const Findings nobody = findingsOf(Supplier{});
    EXPECT_TRUE(nobody.blocks);
    EXPECT_TRUE(says(nobody, "Supplier Not Approved at this time"));
}

// Contract 1 is ACME's only one on job 1001. With 1 itself in hand nothing else is let there, so
// the answer is no; with 3 in hand, contract 1 counts. Without a job number, or for a supplier
// with no contracts, the answer is no.
TEST(SupplierFindings, TheContractInHandDoesNotCountAsAlreadyLet)
{
    test::TestDatabase db;
    test::add(db, BVTCONT, {.code = test::number(1), .projectNo = test::number(1001), .supplier = "ACME"});
    test::add(db, BVTCONT, {.code = test::number(2), .projectNo = test::number(1002), .supplier = "ACME"});
    EXPECT_FALSE(alreadyLetOnJob(db, "ACME", {.projectNo = test::number(1001), .contractCode = test::number(1)}));
    EXPECT_TRUE(alreadyLetOnJob(db, "ACME", {.projectNo = test::number(1001), .contractCode = test::number(3)}));
    EXPECT_FALSE(alreadyLetOnJob(db, "ACME", {.contractCode = test::number(3)}));
    EXPECT_FALSE(alreadyLetOnJob(db, "BOLT", {.projectNo = test::number(1001)}));
    // The notice comes before the other findings and shows the supplier and job number at their
    // full width of ten characters, padding included.
    const Findings findings = findingsFor(test::compliantSupplier("ACME"), true, {.projectNo = test::number(1001)},
                                          Card::none, today, DateOrder::dayFirst);
    EXPECT_TRUE(findings.text.startsWith("One or more contracts/orders have ALREADY been let to ACME      \r\n"
                                         "on this Project/Job No. [      1001]"));
    EXPECT_TRUE(findings.alreadyLet);
}

} // namespace
} // namespace borvantis::suppliers
