/*
 * Checks the contract review summaries: first the lists that contractsForReview and
 * ordersForReview pick, then the dialogs that print them. The fixture fills the database of a test
 * workstation with contracts and orders stored out of number order, so a right list has to come
 * from sorting. The dialog tests add the supplier or vendor they need, work the dialog through a
 * Driver as a user would, and read the text of the last job sent to the printers.
 */
#include "reports/forms/prn_reviews.h"
#include "reports/rules/reviews.h"
#include "support/common/workstation.h"
#include "support/print/printed.h"
#include "support/suppliers/suppliers.h"
#include "tables/contracts.h"
#include "tables/orders.h"
#include "tables/suppliers.h"
#include "tables/vendors.h"

#include <gmock/gmock.h>

namespace borvantis::reports {
namespace {

using test::Driver;
using test::number;
using testing::HasSubstr;
using testing::Not;

/// Contracts by number and review; orders by their type and number.
class Reviews : public testing::Test {
protected:
    Reviews()
    {
        struct Reviewed {
            int code, job;
            const char* supplier;
            bool reviewed;
        };
        for (const Reviewed& c : std::vector<Reviewed>{
                 {10, 123, "ACME", false}, // after 3, as numbers, not as text
                 {1, 123, "ACME", true},
                 {3, 1234, "ACME", false},
                 {2, 123, "BOLT", false},
             }) {
            test::add(pc.db(), BVTCONT,
                      {.code = number(c.code),
                       .contractNo = QString("%1/SC/%2").arg(c.job).arg(c.code),
                       .projectNo = number(c.job),
                       .supplier = c.supplier,
                       .letValue = 1234.50_d,
                       .contRevw = c.reviewed,
                       .revwMtch = false,
                       .revwBy = c.reviewed ? "JB" : "",
                       .revwComm = c.reviewed ? "Drawings rev. C not on the order" : ""});
        }
        // Stored type P before type M: the job's tag would put M first.
        struct Ordered {
            const char* type;
            int code;
            const char* status;
            bool reviewed;
        };
        // P 5 and M 5 share a number and differ in type, and the unreviewed orders have the
        // statuses I, C and R, so a list that dropped orders by type or status would come out
        // short. M 6 is the one already reviewed.
        for (const Ordered& o : std::vector<Ordered>{
                 {"P", 5, "I", false}, {"M", 5, "C", false}, {"M", 4, "R", false}, {"M", 6, "I", true}}) {
            test::add(pc.db(), BVTORDR,
                      {.code = number(o.code),
                       .orderNo = QString("123/%1/%2").arg(o.type).arg(o.code),
                       .projectNo = number(123),
                       .oType = o.type,
                       .supplier = "BUILDBASE",
                       .status = o.status,
                       .contRevw = o.reviewed});
        }
    }

    test::Workstation pc;
};

TEST_F(Reviews, ListTheUnreviewedFirstEachInNumberOrder)
{
    struct Case {
        const char* what;
        Filters filters;
        QList<int> codes;
    };
    // A first tick of true leaves out the reviewed. Contract 1 is reviewed, so it goes last when
    // it is taken at all, although its number is the lowest. Job 123 leaves out contract 3, which
    // belongs to job 1234.
    for (const Case& c : std::vector<Case>{
             {"not reviewed only", {.ticks = {true}}, {2, 3, 10}},
             {"all: the reviewed after", {}, {2, 3, 10, 1}},
             {"the job exactly", {.projectNo = number(123)}, {2, 10, 1}},
             {"the supplier and the job", {.projectNo = number(123), .party = "ACME", .ticks = {true}}, {10}},
             {"a job without contracts", {.projectNo = number(77)}, {}},
         }) {
        SCOPED_TRACE(c.what);
        Unstopped tally;
        QList<int> codes;
        for (const auto& contract : contractsForReview(pc.db(), c.filters, Date(2026, 6, 15), tally))
            codes << contract.code.trimmed().toInt();
        EXPECT_EQ(codes, c.codes);
    }
}

TEST_F(Reviews, KeepOrdersOfEveryStatusAndTwoTypesOfOneNumberInStoredOrder)
{
    // The list must come out the same with and without a job chosen. Number 4 precedes 5, the two
    // orders numbered 5 keep P before M, and reviewed order 6 is missing.
    for (const Filters& filters : {Filters{.ticks = {true}}, Filters{.projectNo = number(123), .ticks = {true}}}) {
        Unstopped tally;
        QStringList orders;
        for (const auto& order : ordersForReview(pc.db(), filters, Date(2026, 6, 15), tally))
            orders << order.orderNo.trimmed();
        EXPECT_EQ(orders, QStringList({"123/M/4", "123/P/5", "123/M/5"}));
    }
}

TEST_F(Reviews, ContractsDialogPrintsTheGroupsAndTheNotes)
{
    test::add(pc.db(), BVTSUPP, test::compliantSupplier("ACME"));
    Driver user([&] { prnContRevwContract(pc.context); });
    EXPECT_TRUE(user.isTicked("Only list where not 'Reviewed'"));
    // Prints from the open dialog and gives back the text of the newest job. It ends with the
    // dialog's caption showing again, so it can be called once more after other choices are made.
    const auto printed = [&] {
        user.click("Preview / Print Report");
        user.expectForm("No. Of Copies Required");
        user.click("Print");
        user.expectForm("Contract Review Summary - Contracts");
        return test::textOf(pc.printers.jobs.back().document, "Review");
    };
    std::string text = printed();
    EXPECT_THAT(text, HasSubstr("Not reviewed (3)"));
    // The line break matters: 123/SC/10 is unreviewed and on the page, and it also begins with
    // 123/SC/1.
    EXPECT_THAT(text, Not(HasSubstr("123/SC/1\n")));
    EXPECT_THAT(text, HasSubstr("All jobs · All suppliers"));

    // With the tick off and job 123 chosen, contract 1 joins as the single reviewed one and brings
    // its notes, while contract 3 of job 1234 goes.
    user.tick("Only list where not 'Reviewed'", false);
    user.fill("Project/Job No.", "123");
    text = printed();
    EXPECT_THAT(text, HasSubstr("Reviewed (1)"));
    EXPECT_THAT(text, HasSubstr("Review notes: Drawings rev. C not on the order"));
    EXPECT_THAT(text, HasSubstr("1,234.50"));
    EXPECT_THAT(text, Not(HasSubstr("1234/SC/3")));
    EXPECT_THAT(text, HasSubstr("Job 123"));
    user.click("Quit");
    user.expectFinished();
}

TEST_F(Reviews, OrdersDialogPrintsForTheVendorChosenWithEveryStatus)
{
    test::add(pc.db(), BVTVEND, {.code = "BUILDBASE", .desc = "BUILDBASE LTD"});
    // The reference holds its number right-justified, as the order form stores it.
    test::add(pc.db(), BVTORDR,
              {.code = number(7),
               .orderNo = QString("M/%1/123").arg(7, 10),
               .projectNo = number(123),
               .oType = "M",
               .supplier = "BUILDBASE",
               .status = "I"});
    Driver user([&] { prnContRevwOrders(pc.context); });
    user.choose("Supplier", "BUILDBASE");
    user.click("Preview / Print Report");
    user.click("Print");
    user.expectForm("Contract Review Summary - Orders");
    const std::string text = test::textOf(pc.printers.jobs.back().document, "Review");
    EXPECT_THAT(text, HasSubstr("Vendor BUILDBASE BUILDBASE LTD"));
    EXPECT_THAT(text, HasSubstr("Cancelled"));
    // P 5, M 5 and M 4 come from the fixture and M 7 is added above; M 6 is reviewed and does not
    // count here.
    EXPECT_THAT(text, HasSubstr("Not reviewed (4)"));
    // The stored reference has nine blanks before the 7, as arg pads the number to ten characters.
    EXPECT_THAT(text, HasSubstr("M/7/123")) << "printed closed up, as on the order";
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

} // namespace
} // namespace borvantis::reports
