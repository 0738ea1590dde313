/*
 * Checks the supplier reports from the figures behind them to the sheets and printed pages. The
 * fixture supplies a database, a director with the right to see values and a helper that lets
 * contracts; tests add what suppliers they need, pass rows through a rule or layout, and read back
 * cells, page text or label positions. Sheets are compared cell by cell and documents through
 * their extracted text.
 */
#include "suppliers/layouts/supplier_exports.h"
#include "suppliers/rules/supplier_values.h"
#include "suppliers/rules/supplier_writes.h"
#include "support/print/printed.h"
#include "support/suppliers/suppliers.h"
#include "support/tables/test_database.h"
#include "tables/contracts.h"
#include "tables/users.h"

#include <gmock/gmock.h>

#include <set>

namespace borvantis::suppliers {
namespace {

using test::add;
using test::compliantSupplier;

const Date today(2026, 6, 15);

class SupplierExports : public testing::Test {
protected:
    // Adds one contract whose let and final values are both the given text, while the approved and
    // retained values stay fixed. The code is built into the contract number, so let(1, ...) gives
    // 1001/SC/1/42, which the last orders test looks for.
    Stored<Contract> let(int code, const QString& supplier, Date date, std::string_view value = "1000.00")
    {
        return add(db, BVTCONT,
                   {.code = test::number(code),
                    .contractNo = QString("1001/SC/%1/42").arg(code),
                    .date = date,
                    .supplier = supplier,
                    .letValue = Decimal::parse(value).value(),
                    .appValue = Decimal::parse("100.50").value(),
                    .finValue = Decimal::parse(value).value(),
                    .retValue = Decimal::parse("50").value()});
    }

    // Reads the table afresh in code order at each call, so it includes suppliers added since the
    // last one.
    std::vector<Stored<Supplier>> suppliers() const { return db[BVTSUPP].by(&Supplier::code).toVector(); }

    std::vector<PeriodSum> values(const PeriodFilter& filter) { return supplierValues(db, director, filter); }

    // Must stay first of these three members: they are initialised in order of declaration, and
    // directorsRow uses both db and director.
    test::TestDatabase db;
    const User director{.nameRef = "DIR", .signatory = true};
    const Stored<UserRecord> directorsRow = add(db, BVTUSER, {.nameRef = director.nameRef, .signatory = true});
};

// Puts each sum on one line as party:period=amount, using the first of its sums. A sum without a
// period shows nothing between the colon and the equals sign.
QStringList periodsOf(const std::vector<PeriodSum>& sums)
{
    QStringList periods;
    for (const auto& sum : sums)
        periods << sum.party.trimmed() + ":" + sum.period + "=" + sum.sums[0].toText(2);
    return periods;
}

// ACME must match whole, so ACMEX stays out of its sums. The two large contracts make
// 1999999999.98 and with the 1000.00 of March 2000000999.98, which has to come out to the last
// penny.
TEST_F(SupplierExports, ValuesAreSummedPerSupplierAndYearOrMonthInFull)
{
    let(1, "ACME", Date(2026, 3, 2));
    let(2, "ACME", Date(2026, 5, 9), "999999999.99");
    let(6, "ACME", Date(2026, 5, 10), "999999999.99");
    let(3, "ACME", {});
    let(4, "ACMEX", Date(2025, 1, 1));
    let(5, "BOLT", Date(2026, 1, 1));
    EXPECT_EQ(periodsOf(values({.year = 2026, .party = "ACME"})), QStringList({"ACME:2026=2000000999.98"}));
    EXPECT_EQ(periodsOf(values({.year = 2026, .party = "ACME", .byMonth = true})),
              QStringList({"ACME:202603=1000.00", "ACME:202605=1999999999.98"}));
    // Without a year the contract that has no date is counted too, under a blank period sorted
    // before 2026. With a year, as above, it belongs to no period and is left out.
    EXPECT_EQ(periodsOf(values({})),
              QStringList({"ACME:=1000.00", "ACME:2026=2000000999.98", "ACMEX:2025=1000.00", "BOLT:2026=1000.00"}));
    EXPECT_TRUE(values({.year = 2024}).empty());
    // A year without contracts still gives a sheet with its headings.
    EXPECT_EQ(valuesSheet(values({.year = 2024})).headings,
              QStringList({"SUPPLIER", "PERIOD", "LET", "APPROVED", "PENDING", "TOTAL", "RETENTION"}));

    // The right is the director's row's now: a buyer's authority, or none at all, sees no values.
    for (const auto rights :
         {+[](UserRecord& row) { row.buySign = true; }, +[](UserRecord& row) { row.signatory = false; }}) {
        // Puts the director's full right back first, since the round before has altered the same
        // row. The User passed to the rule remains a signatory throughout, so the refusal can only
        // come from the stored row. Having buySign refuses the values even while signatory is
        // still set.
        test::change(db, directorsRow, [](UserRecord& row) { row.signatory = true, row.buySign = false; });
        test::change(db, directorsRow, rights);
        EXPECT_THROW(values({}), NoAuthority);
    }

    // A single digit is taken as a year of this century, 5 as 2005, and written back with two
    // digits. Zero and blank give no year.
    EXPECT_EQ(reportYear("5"), 2005);
    EXPECT_EQ(reportYearText("5"), "05");
    EXPECT_FALSE(reportYear("0"));
    EXPECT_FALSE(reportYear("00"));
    EXPECT_FALSE(reportYear(""));
}

// The limit is 365 days inclusive: ACME's latest contract is exactly that old and is listed,
// BOLT's is a day younger and is not. CORD has no contract at all and is listed with an empty
// date. DUNN has none either, but is not approved.
TEST_F(SupplierExports, LastOrdersListsApprovedSuppliersQuietForMoreThanAYear)
{
    add(db, BVTSUPP, compliantSupplier("ACME"));
    add(db, BVTSUPP, compliantSupplier("BOLT"));
    add(db, BVTSUPP, compliantSupplier("CORD"));
    Supplier unapproved = compliantSupplier("DUNN");
    // Clearing this one field is enough to make an otherwise compliant supplier unapproved.
    unapproved.taxSeenBy = {};
    add(db, BVTSUPP, unapproved);
    let(1, "ACME", today.plusDays(-365));
    let(2, "ACME", today.plusDays(-800));
    let(3, "BOLT", today.plusDays(-364));
    const auto rows = lastOrdersOf(db, suppliers(), today);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].supplier.code, "ACME");
    // The latest contract counts, not the older one of 800 days ago, which was added after it.
    EXPECT_EQ(rows[0].lastDate, today.plusDays(-365));
    EXPECT_EQ(rows[0].lastContract, "1001/SC/1/42");
    EXPECT_EQ(rows[1].supplier.code, "CORD");
    EXPECT_TRUE(rows[1].lastDate.isEmpty());

    // A firm's whole name stands on one line beside its contact, as a buyer reads down the list.
    Supplier named = compliantSupplier("CHALWI", "CHALFORD WINDOWS SERVICES LTD");
    named.contact = "Ian Bennett";
    EXPECT_THAT(test::textOf(lastOrders({.name = "Demo Builders", .printedOn = today}, db,
                                        {{named, today.plusDays(-400), "1001/SC/1/42"}})),
                testing::HasSubstr("CHALFORD WINDOWS SERVICES LTD Ian Bennett"));
}

// The names run in the opposite direction to the codes for ACME and BOLT, so the expected rows
// show which of the two a sheet is sorted by: the summary goes by name, the other two by code.
TEST_F(SupplierExports, SheetsTakeTheRightSuppliersAndLines)
{
    Supplier reviewed = compliantSupplier("ACME", "ZEBRA PAVING");
    add(db, BVTSUPP, reviewed);
    Supplier legacy = compliantSupplier("BOLT", "ALPHA BOLTS");
    // This value in qaBy counts as not reviewed, just as the blank one of CORD does, so both land
    // on the sheet.
    legacy.qaBy = "QUORL";
    legacy.invAddress = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8";
    add(db, BVTSUPP, legacy);
    Supplier never = compliantSupplier("CORD", "MIDDLE CORDS");
    never.qaBy = {};
    never.costCode = " 42";
    add(db, BVTSUPP, never);
    add(db, BVTCCOD, {.code = " 42", .descrip = "Groundworks"});
    add(db, BVTCCOD, {.code = " 50", .descrip = "Roofing"});
    add(db, BVTSTRA, {.trade = " 42", .supplier = "CORD"});
    add(db, BVTSTRA, {.trade = " 50", .supplier = "CORD"});

    const auto notReviewed = notReviewedSheet(suppliers());
    ASSERT_EQ(notReviewed.rows.size(), 2U);
    EXPECT_EQ(std::get<QString>(notReviewed.rows[0][0]).trimmed(), "BOLT");
    // The address has eight lines, and cell 8 holds the seventh. The row must still be as wide as
    // the headings, so a long address cannot push further cells into it.
    EXPECT_EQ(std::get<QString>(notReviewed.rows[0][8]).trimmed(), "7");
    EXPECT_EQ(notReviewed.rows[0].size(), static_cast<std::size_t>(notReviewed.headings.size()));

    const auto summary = summarySheet(suppliers());
    EXPECT_EQ(summary.headings, QStringList({"CODE", "DESCRIP", "TAXEXMPT"}));
    QStringList names;
    for (const auto& row : summary.rows)
        names << std::get<QString>(row[1]).trimmed();
    EXPECT_EQ(names, QStringList({"ALPHA BOLTS", "MIDDLE CORDS", "ZEBRA PAVING"}));

    const auto current = currentSheet(db, suppliers(), DateOrder::dayFirst);
    // The register's columns go across as they are held, padding and all; only the approval is put together.
    EXPECT_EQ(std::get<QString>(current.rows[0][0]), QString("ACME").leftJustified(10));
    EXPECT_EQ(std::get<QString>(current.rows[0][1]), QString("ZEBRA PAVING").leftJustified(50));
    EXPECT_EQ(std::get<QString>(current.rows[0][5]), QString("0117 496 0000").leftJustified(20));
    // The supplier's trades come from one table and their descriptions from another, joined into a
    // single cell with a line break between trades.
    EXPECT_EQ(std::get<QString>(current.rows[2][7]), " 42 Groundworks\r\n 50 Roofing");
    EXPECT_EQ(std::get<QString>(current.rows[0][8]), "ANN 05/01/2026");
}

// Sixty suppliers with long names and addresses force the logs over several pages and make columns
// wrap. In the list the name breaks after FIFTY, and the address starts beside its first line.
TEST_F(SupplierExports, ListsAndLabelsPrint)
{
    std::vector<Supplier> many;
    for (int number = 1; number <= 60; ++number) {
        Supplier supplier =
            compliantSupplier(QString("S%1").arg(number, 3, 10, QChar('0')),
                              "A SUPPLIER WITH A LONG NAME OF FIFTY CHARACTERS " + QString::number(number));
        supplier.invAddress = "Unit 14, The Very Long Industrial Estate Road\r\nSomewhere Near\r\nBristol\r\nBS1 4AA";
        // Every third supplier's insurance runs out in three days and the others' in thirty, so
        // the pages mix near and distant expiry dates.
        supplier.insurExp = number % 3 ? today.plusDays(30) : today.plusDays(3);
        many.push_back(supplier);
    }
    add(db, BVTCCOD, {.code = " 42", .descrip = "Groundworks"});
    add(db, BVTSTRA, {.trade = " 42", .supplier = "S001"});
    const print::Letterhead from{.name = "Demo Builders", .printedOn = today};
    const auto logs = test::pagesOf(supplierLogs(from, db, "Suppliers Logs", many, true), "SupplierLogs");
    EXPECT_GT(logs.size(), 2U);
    EXPECT_THAT(logs[0], testing::HasSubstr("Trades/Skills: 42 Groundworks"));
    EXPECT_THAT(test::textOf(supplierList(from, "Suppliers Report", many), "SupplierList"),
                testing::HasSubstr("A SUPPLIER WITH A LONG NAME OF FIFTY Unit 14"));
    // An empty list still prints a page, with a line saying there is nothing to report.
    EXPECT_THAT(test::textOf(supplierLogs(from, db, "Unapproved Suppliers", {}, false), "SupplierLogsEmpty"),
                testing::HasSubstr("Nothing to report"));
    test::textOf(supplierTrades(from, db, "Suppliers Trades/Skills Report", many), "SupplierTrades");
    test::textOf(lastOrders(from, db, {{many[0], today.plusDays(-400), "1001/SC/1/42"}}), "LastOrders");

    // One text for each of the fourteen labels. Only the first and last are filled, so the two
    // places found below are opposite corners of the sheet.
    QStringList texts(14);
    texts[13] = "ACME GROUNDWORKS\r\n1 Quay Road\r\nBristol\r\nBS1 4AA";
    texts[0] = texts[13];
    const print::Document sheet = addressLabels(texts);
    ASSERT_EQ(sheet.pages.size(), 1U);
    // Sets keep the distinct positions in rising order, so begin is the left or top label and
    // rbegin the right or bottom one. Two entries in each prove that the labels differ both across
    // and down.
    std::set<double> lefts, tops;
    for (const auto& text : sheet.pages[0].marks.texts) {
        if (text.text == "ACME GROUNDWORKS") {
            lefts.insert(text.at.x());
            tops.insert(text.at.y());
        }
    }
    ASSERT_EQ(lefts.size(), 2U);
    ASSERT_EQ(tops.size(), 2U);
    // The first label is at the top left and the fourteenth at the bottom right of two columns of seven.
    EXPECT_NEAR(*lefts.rbegin() - *lefts.begin(), 99.1 + 2.5, 0.01);
    // From the first row to the seventh there are six steps of 38.1, which makes 228.6; across
    // there is one step of 101.6.
    EXPECT_NEAR(*tops.rbegin() - *tops.begin(), 6 * 38.1, 0.01);
    test::textOf(sheet, "SupplierLabels");
}

} // namespace
} // namespace borvantis::suppliers
