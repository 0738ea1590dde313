/*
 * Runs the contract reports' rules straight against a small test database, without any dialog. One
 * fixture holds contracts that sit at the edges of owing money, the other contracts at the edges
 * of a date window and of their sell cost; each test passes filters and compares the contract
 * codes that come back, in order. The last test needs no data, since it checks only the periods
 * that the dialogs propose from a given today.
 */
#include "reports/rules/costs.h"
#include "reports/rules/liabilities.h"
#include "support/tables/test_database.h"
#include "tables/companions.h"
#include "tables/payments.h"
#include "tables/variations.h"

#include <gtest/gtest.h>

namespace borvantis::reports {
namespace {

using test::number;

// Keeps the rows in the order the report gave them, so one comparison checks both the selection
// and the sorting. The codes are stored padded, hence the trim before the conversion.
template <class Line>
QList<int> codesOf(const std::vector<Line>& lines)
{
    QList<int> codes;
    for (const Line& line : lines)
        codes << line.contract.code.trimmed().toInt();
    return codes;
}

// Before pending variations and at a minimum of 0, the five contracts owe 25, 0, 50, 100 and -100.
// Changing a figure here moves a contract across a limit that some case below relies on.
class Liabilities : public testing::Test {
protected:
    Liabilities()
    {
        struct Owed {
            int code, job;
            const char* supplier;
            const char* contractNo;
            Decimal let, pending, paid;
        };
        for (const Owed& c : std::vector<Owed>{
                 {1, 123, "BOLT", "123/SC/1", 1000.00_d, 0.00_d, 975.00_d},    // owes 25 exactly
                 {2, 123, "ACME", "123/SC/2", 1000.00_d, 500.00_d, 1000.00_d}, // owes only its pending 500
                 {3, 1234, "ACME", "1234/SC/3", 1000.00_d, 0.00_d, 900.00_d},  // 100, less the last discount 50
                 {4, 77, "BOLT", "77/SC/4", 100.00_d, 0.00_d, 0.00_d},         // a job the register lacks
                 {5, 9, "BOLT", "9/SC/5", 100.00_d, 0.00_d, 200.00_d},         // overpaid
             }) {
            test::add(db, BVTCONT,
                      {.code = number(c.code),
                       .contractNo = c.contractNo,
                       .projectNo = number(c.job),
                       .supplier = c.supplier,
                       .letValue = c.let,
                       .pndValue = c.pending,
                       .appPay = c.paid});
        }
        // The last application counts, though it was cancelled, and the earlier one does not.
        test::add(db, BVTPAYA, {.contract = number(3), .identNo = "0000000001", .grossDis = 10.00_d});
        test::add(db, BVTPAYA, {.contract = number(3), .identNo = "0000000002", .pStatus = "CAN", .grossDis = 50.00_d});
        // Only jobs 123 and 1234 get a register row, in years 26 and 25. Jobs 77 and 9 stay out of
        // it, so contract 4 can show what a year filter does with a job that has no year.
        test::add(companions.quennick, QRVJOBS, Job{{.code = number(123)}, {}, {}, "yes", "26"});
        test::add(companions.quennick, QRVJOBS, Job{{.code = number(1234)}, {}, {}, "yes", "25"});
    }

    std::vector<Liability> owed(Filters filters)
    {
        Unstopped tally;
        return outstandingLiabilities(db, filters, Date(2026, 6, 15), tally);
    }

    test::TestDatabase db;
    // Declared after db because it is built from db, and members are constructed in the order of
    // their declaration.
    test::Companions companions{db};
};

TEST_F(Liabilities, KeepTheContractsOwingMoreThanTheAmountOfTheJobSupplierAndYear)
{
    struct Case {
        const char* what;
        Filters filters;
        QList<int> codes;
    };
    // The limit itself is excluded, so contract 1, owing 25, is out at 25 and in at 24.99. By job
    // the order is 77, 123, 1234, a numeric one, which gives codes 4, 1, 3. The tick adds the
    // pending value, so contract 2 goes from owing nothing to owing 500. For year 26 contract 3
    // drops out, its job being in year 25, while contract 4 stays.
    for (const Case& c : std::vector<Case>{
             {"owing exactly the amount is left out", {.minimum = 25, .option = byJobNo}, {4, 3}},
             {"a penny less and it is in", {.minimum = 24.99_d, .option = byJobNo}, {4, 1, 3}},
             {"the paid up and overpaid never", {.minimum = 0, .option = byOrderNo}, {1, 3, 4}},
             {"pending variations when asked", {.minimum = 0, .ticks = {true}, .option = byOrderNo}, {1, 2, 3, 4}},
             {"a job's year, and jobs without one", {.minimum = 0, .finYear = "26", .option = byOrderNo}, {1, 4}},
             {"by supplier, then code", {.minimum = 0, .option = bySupplier}, {3, 1, 4}},
             {"a job matches whole", {.projectNo = number(123), .minimum = 0, .option = byJobNo}, {1}},
             {"a supplier", {.party = "ACME", .minimum = 0, .ticks = {true}}, {2, 3}},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(codesOf(owed(c.filters)), c.codes);
    }
}

TEST_F(Liabilities, TakeTheDiscountOfTheLastApplicationEvenWhenCancelled)
{
    // Contract 3 is let at 1,000 with 900 paid. Taking the last discount leaves 1,000 - 900 - 50 =
    // 50; the earlier one would leave 90, and the two together 40.
    const auto rows = owed({.projectNo = number(1234), .minimum = 0});
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].discounts, 50.00_d);
    EXPECT_EQ(rows[0].outstanding, 50.00_d);
    EXPECT_EQ(owed({.projectNo = number(77), .minimum = 0}).at(0).discounts, 0.00_d) << "no application";
}

// No Companions object is made here, so there is no register to look a year up in, and a filter on
// year 26 must not empty the report.
TEST(Liabilities_, PassEveryYearWithoutAJobRegister)
{
    test::TestDatabase db;
    test::add(db, BVTCONT, {.code = number(1), .projectNo = number(123), .letValue = 100.00_d});
    Unstopped tally;
    EXPECT_EQ(outstandingLiabilities(db, {.finYear = "26"}, Date(2026, 6, 15), tally).size(), 1U);
}

// Contracts 1 and 3 are dated on the two ends of the window used below, contract 4 one day before
// it, and contract 2 has no date. Cost codes are right-justified in three characters, which puts 5
// before 10.
class Costs : public testing::Test {
protected:
    Costs()
    {
        struct Cost {
            int code;
            const char* supplier;
            Date date;
            Decimal budget, final;
            const char* costCode;
        };
        for (const Cost& c : std::vector<Cost>{
                 {1, "BOLT", Date(2025, 1, 1), 1000.00_d, 1000.00_d, "  5"},
                 {2, "BOLT", {}, 0.00_d, 100.00_d, " 10"},
                 {3, "ACME", Date(2025, 3, 1), 1000.00_d, 1000.01_d, "  5"},
                 {4, "ACME", Date(2024, 12, 31), 500.00_d, 400.00_d, "  5"},
             }) {
            test::add(db, BVTCONT,
                      {.code = number(c.code),
                       .date = c.date,
                       .supplier = c.supplier,
                       .budget = c.budget,
                       .finValue = c.final,
                       .costCode = c.costCode});
        }
        // Only contract 4 has a variation, so its margin alone can show whether variations are
        // added to the sell cost.
        test::add(db, BVTVARI, {.contract = number(4), .vStatus = "APR", .suppCost = 200.00_d});
    }

    test::TestDatabase db;
};

TEST_F(Costs, SelectByDatesSellCostAndCostCode)
{
    const Date from(2025, 1, 1);
    const Date to(2025, 3, 1);
    struct Case {
        const char* what;
        bool byCostCode;
        Filters filters;
        QList<int> codes;
    };
    // Contract 1 ends at exactly its sell cost and is not over it; contract 3 is over by a penny,
    // and contract 2 has 100 spent against nothing sold. By cost code, the rows under 5 come first
    // with ACME before BOLT, so 3 then 1, and contract 2 follows under 10 although it has no date.
    for (const Case& c : std::vector<Case>{
             {"both ends inclusive; undated fails a From date", false, {.from = from, .to = to}, {1, 3}},
             {"no dates", false, {}, {1, 2, 3, 4}},
             {"up to a date: the undated are earlier than any", false, {.to = to}, {1, 2, 3, 4}},
             {"over sell cost: equal is not, and nothing sold is", false, {.option = overSellCost}, {2, 3}},
             {"by cost code: undated always in, by supplier", true, {.from = from, .to = to}, {3, 1, 2}},
             {"one cost code", true, {.costCode = "  5"}, {3, 4, 1}},
         }) {
        SCOPED_TRACE(c.what);
        Unstopped tally;
        EXPECT_EQ(codesOf(c.byCostCode ? costsByCostCode(db, c.filters, to, tally) : costs(db, c.filters, to, tally)),
                  c.codes);
    }
}

TEST_F(Costs, WorkOutTheMarginWithTheVariationsSellCost)
{
    Unstopped tally;
    const auto rows = costs(db, {.party = "ACME"}, Date(2025, 3, 1), tally);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].margin, -0.01_d) << "a contract listed as over sell cost";
    EXPECT_EQ(rows[1].variSellCost, 200.00_d);
    // 500 + 200 - 400 = 300, and 300 / 700 is 42.857%, shown as 42.9. Leaving the variation out of
    // the divisor would give 60%.
    EXPECT_EQ(rows[1].margin, 300.00_d) << "500 sold, 200 more on variations, 400 final";
    EXPECT_EQ(rows[1].marginPercent, 42.9_d) << "of the sell cost with its variations";
}

TEST(CostsDialogs, ProposeTheirPeriodsFromToday)
{
    struct Case {
        Date today;
        Date costsFrom, costCodeFrom, costCodeTo;
    };
    // The starts fit a step of 730 or 365 days back and then to the first of that month, not whole
    // calendar years: 31 December 2024 less 365 days is 1 January 2024, because that year has 366.
    // The cost code period ends on the last day of the month before today.
    for (const Case& c : std::vector<Case>{
             {Date(2025, 3, 15), Date(2023, 3, 1), Date(2024, 3, 1), Date(2025, 2, 28)},
             {Date(2024, 12, 31), Date(2023, 1, 1), Date(2024, 1, 1), Date(2024, 11, 30)},
             {Date(2024, 2, 29), Date(2022, 3, 1), Date(2023, 3, 1), Date(2024, 1, 31)},
         }) {
        SCOPED_TRACE(c.today.toText(DateOrder::dayFirst).toStdString());
        Filters costs;
        costsDefaults(costs, c.today);
        EXPECT_EQ(costs.from, c.costsFrom);
        EXPECT_EQ(costs.to, c.today);
        Filters byCode;
        costsByCostCodeDefaults(byCode, c.today);
        EXPECT_EQ(byCode.from, c.costCodeFrom);
        EXPECT_EQ(byCode.to, c.costCodeTo);
        EXPECT_TRUE(byCode.ticks[summaryOnly]);
    }
}

} // namespace
} // namespace borvantis::reports
