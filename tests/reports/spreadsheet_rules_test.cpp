/*
 * Checks which rows the spreadsheet report rules pick, in what order they return them, and what
 * some of the sheets say while they are written. Most tests follow one path: rows go straight into
 * a fresh test database, a rule reads them through a Filters value and a fixed today, and the keys
 * or texts that come back are compared as a whole list, so a wrong order fails as surely as a
 * wrong row. Rows are often added out of the expected order on purpose, so a rule that merely
 * returned them as stored would not pass.
 */
#include "platform/store/transaction.h"
#include "reports/layouts/allocation.h"
#include "reports/layouts/narratives.h"
#include "reports/rules/allocation.h"
#include "reports/rules/assessments.h"
#include "reports/rules/job_exports.h"
#include "reports/rules/narratives.h"
#include "support/tables/test_database.h"
#include "tables/suppliers.h"

#include <gtest/gtest.h>

namespace borvantis::reports {
namespace {

using test::number;

// The rules are given this day instead of reading the clock, so the periods and the expected lists
// below do not shift with the day the tests run.
const Date today(2026, 6, 15);

// Reduces rows to numbers that can be compared with a literal list. std::invoke lets the key be a
// pointer to a member, as codesOf passes, or a lambda, as the variation tests pass. The trim
// removes the padding of fixed-width keys before toInt, which takes "0000000005" as 5 and gives 0
// for text that is no number.
template <class Row, class Key>
QList<int> keysOf(const std::vector<Row>& rows, Key key)
{
    QList<int> keys;
    for (const Row& row : rows)
        keys << std::invoke(key, row).trimmed().toInt();
    return keys;
}

QList<int> codesOf(const std::vector<Stored<Contract>>& contracts)
{
    return keysOf(contracts, &Contract::code);
}

// Both ends of the period count. For 1 to 30 June, contract 1 ends on the first day and 2 starts
// on the last, so both are in, while 3 and 4 miss by one day. An empty start is open and lets 5
// in, but an empty end keeps 6 out although it starts inside June.
TEST(Allocation, TakesTheContractsRunningInThePeriodAndOrdersThemBySupplierAndStart)
{
    test::TestDatabase db;
    struct Running {
        int code;
        const char* supplier;
        Date start, end;
    };
    for (const Running& c : std::vector<Running>{
             {1, "BOLT", Date(2026, 5, 1), Date(2026, 6, 1)},   // ends on From
             {2, "ACME", Date(2026, 6, 30), Date(2026, 7, 31)}, // starts on To
             {3, "ACME", Date(2026, 5, 1), Date(2026, 5, 31)},  // ends the day before
             {4, "ACME", Date(2026, 7, 1), Date(2026, 7, 31)},  // starts the day after
             {5, "ACME", {}, Date(2026, 6, 10)},                // no start: runs from any day
             {6, "ACME", Date(2026, 6, 5), {}},                 // no end: never
             {7, "ACME", Date(2026, 6, 30), Date(2026, 6, 30)}, // starts with 2, after it by code
         })
        test::add(db, BVTCONT, {.code = number(c.code), .supplier = c.supplier, .startDt = c.start, .endDt = c.end});
    const Filters june{.from = Date(2026, 6, 1), .to = Date(2026, 6, 30)};
    Unstopped tally;
    // allocatedContracts alone gives code order. The sorting by supplier is a separate step,
    // tested on the next line.
    EXPECT_EQ(codesOf(allocatedContracts(db, june, today, tally)), (QList<int>{1, 2, 5, 7}));
    // ACME comes before BOLT. Within ACME the empty start of 5 sorts before any date, and 2 and 7,
    // which both start on 30 June, fall back on their codes.
    EXPECT_EQ(codesOf(bySupplierAndStart(allocatedContracts(db, june, today, tally))), (QList<int>{5, 2, 7, 1}));
    Filters bolt = june;
    bolt.party = "BOLT";
    EXPECT_EQ(codesOf(allocatedContracts(db, bolt, today, tally)), QList<int>{1});
}

// The texts are progress messages, and their figure follows the sheet row reached, not the number
// of suppliers done. That makes this test depend on the layout: another row or gap in a group
// changes the expected numbers.
TEST(Allocation, TellsEachStepAndEachGroupAsTheSheetsAreWritten)
{
    test::TestDatabase db;
    // The codes already run in supplier order, so the contracts can go to the layouts without
    // passing through bySupplierAndStart first.
    for (const auto& [code, supplier] : std::vector<std::pair<int, const char*>>{{1, "ACME"}, {2, "ACME"}, {3, "BOLT"}})
        test::add(db, BVTCONT,
                  {.code = number(code), .supplier = supplier, .startDt = Date(2026, 6, 2), .endDt = Date(2026, 6, 9)});
    const Filters june{.from = Date(2026, 6, 1), .to = Date(2026, 6, 30)};
    Unstopped tally;
    const auto contracts = allocatedContracts(db, june, today, tally);
    QStringList said;
    // Captured by reference, so that what the layouts say lands in the list compared below. As the
    // list only grows, it has to be cleared before the next sheet is written.
    const auto hear = [&said](const QString& text) { said << text; };
    // ACME's group takes four rows, which puts its start on row 12 - 4 = 8, and (8 - 7) / 2 rounds
    // up to the 1 shown for it.
    allocationSheet(june, today, contracts, hear);
    // ACME's two contracts and its total and gap put BOLT on row 12: (12 - 7) / 2 rounds up to 3.
    EXPECT_EQ(said, QStringList({"Drawing Column Headers", "Labeling Columns", "Processing ACME       (1 out of 3)",
                                 "Processing BOLT       (3 out of 3)", "Tidying up..."}));
    said.clear();
    // The total stays 3, the number of contracts, although the summary has only two rows. BOLT
    // follows ACME directly here, so both suppliers show the same figure.
    allocationSummary(today, contracts, hear);
    EXPECT_EQ(said, QStringList({"Labeling Columns", "Processing ACME       (1 out of 3)",
                                 "Processing BOLT       (1 out of 3)", "Tidying up..."}))
        << "a row for each cost code and supplier, no gaps";

    said.clear();
    for (const char* supplier : {"ACME", "BOLT"})
        test::add(db, BVTNARR, {.nType = "S", .raisedDt = Date(2026, 6, 3), .supplier = supplier});
    Unstopped again;
    // The total now counts narratives, two of them, and no longer the contracts added earlier in
    // this test.
    narrativesSheet(db, today, supplierNarratives(db, june, today, again), hear);
    EXPECT_EQ(said, QStringList(
                        {"Processing ACME       (1 out of 2)", "Processing BOLT       (2 out of 2)", "Tidying up..."}))
        << "one row and two empty rows put BOLT on row 11";
}

// Groups run by cost code and then supplier, with the blank code first. The two BOLT contracts
// under 10 become one line, 100.00 + 0.01 = 100.01, while BOLT's 7.00 without a code stays apart.
TEST(Allocation, TotalsEachSupplierUnderEachCostCodeThoseWithoutOneFirst)
{
    std::vector<Stored<Contract>> contracts;
    for (const auto& [supplier, costCode, value] : std::vector<std::tuple<const char*, const char*, Decimal>>{
             {"BOLT", " 10", 100.00_d}, {"ACME", " 10", 50.00_d}, {"BOLT", "", 7.00_d}, {"BOLT", " 10", 0.01_d}}) {
        // allocationTotals works on the rows it is handed, so they are built in memory and no
        // database is needed.
        Stored<Contract> contract;
        contract.supplier = supplier;
        contract.costCode = costCode;
        contract.finValue = value;
        contracts.push_back(contract);
    }
    const auto totals = allocationTotals(contracts);
    // An assertion and not an expectation, because the lines below index the three totals and must
    // not run on a shorter list.
    ASSERT_EQ(totals.size(), 3U);
    EXPECT_EQ(totals[0].costCode, Text<3>());
    EXPECT_EQ(totals[0].value, 7.00_d);
    EXPECT_EQ(totals[1].supplier, "ACME");
    EXPECT_EQ(totals[2].value, 100.01_d);
}

// Each default is worked out from the day passed in. 30 December makes the allocation period cross
// the year end: it starts seven days back and ends on the first of a month in 2027. Narratives run
// from a year before to a month after the day, and assessments from 1 January up to the day
// itself.
TEST(SpreadsheetReports, ProposeTheirPeriodsFromToday)
{
    Filters allocation, narratives, assessments;
    allocationDefaults(allocation, Date(2026, 12, 30));
    EXPECT_EQ(allocation.from, Date(2026, 12, 23));
    EXPECT_EQ(allocation.to, Date(2027, 3, 1)) << "the month of 23 December and 95 days";
    narrativesDefaults(narratives, Date(2026, 3, 1));
    EXPECT_EQ(narratives.from, Date(2025, 3, 1));
    EXPECT_EQ(narratives.to, Date(2026, 4, 1));
    assessmentsDefaults(assessments, today);
    EXPECT_EQ(assessments.from, Date(2026, 1, 1));
    EXPECT_EQ(assessments.to, today);
}

// Order is by supplier, then date and time raised, so ACME's narratives of 30 June come before
// BOLT's of 1 June. The vendor's row has a supplier code and a date that would both match, which
// leaves its type as the one thing that keeps it out.
TEST(Narratives, TakeTheSuppliersOfThePeriodOldestFirstAndNeverAVendors)
{
    test::TestDatabase db;
    struct Written {
        const char* type;
        const char* supplier;
        Date raised;
        const char* time;
        const char* text;
    };
    for (const Written& n : std::vector<Written>{
             {"S", "BOLT", Date(2026, 6, 1), "09:00:00", "on From"},
             {"S", "BOLT", Date(2026, 5, 31), "23:59:59", "the day before"},
             {"S", "ACME", Date(2026, 6, 30), "10:00:00", "on To, late"},
             {"S", "ACME", Date(2026, 6, 30), "08:00:00", "on To, early"},
             {"S", "ACME", Date(2026, 7, 1), "00:00:00", "the day after"},
             {"V", "ACME", Date(2026, 6, 10), "10:00:00", "a vendor's"},
         })
        test::add(
            db, BVTNARR,
            {.nType = n.type, .raisedDt = n.raised, .raisedTm = n.time, .supplier = n.supplier, .comments = n.text});
    // Makes a new tally for each call, so that no count carries over from one set of filters to
    // the next.
    const auto textsOf = [&](const Filters& filters) {
        Unstopped tally;
        QStringList texts;
        for (const Narrative& narrative : supplierNarratives(db, filters, today, tally))
            texts << narrative.comments.str();
        return texts;
    };
    EXPECT_EQ(textsOf({.from = Date(2026, 6, 1), .to = Date(2026, 6, 30)}),
              (QStringList{"on To, early", "on To, late", "on From"}));
    // The start moves back to 1 May, so the narrative of 31 May that the first call left out is
    // now found, and the two of BOLT show the oldest first.
    EXPECT_EQ(textsOf({.party = "BOLT", .from = Date(2026, 5, 1), .to = Date(2026, 6, 30)}),
              (QStringList{"the day before", "on From"}));
}

// A contract belongs here by its assessment date and not by its rating: 1 is rated A but has no
// date, so it is missing even from the case without bounds. Contract 5, assessed the day after
// today, shows that the end is a real limit and that no end means no limit.
TEST(Assessments, TakeTheContractsAssessedInThePeriodInCodeOrder)
{
    test::TestDatabase db;
    for (const auto& [code, supplier, assessed] : std::vector<std::tuple<int, const char*, Date>>{
             {4, "ACME", Date(2026, 1, 1)},
             {2, "BOLT", today},
             {3, "ACME", Date(2025, 12, 31)},
             {1, "ACME", {}}, // rated, but with no assessment date
             {5, "ACME", Date(2026, 6, 16)},
         })
        test::add(db, BVTCONT,
                  {.code = number(code), .supplier = supplier, .hsRate = "A", .hsNote = "noted", .hsDate = assessed});
    struct Case {
        const char* what;
        Filters filters;
        QList<int> codes;
    };
    // With no start, 31 December 2025 is let in and the list becomes 2, 3, 4. An end before the
    // start gives an empty list, not an error.
    for (const Case& c : std::vector<Case>{
             {"both ends included", {.from = Date(2026, 1, 1), .to = today}, {2, 4}},
             {"no start", {.to = today}, {2, 3, 4}},
             {"no bounds: every contract assessed", {}, {2, 3, 4, 5}},
             {"a supplier, still in code order", {.party = "ACME"}, {3, 4, 5}},
             {"the end before the start", {.from = today, .to = Date(2026, 1, 1)}, {}},
         }) {
        // Adds the case's description to a failure, which would otherwise point at the same line
        // for each of the five.
        SCOPED_TRACE(c.what);
        Unstopped tally;
        EXPECT_EQ(codesOf(hsAssessments(db, c.filters, today, tally)), c.codes);
    }
}

// The filters are matched against the contract, and its variations follow whatever their status,
// cancelled ones included. A variation whose contract has no row is left out. For ACME, job 77
// gives serial 3 first, then job 123 gives 1 and 5.
TEST(VariationsByJob, ListEveryVariationOfTheChosenContractsByJobContractAndSerial)
{
    test::TestDatabase db;
    for (const auto& [code, job, supplier, contractNo] : std::vector<std::tuple<int, int, const char*, const char*>>{
             {1, 123, "ACME", "123/SC/1/ 10"}, {2, 123, "BOLT", "123/SC/2/  5"}, {3, 77, "ACME", "77/SC/3/  5"}})
        test::add(db, BVTCONT,
                  {.code = number(code), .contractNo = contractNo, .projectNo = number(job), .supplier = supplier});
    for (const auto& [contract, serial, status] : std::vector<std::tuple<int, int, const char*>>{
             {1, 5, "APR"}, {2, 2, "INI"}, {1, 1, "CAN"}, {3, 3, "APR"}, {9, 4, "APR"}}) // contract 9 has gone
        test::add(db, BVTVARI,
                  {.contract = number(contract),
                   .identNo = Text<10>::zeroPadded(QString::number(serial)),
                   .serialNo = Text<10>::zeroPadded(QString::number(serial)),
                   .vStatus = status});
    struct Case {
        const char* what;
        Filters filters;
        QList<int> serials;
    };
    // Jobs compare as numbers, 77 before 123. Within job 123 the contract reference outranks the
    // serial, so 1 and 5 of contract 1 come before 2 of contract 2. Job 12 finds nothing, though
    // 123 begins with it.
    for (const Case& c : std::vector<Case>{
             {"a supplier on every job, jobs in order", {.party = "ACME"}, {3, 1, 5}},
             {"a job: by contract reference, then serial", {.projectNo = number(123)}, {1, 5, 2}},
             {"both", {.projectNo = number(123), .party = "BOLT"}, {2}},
             {"a job matches whole", {.projectNo = number(12)}, {}},
         }) {
        SCOPED_TRACE(c.what);
        Unstopped tally;
        EXPECT_EQ(keysOf(variationsByJob(db, c.filters, today, tally),
                         [](const JobVariation& line) { return line.variation.serialNo; }),
                  c.serials);
    }
}

// Repeats the ordering rules above with enough contracts to take the other way of reading, so the
// two ways cannot drift apart unnoticed.
TEST(VariationsByJob_, OfManyContractsAreReadInOnePassWithTheSameResult)
{
    test::TestDatabase db;
    // Has to stay above the limit at which the rule stops looking contracts up singly; a smaller
    // number would still pass but test the other path. It also has to be odd, since odd codes go
    // to job 123 and the expected order relies on that.
    constexpr int contracts = 2'001; // more than are looked up one by one
    {
        // One transaction on both tables covers the whole load, and the block ends it before the
        // report reads.
        Transaction writing(db, BVTCONT, BVTVARI);
        for (int code = 1; code <= contracts; ++code)
            writing.append(BVTCONT, Contract{.code = number(code),
                                             .contractNo = QString("%1/SC/%2").arg(code % 2 ? 123 : 77).arg(code),
                                             .projectNo = number(code % 2 ? 123 : 77)});
        // Each serial equals its contract's code, so the resulting list names the contracts
        // directly. They are added in reverse of the order by code.
        for (const int code : {contracts, 2, 1})
            writing.append(BVTVARI, Variation{.contract = number(code), .serialNo = number(code)});
        // The first code beyond the loop, 2002, has no contract, so its serial 9999 must not
        // appear.
        writing.append(BVTVARI, Variation{.contract = number(contracts + 1), .serialNo = number(9'999)});
        writing.commit();
    }
    Unstopped tally;
    EXPECT_EQ(
        keysOf(variationsByJob(db, {}, today, tally), [](const JobVariation& line) { return line.variation.serialNo; }),
        (QList<int>{2, 1, contracts}))
        << "job 77 first; within job 123 by reference, 123/SC/1 before 123/SC/2001; never a contract that has gone";
}

// An order is identified by its type and number together, since M 1 and H 1 are different orders.
// Matching on the number alone would give the hire item the job, supplier and reference of
// 123/M/1, which the joined text lines would show.
TEST(OmOrderItems, ListTheItemsWithALocationWithTheirOwnOrdersFacts)
{
    test::TestDatabase db;
    // One number under two types: each item keeps its own order's job, vendor and reference.
    test::add(db, BVTORDR,
              {.code = number(1),
               .orderNo = "123/M/1",
               .projectNo = number(123),
               .oType = "M",
               .supplier = "BUILD",
               .status = "C"});
    test::add(db, BVTORDR,
              {.code = number(1), .orderNo = "77/H/1", .projectNo = number(77), .oType = "H", .supplier = "HIRE"});
    test::add(db, BVTORDR,
              {.code = number(2), .orderNo = "123/M/2", .projectNo = number(123), .oType = "M", .supplier = "HIRE"});
    struct Item {
        const char* type;
        int order;
        const char* itemNo;
        const char* location;
    };
    // Items with an empty location are dropped, so M 1 item 002 appears in neither list. Item 003
    // of order 1 is listed before item 001 of order 2 at the same location, because the order
    // comes before the item number.
    for (const Item& i : std::vector<Item>{
             {"M", 2, "001", "Boiler room"},
             {"M", 1, "001", "plant room"}, // lower case after upper, whatever the order number
             {"M", 1, "002", ""},           // no location: never
             {"M", 1, "003", "Boiler room"},
             {"H", 1, "001", "TBA"},
         })
        test::add(db, BVTODET,
                  {.orderNo = number(i.order), .itemNo = i.itemNo, .oType = i.type, .location = i.location});
    const auto listed = [&](const Filters& filters) {
        Unstopped tally;
        QStringList lines;
        for (const JobOrderItem& line : omOrderItems(db, filters, today, tally))
            lines << line.projectNo.trimmed() + " " + line.item.location.trimmed() + " " + line.orderCode.trimmed() +
                         " " + line.supplier.trimmed();
        return lines;
    };
    EXPECT_EQ(
        listed({.projectNo = number(123)}),
        (QStringList{"123 Boiler room 123/M/1 BUILD", "123 Boiler room 123/M/2 HIRE", "123 plant room 123/M/1 BUILD"}))
        << "a cancelled order's items too";
    // The supplier is the order's, and one supplier may have items on several jobs, which then run
    // in job order.
    EXPECT_EQ(listed({.party = "HIRE"}), (QStringList{"77 TBA 77/H/1 HIRE", "123 Boiler room 123/M/2 HIRE"}));
}

} // namespace
} // namespace borvantis::reports
