/*
 * Checks which contracts the retention report takes and what it prints. The fixture stores
 * contracts in a test database, retentionsHeld picks from them by job, supplier and due date, and
 * retention lays the picked list out as a document that is read back as text. Today is passed in
 * as 15 June 2026, so the results do not hang on the real clock.
 */
#include "reports/layouts/retentions.h"
#include "reports/rules/retentions.h"
#include "support/print/printed.h"
#include "support/suppliers/suppliers.h"
#include "support/tables/test_database.h"

#include <gmock/gmock.h>

namespace borvantis::reports {
namespace {

using test::number;

class Retentions : public testing::Test {
protected:
    Retentions()
    {
        struct Held {
            int code;
            int job;
            const char* supplier;
            Date due;
            Decimal held;
        };
        // Job 1234 and supplier ACMEX begin like 123 and ACME, so matching on the start of a text
        // would take too many. Contract 4 holds 0.00 and contract 5 holds -20.00, and neither may
        // be listed.
        for (const Held& c : std::vector<Held>{
                 {1, 123, "ACME", Date(2026, 6, 30), 500.00_d},
                 {2, 123, "BOLT", Date(2026, 7, 1), 250.00_d},
                 {3, 1234, "ACME", {}, 100.00_d},
                 {4, 123, "ACME", Date(2026, 1, 1), 0.00_d},
                 {5, 77, "ACME", {}, -20.00_d},
                 {6, 77, "ACMEX", Date(2026, 6, 1), 75.00_d},
             }) {
            test::add(db, BVTCONT,
                      {.code = number(c.code),
                       .projectNo = number(c.job),
                       .supplier = c.supplier,
                       .retValue = c.held,
                       .retDue = c.due});
        }
    }

    // The order of the codes is that of retentionsHeld, so a wrong order fails a case just as a
    // wrong choice does.
    QList<int> held(const Filters& filters)
    {
        Unstopped tally;
        QList<int> codes;
        for (const Contract& contract : retentionsHeld(db, filters, Date(2026, 6, 15), tally))
            codes << contract.code.trimmed().toInt();
        return codes;
    }

    test::TestDatabase db;
};

TEST_F(Retentions, TakeTheContractsHoldingRetentionOfTheJobAndSupplierDueByTheDate)
{
    struct Case {
        const char* what;
        Filters filters;
        QList<int> codes;
    };
    // Contract 1 falls due on 30 June: a limit of 30 June keeps it and one of 29 June drops it,
    // while undated contract 3 passes both.
    for (const Case& c : std::vector<Case>{
             {"nothing chosen: all that hold retention, in code order", {}, {1, 2, 3, 6}},
             {"a job matches whole", {.projectNo = number(123)}, {1, 2}},
             {"a supplier matches whole", {.party = "ACME"}, {1, 3}},
             {"due on the day chosen, or with no due date", {.to = Date(2026, 6, 30)}, {1, 3, 6}},
             {"due before a day", {.to = Date(2026, 6, 29)}, {3, 6}},
             {"all three", {.projectNo = number(123), .party = "BOLT", .to = Date(2026, 7, 1)}, {2}},
             {"no such job", {.projectNo = number(9)}, {}},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(held(c.filters), c.codes);
    }
}

TEST_F(Retentions, StopWhereTheUserStopsThem)
{
    // Says yes twice and no at the third call. A count of 3 with two contracts taken shows that
    // the tally is asked before a contract is kept, and not again after a no.
    class StopsAfterTwo final : public Tally {
    public:
        bool next() override { return ++counted <= 2; }
        int counted = 0;
    } tally;
    const auto taken = retentionsHeld(db, {}, Date(2026, 6, 15), tally);
    ASSERT_EQ(taken.size(), 2U);
    EXPECT_EQ(taken.back().code, number(2));
    EXPECT_EQ(tally.counted, 3);
}

TEST_F(Retentions, PrintEachContractsTermsAndTotalWhatIsHeld)
{
    test::add(db, BVTSUPP, test::compliantSupplier("ACME", "ACME GROUNDWORKS"));
    const Filters filters{.to = Date(2026, 6, 30)};
    Unstopped tally;
    const print::Letterhead from{.name = "Borvantis Construction", .printedOn = Date(2026, 6, 15)};
    const std::string text =
        test::textOf(retention(from, db, filters, retentionsHeld(db, filters, from.printedOn, tally)));
    using testing::HasSubstr;
    EXPECT_THAT(text,
                HasSubstr("All jobs · All suppliers · Due on or before 30/06/2026, and contracts with no due date"));
    EXPECT_THAT(text, HasSubstr("GROUNDWORKS"));
    EXPECT_THAT(text, HasSubstr("Not set")) << "contract 3 has no due date";
    EXPECT_THAT(text, HasSubstr("Total (3 contracts)"));
    EXPECT_THAT(text, HasSubstr("675.00")) << "500 + 100 + 75 held";

    // An empty list still prints, and its heading comes from the filters, since there is no
    // contract to take job 9 from.
    const std::string none = test::textOf(retention(from, db, {.projectNo = number(9)}, {}));
    EXPECT_THAT(none, HasSubstr("No retention held for this selection"));
    EXPECT_THAT(none, HasSubstr("Job 9 · All suppliers · Any due date"));
}

} // namespace
} // namespace borvantis::reports
