/*
 * Checks how papersOf judges a supplier's insurance and tax papers against a fixed day and a
 * window in days. The first test puts one expiry date on the three papers and moves it across the
 * edges of both windows. The second takes away the details and the approval while the dates stay,
 * to show that the two are judged separately.
 */
#include "suppliers/rules/papers.h"
#include "support/suppliers/suppliers.h"

#include <gmock/gmock.h>

namespace borvantis::suppliers {
namespace {

// Fixed so that the offsets below are exact: with a window of 7 the first date still in order is
// 22 June 2026, with 10 it is 25 June.
const Date today(2026, 6, 15);

TEST(SupplierPapers, AnExpiryRunsOutBeforeTheEndOfEitherWindow)
{
    struct Case {
        Date expires;
        Expiry atContract; ///< the seven days of a changed contract
        Expiry atCheck;    ///< the ten days of the supplier details check
    };
    // An empty date gives none, which counts neither as in date nor as running out.
    const std::vector<Case> cases = {
        {{}, Expiry::none, Expiry::none},
        {Date(2020, 1, 1), Expiry::runsOut, Expiry::runsOut},
        {today, Expiry::runsOut, Expiry::runsOut},
        {today.plusDays(6), Expiry::runsOut, Expiry::runsOut},
        {today.plusDays(7), Expiry::inDate, Expiry::runsOut}, // the last day of the window counts
        {today.plusDays(9), Expiry::inDate, Expiry::runsOut},
        {today.plusDays(10), Expiry::inDate, Expiry::inDate},
    };
    for (const Case& test : cases) {
        Supplier supplier = test::compliantSupplier("ACME");
        // One date goes on the three papers, so a row of the table holds them to the same rule.
        supplier.insurExp = supplier.emplExp = supplier.taxExp = test.expires;
        for (const auto& [window, expected] :
             {std::pair{contractWindow, test.atContract}, {detailsCheckWindow, test.atCheck}}) {
            const Papers papers = papersOf(supplier, today, window);
            const std::string at =
                test.expires.toText(DateOrder::dayFirst).toStdString() + " within " + std::to_string(window);
            EXPECT_EQ(papers.publicLiability.expiry, expected) << at;
            EXPECT_EQ(papers.employersLiability.expiry, expected) << at;
            EXPECT_EQ(papers.tax.expiry, expected) << at;
        }
    }
    // The table above is worked out for 7 and 10 days, so a changed constant is reported here by
    // name.
    EXPECT_EQ(contractWindow, 7);
    EXPECT_EQ(detailsCheckWindow, 10);
}

TEST(SupplierPapers, DetailsAndApprovalAreSeenApartFromTheirDates)
{
    Supplier supplier = test::compliantSupplier("ACME");
    Papers papers = papersOf(supplier, today, contractWindow);
    EXPECT_TRUE(papers.publicLiability.given && papers.employersLiability.given && papers.approved);
    EXPECT_EQ(papers.publicLiability.expires, supplier.insurExp);

    supplier.insurance = supplier.emplIns = {};
    supplier.taxSeenBy = {};
    papers = papersOf(supplier, today, contractWindow);
    EXPECT_FALSE(papers.publicLiability.given || papers.employersLiability.given || papers.approved);
    EXPECT_EQ(papers.publicLiability.expiry, Expiry::inDate); // a date without details is still a date
}

} // namespace
} // namespace borvantis::suppliers
