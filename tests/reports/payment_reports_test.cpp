/*
 * Checks the rules behind two reports straight on a test database, without opening a dialog: the
 * levy on payments to labour-only contracts, and the directory of trades with their suppliers. The
 * levy tests read contracts and payments stored by a fixture and compare whole lines as text,
 * while the dates proposed for the levy report are checked as a plain function of today. The
 * directory tests use databases of their own, and the last one hands a supplier directly to the
 * page layout and reads the printed text.
 */
#include "reports/layouts/trade_directory.h"
#include "reports/rules/citb.h"
#include "reports/rules/trade_directory.h"
#include "support/print/printed.h"
#include "support/suppliers/suppliers.h"
#include "support/tables/test_database.h"
#include "tables/contracts.h"

#include <gmock/gmock.h>

namespace borvantis::reports {
namespace {

using test::number;

// The three contracts part the cases: the first is labour-only with the levy deducted, the second
// labour-only without it, and the third deducts it but is not labour-only, so its payment gives no
// line.
class Citb : public testing::Test {
protected:
    Citb()
    {
        test::add(db, BVTCONT,
                  {.code = number(1),
                   .contractNo = "123/LO/1",
                   .projectNo = number(123),
                   .supplier = "BOLT",
                   .labour = true,
                   .citbLevy = true});
        test::add(
            db, BVTCONT,
            {.code = number(2), .contractNo = "77/LO/2", .projectNo = number(77), .supplier = "ACME", .labour = true});
        test::add(db, BVTCONT, {.code = number(3), .supplier = "ACME", .citbLevy = true}); // not labour-only
        struct Paid {
            int contract;
            const char* ident;
            const char* status;
            Date date;
            Decimal value;
        };
        // Four of these seven reach the report. The cancelled payment drops out, as do those on
        // contracts 3 and 9; the one with status INI counts just as the approved ones do.
        for (const Paid& p : std::vector<Paid>{
                 {1, "0000000001", "APR", Date(2025, 3, 31), 1000.00_d},
                 {1, "0000000002", "INI", Date(2026, 4, 1), 333.33_d},
                 {1, "0000000003", "CAN", Date(2025, 6, 1), 500.00_d},
                 {2, "0000000001", "APR", {}, -200.00_d},
                 {2, "0000000002", "APR", Date(2025, 3, 30), 100.00_d},
                 {3, "0000000001", "APR", Date(2025, 6, 1), 100.00_d},
                 {9, "0000000001", "APR", Date(2025, 6, 1), 100.00_d}, // no such contract
             })
            test::add(db, BVTPAYA,
                      {.contract = number(p.contract),
                       .identNo = p.ident,
                       .pStatus = p.status,
                       .paymentDt = p.date,
                       .thisVal = p.value});
    }

    // Makes one text of each line, so that a case compares order and amounts at once: contract,
    // last digit of the payment number, levy, levy recovered. One digit is enough because the
    // payments of a contract differ in it.
    QStringList taken(const Filters& filters)
    {
        Unstopped tally;
        QStringList lines;
        for (const CitbLine& line : citbPayments(db, filters, Date(2025, 6, 1), tally))
            lines << line.contractNo.trimmed() + "#" + line.payment.identNo.trimmed().right(1) + " " +
                         line.levyVal.toText(2) + " " + line.recovered.toText(2);
        return lines;
    }

    test::TestDatabase db;
};

TEST_F(Citb, ListTheLevyOnLabourOnlyPaymentsOfThePeriodBySupplierAndDate)
{
    struct Case {
        const char* what;
        Filters filters;
        QStringList lines;
    };
    // The levy is 1.5 per cent of the payment: 1000.00 gives 15.00, -200.00 gives -3.00, and
    // 333.33 gives 4.99995, shown as 5.00. ACME's lines precede BOLT's, and the undated payment
    // passes whatever period is set.
    for (const Case& c : std::vector<Case>{
             {"the undated first; levy recovered only where deducted",
              {},
              {"77/LO/2#1 -3.00 0.00", "77/LO/2#2 1.50 0.00", "123/LO/1#1 15.00 15.00", "123/LO/1#2 5.00 5.00"}},
             {"31 March and 1 April both belong to the period",
              {.from = Date(2025, 3, 31), .to = Date(2026, 4, 1)},
              {"77/LO/2#1 -3.00 0.00", "123/LO/1#1 15.00 15.00", "123/LO/1#2 5.00 5.00"}},
             {"a period the wrong way round takes only the undated",
              {.from = Date(2026, 1, 1), .to = Date(2025, 1, 1)},
              {"77/LO/2#1 -3.00 0.00"}},
             {"a job", {.projectNo = number(123)}, {"123/LO/1#1 15.00 15.00", "123/LO/1#2 5.00 5.00"}},
             {"a supplier", {.party = "ACME"}, {"77/LO/2#1 -3.00 0.00", "77/LO/2#2 1.50 0.00"}},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(taken(c.filters), c.lines);
    }
}

TEST(CitbDialog, ProposesTheTaxYearAroundToday)
{
    struct Case {
        Date today, from, to;
    };
    // The year turns between 31 March and 1 April: on 31 March 2025 the range still starts in
    // 2024, and one day later it starts on 31 March 2025. A day in January belongs to the range
    // begun the spring before.
    for (const Case& c : std::vector<Case>{
             {Date(2025, 4, 1), Date(2025, 3, 31), Date(2026, 4, 1)},
             {Date(2025, 3, 31), Date(2024, 3, 31), Date(2025, 4, 1)},
             {Date(2025, 1, 15), Date(2024, 3, 31), Date(2025, 4, 1)},
         }) {
        Filters filters;
        citbDefaults(filters, c.today);
        EXPECT_EQ(filters.from, c.from);
        EXPECT_EQ(filters.to, c.to);
        EXPECT_TRUE(filters.ticks[citbSummaryOnly]);
    }
}

TEST(TradeDirectory, ListsEveryTradeBySupplierWithItsCard)
{
    test::TestDatabase db;
    test::add(db, BVTSUPP, test::compliantSupplier("ACME"));
    // This narrative is what the red card below rests on, since the supplier is otherwise a
    // compliant one.
    test::addNarrative(db, "ACME", "VBAD", Date(2026, 1, 1));
    // Trades are right-justified in three characters, so 5 sorts before 10 even as text. BOLT is
    // stored last and must still come second; neither BOLT nor GONE is in the register.
    for (const auto& [trade, supplier] : {std::pair{"  5", "ACME"}, {" 10", "GONE"}, {"  5", "BOLT"}})
        test::add(db, BVTSTRA, {.trade = trade, .supplier = supplier});
    Unstopped tally;
    const auto entries = tradeDirectory(db, {}, Date(2026, 6, 15), tally);
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(entries[0].supplier.code, Text<10>("ACME"));
    EXPECT_EQ(entries[0].card, Card::red);
    EXPECT_EQ(entries[1].supplier.code, Text<10>("BOLT"));
    EXPECT_TRUE(entries[1].supplier.desc.isBlank()) << "a supplier the register lacks keeps its code";
    EXPECT_EQ(entries[2].trade, Text<3>(" 10"));
}

TEST(TradeDirectory, KeepsEachTelephoneNumberWholeOnItsLine)
{
    test::TestDatabase db;
    Supplier supplier = test::compliantSupplier("ACME", "ACME GROUNDWORKS");
    // Both numbers contain spaces, at which a narrow column could wrap them. The searches below
    // succeed only if each number comes out unbroken.
    supplier.tfNo = "01249 394 857 x 2104";
    supplier.mobNo = "07899 / 859435 x 21";
    const print::Letterhead from{.name = "Borvantis Construction", .printedOn = Date(2026, 6, 15)};
    const std::string text = test::textOf(tradeDirectoryList(from, db, {{.trade = "  5", .supplier = supplier}}));
    EXPECT_THAT(text, testing::HasSubstr("01249 394 857 x 2104")) << text;
    EXPECT_THAT(text, testing::HasSubstr("07899 / 859435 x 21")) << text;
}

} // namespace
} // namespace borvantis::reports
