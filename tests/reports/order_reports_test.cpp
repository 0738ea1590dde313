/*
 * Stores a small set of plant and material orders and checks which of them the job materials
 * report selects, how it values them and what its dialog prints. Two tests call the query directly
 * with filters and a fixed today; the third works the dialog through a driver and reads the text
 * of the document sent to the test printer. The expected lists and sums all follow from the orders
 * that the fixture stores, so a quantity, status or date changed there can move results in several
 * tests.
 */
#include "reports/forms/prn_job_materials.h"
#include "reports/rules/job_materials.h"
#include "support/common/workstation.h"
#include "support/orders/order_book.h"

#include <gmock/gmock.h>

namespace borvantis::reports {
namespace {

using test::Driver;
using test::number;
using testing::HasSubstr;
using testing::Not;

/// Today is 15 June 2026. The plant of job 1001 was required on 10 June.
class JobMaterials : public testing::Test {
protected:
    JobMaterials()
    {
        test::addUsualOrderTypes(pc.db());
        test::addVendor(pc.db(), "OTHER", "OTHER SUPPLIES");
        const Date due(2026, 6, 10);
        // Worth 5 x 10 for the priced item plus 100 for the fixed-price one, so 150 in all. 5 - 3
        // + 1 leaves 3 of the first on hire, and 1 - 1 leaves none of the second.
        const auto p1 = order("P", 1, 1001, "I", due);
        test::addItem(pc.db(), p1, "001", 5, 10);
        test::addItem(pc.db(), p1, "002", 1, 100, true);
        test::addReceipt(pc.db(), p1, "1", due, "001", 3, 1);       // 3 off hired, 1 re-hired: 3 still out
        test::addReceipt(pc.db(), p1, "3", due, "002", 1);          // the fixed-price item is back
        const auto p2 = order("P", 2, 1001, "I", pc.clock.today()); // required only today
        test::addItem(pc.db(), p2, "001", 2, 10);
        const auto p3 = order("P", 3, 1001, "H", due); // on hold
        test::addItem(pc.db(), p3, "001", 2, 10);
        const auto p4 = order("P", 4, 1001, "I", due); // more came back than went out
        test::addItem(pc.db(), p4, "001", 1, 10);
        test::addReceipt(pc.db(), p4, "2", due, "001", 2);
        order("P", 5, 1001, "I", due);
        // The items come to 4 x 20 = 80 while 77 is stored, so the value reported tells which of
        // the two was used.
        const auto m5 = order("M", 5, 1001, "I", due, "BUILDBASE", 77);
        test::addItem(pc.db(), m5, "001", 4, 20);
        order("M", 6, 1001, "C", due);
        order("M", 7, 2002, "I", due, "OTHER");
    }

    // Answers the stored order, to which items and receipts are then added. The stored net total
    // is 0 unless given, so a hire value in the report must have come from the items.
    Stored<Order> order(const char* type, int code, int job, const char* status, Date required,
                        const char* vendor = "BUILDBASE", int stored = 0)
    {
        return test::add(pc.db(), BVTORDR,
                         {.code = number(code),
                          .orderNo = QString("%1/%2/%3").arg(job).arg(type).arg(code, 10), // its number right-justified
                          .projectNo = number(job),
                          .date = Date(2026, 6, 1),
                          .dateReqd = required,
                          .oType = type,
                          .supplier = vendor,
                          .status = status,
                          .netTotal = Decimal(stored)});
    }

    test::Workstation pc;
};

TEST_F(JobMaterials, SelectByJobVendorTypeCancelledAndPlantStillOut)
{
    struct Case {
        const char* what;
        Filters filters;
        QStringList orders;
    };
    // Within a job the type is compared before the number, so M5 stands before P1; M7 comes last
    // because job 2002 follows 1001. M6 is the cancelled one.
    const QStringList notCancelled{"M5", "P1", "P2", "P3", "P4", "P5", "M7"};
    // The first tick lets cancelled orders in, the second keeps to plant still out. Under the
    // second, P1 stays for its 3 and P4 for its -1, while P2 is not yet past its date, P3 is on
    // hold and P5 has no items.
    for (const Case& c : std::vector<Case>{
             {"every order but the cancelled, by job, type and number", {}, notCancelled},
             {"the cancelled too", {.ticks = {true}}, {"M5", "M6", "P1", "P2", "P3", "P4", "P5", "M7"}},
             {"plant out past its date, or over-returned", {.ticks = {false, true}}, {"P1", "P4"}},
             {"a cancelled order is never outstanding", {.ticks = {true, true}}, {"P1", "P4"}},
             {"one type", {.oType = "P"}, {"P1", "P2", "P3", "P4", "P5"}},
             {"one job", {.projectNo = number(2002)}, {"M7"}},
             {"one vendor", {.party = "OTHER"}, {"M7"}},
             {"a job without orders", {.projectNo = number(200)}, {}},
         }) {
        SCOPED_TRACE(c.what);
        Unstopped tally;
        QStringList orders;
        for (const MaterialsLine& line : jobMaterials(pc.db(), c.filters, pc.clock.today(), tally))
            orders << line.order.oType.trimmed() + line.order.code.trimmed();
        EXPECT_EQ(orders, c.orders);
    }
}

TEST_F(JobMaterials, ValueHireOrdersByAllTheirItemsAndListWhatIsStillOut)
{
    Unstopped tally;
    const auto lines = jobMaterials(pc.db(), {.ticks = {false, true}}, pc.clock.today(), tally);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].netTotal, 150) << "the fixed price and the priced item";
    ASSERT_EQ(lines[0].items.size(), 1U) << "the settled fixed-price item is left out";
    EXPECT_EQ(lines[0].items[0].balance, 3);
    EXPECT_EQ(lines[1].items[0].balance, -1);

    // Without the second tick M5 comes first and P1 second, now with its settled item as well.
    const auto all = jobMaterials(pc.db(), {}, pc.clock.today(), tally);
    EXPECT_EQ(all[0].netTotal, 77) << "a material order keeps its stored value";
    EXPECT_EQ(all[1].items.size(), 2U);
}

TEST_F(JobMaterials, DialogRemembersOutstandingOnlyAndSaysWhenNothingIsLeft)
{
    {
        // The inner block ends the first dialog before another is opened below, so the tick found
        // there has outlived the dialog in which it was changed.
        Driver user([&] { prnJobMaterials(pc.context); });
        EXPECT_EQ(user.caption(), "Job/Project  Materials/Plant Report");
        EXPECT_TRUE(user.isTicked("Outstanding Items Only")) << "as the program starts";
        user.click("Preview / Print Report");
        user.expectForm("No. Of Copies Required");
        user.click("Print");
        user.expectForm("Job/Project  Materials/Plant Report");
        const std::string text = test::textOf(pc.printers.jobs.back().document, "JobMaterials");
        EXPECT_THAT(text, HasSubstr("Job 1001"));
        EXPECT_THAT(text, HasSubstr("1001/P/1")) << "the number closed up, as on the order";
        EXPECT_THAT(text, HasSubstr("P Plant Hire (Hire)"));
        EXPECT_THAT(text, HasSubstr("3.00 still on hire"));
        EXPECT_THAT(text, HasSubstr("Still on hire"));
        EXPECT_THAT(text, HasSubstr("150.00"));
        EXPECT_THAT(text, Not(HasSubstr("1001/M/5")));
        EXPECT_THAT(text, HasSubstr("Plant still on hire only"));

        user.tick("Outstanding Items Only", false);
        // Job 200 has no orders. Here the copies are asked for before the search is made, so the
        // message follows Print and not the first button.
        user.fill("Project/Job No.", "200");
        user.click("Preview / Print Report");
        user.click("Print");
        user.expectMessage("Nothing to Report");
        user.expectForm("Job/Project  Materials/Plant Report");
        user.click("Preview / Print Report");
        user.click("Close"); // the choice holds though nothing was printed
        user.click("Quit");
        user.expectFinished();
    }
    Driver again([&] { prnJobMaterials(pc.context); });
    EXPECT_FALSE(again.isTicked("Outstanding Items Only"));
    again.click("Quit");
    again.expectFinished();
}

} // namespace
} // namespace borvantis::reports
