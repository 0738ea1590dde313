/*
 * Drives the forms around a supplier as a user would, and checks what they show as well as what
 * they leave in the database, on the clipboard, at the printer and in exported files. A Driver
 * runs one form call and is steered by captions; a value the call returns is read after
 * expectFinished, once the call has ended. The fixture stocks the tables before a form opens, and
 * a test adds the further rows it needs. ANN, a signatory, is logged in unless a test logs in
 * someone else.
 */
#include "common/colours.h"
#include "common/lookups.h"
#include "platform/print/forms/preview.h"
#include "suppliers/forms/supplier_extras.h"
#include "suppliers/rules/narratives.h"
#include "suppliers/rules/performance.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "support/suppliers/suppliers.h"
#include "tables/contracts.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

using suppliers::PartyType;

class SupplierExtras : public testing::Test {
protected:
    SupplierExtras()
    {
        add(pc.db(), BVTCCOD, {.code = " 42", .descrip = "Groundworks"});
        add(pc.db(), BVTCCOD, {.code = " 50", .descrip = "Roofing"});
        add(pc.db(), BVTSUPP, compliantSupplier("ACME", "ACME GROUNDWORKS"));
        add(pc.db(), BVTSUPP, compliantSupplier("BOLT", "BOLT FIXINGS"));
        // BOLT is tied to trade 42 by a link row, while ACME has no link and has to be found
        // through its own default cost code. The second link names GONE, for which there is no
        // supplier row.
        add(pc.db(), BVTSTRA, {.trade = " 42", .supplier = "BOLT"});
        add(pc.db(), BVTSTRA, {.trade = " 42", .supplier = "GONE"});
        // VBAD puts BOLT under a red card, which the search by trade has to refuse.
        addNarrative(pc.db(), "BOLT", "VBAD", Date(2026, 6, 1));
    }

    Workstation pc{{.nameRef = "ANN", .signatory = true}};
};

TEST_F(SupplierExtras, TheSearchByTradeListsLinksAndDefaultsOnceAndRefusesARedCard)
{
    std::optional<Text<10>> picked;
    Driver user([&] { picked = suppliers::selSupplierByTrade(pc.context); });
    GridSteps suppliers(user, "Suppliers");
    EXPECT_EQ(suppliers.column("Code"), QStringList({"ACME", "BOLT"}));
    // Two links went in and one is left: the search drops the link whose supplier does not exist.
    EXPECT_EQ(pc.db()[BVTSTRA].count(), 1U);
    // BOLT is listed despite its card, but selecting it leaves the form open and picks nothing.
    suppliers.select("BOLT");
    user.click("Select Supplier");
    user.expectForm("Select Supplier By Trade/Skill");
    // The find box works on the start of a code. No supplier here has a trade beginning with 5,
    // although cost code 50 exists; a 4 is enough to bring back those under 42.
    user.type("Find (by Cost Code)", " 5");
    EXPECT_TRUE(suppliers.column("Code").isEmpty());
    user.type("Find (by Cost Code)", " 4");
    suppliers.select("ACME");
    user.click("Select Supplier");
    user.expectFinished();
    EXPECT_EQ(picked, Text<10>("ACME"));
}

// The supplier's rating is that of its latest rated contract. Contract 1 is dated May and contract
// 2 April, so contract 1 decides for as long as it has a rating.
TEST_F(SupplierExtras, RatingAContractChangesTheSuppliersRating)
{
    add(pc.db(), BVTCONT,
        {.code = number(1),
         .contractNo = "1001/SC/1/42",
         .supplier = "ACME",
         .hsRate = "A",
         .hsDate = Date(2026, 5, 1)});
    add(pc.db(), BVTCONT,
        {.code = number(2),
         .contractNo = "1001/SC/2/42",
         .supplier = "ACME",
         .hsRate = "B",
         .hsDate = Date(2026, 4, 1)});
    // This contract has no rating or date, yet it still has to be listed so that it can be rated.
    add(pc.db(), BVTCONT, {.code = number(3), .contractNo = "1001/SC/3/42", .supplier = "ACME"});
    Driver user([&] { suppliers::runSupplierHsRecord(pc.context, "ACME"); });
    GridSteps contracts(user);
    EXPECT_EQ(contracts.column("Contract/Order"), QStringList({"1001/SC/3/42", "1001/SC/2/42", "1001/SC/1/42"}));
    EXPECT_EQ(contracts.cell("Contract/Order"), "1001/SC/1/42");
    // Moving through the boxes without a change must not stamp the contract as updated.
    user.click("Date Rated");
    user.click("Rated By");
    EXPECT_TRUE(pc.db()[BVTCONT].by(&Contract::code).find(number(1))->hsUpdated.isEmpty());
    user.choose("H & S Rating", "C-Rated");
    user.click("Date Rated");
    EXPECT_EQ(supplierHsRating(pc.db(), "ACME"), "C");
    EXPECT_EQ(pc.db()[BVTCONT].by(&Contract::code).find(number(1))->hsUpdated, pc.context.today());
    // With contract 1 no longer rated, the April contract is the latest one left, so the supplier
    // falls back to its B.
    user.choose("H & S Rating", "Not Rated");
    user.click("Date Rated");
    EXPECT_EQ(supplierHsRating(pc.db(), "ACME"), "B");
    user.press(Qt::Key_Escape);
    user.expectFinished();

    Driver none([&] { suppliers::runSupplierHsRecord(pc.context, "BOLT"); });
    EXPECT_EQ(none.expectMessage("No H&S Record Found"), "No History");
    none.expectFinished();
}

TEST_F(SupplierExtras, PerformanceIsCopiedForALetter)
{
    Companions companions(pc.db());
    add(companions.quennick, QRVPERF,
        {.supplier = "ACME",
         .pType = "S",
         .jobNo = number(1001),
         .date = Date(2026, 2, 1),
         .raisedBy = "ANN",
         .rating = "3",
         .hsPerf = Decimal(75),
         .comments = "Tidy site"});
    // Same supplier code but another party type, so job 1002 must stay out of the supplier's list
    // and out of the copied text.
    add(companions.quennick, QRVPERF,
        {.supplier = "ACME",
         .pType = "V",
         .jobNo = number(1002),
         .date = Date(2026, 1, 1),
         .raisedBy = "BEN",
         .rating = "1",
         .hsPerf = Decimal(100)});
    EXPECT_TRUE(suppliers::hasPerformance(pc.context, PartyType::supplier, "ACME"));
    EXPECT_FALSE(suppliers::hasPerformance(pc.context, PartyType::supplier, "BOLT"));
    Driver user(
        [&] { suppliers::showPerformance(pc.context, PartyType::supplier, "ACME", "Performance for Supplier ACME"); });
    EXPECT_EQ(GridSteps(user).column("Project No."), QStringList({"1001"}));
    user.click("Copy Performance to Clipboard");
    EXPECT_EQ(user.expectMessage("Performance Details copied to Clipboard."), "Done");
    user.press(Qt::Key_Escape);
    user.expectFinished();
    // Columns are parted by tabs and lines end in CR LF so that the text pastes into a letter. The
    // job number is set right in ten places, and the rater's name is filled out to 60 although its
    // heading is not.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Performance for Supplier ACME\r\nJob Number\t   Date   \tRated By\tRating\tH&S Perf.\r\n      1001\t"
              "01/02/2026\t" +
                  QString("ANN").leftJustified(60) + "\t  3   \t 75.00%\r\nComments:\r\nTidy site\r\n");

    // With nothing to show the call gives a message and ends without opening a form.
    Driver none([&] { suppliers::showPerformance(pc.context, PartyType::supplier, "BOLT", "x"); });
    EXPECT_EQ(none.expectMessage("No Previous Performance to View"), "No Performance Records");
    none.expectFinished();
}

TEST_F(SupplierExtras, PrintsLabelsAndExportsFromTheSelectForm)
{
    Driver user([&] { suppliers::prnComp(pc.context, "ACME"); });
    EXPECT_TRUE(user.has("Export Supplier Contract Values to Excel"));
    user.click("Label");
    user.expectForm("Print Labels");
    user.click("Label 14");
    // Whole Sheet ticks the labels and locks them; going back to Selected Labels clears the ticks,
    // so label 14 has to be ticked again.
    user.click("Whole Sheet");
    EXPECT_TRUE(user.isTicked("Label 3"));
    EXPECT_FALSE(user.isEnabled("Label 3"));
    user.click("Selected Labels");
    EXPECT_FALSE(user.isTicked("Label 3"));
    user.tick("Label 14");
    user.click("Preview");
    user.expectForm("Preview");
    // The cast to a reference throws if the open form is not the preview, which ends the test here
    // instead of reading a wrong object.
    const auto& labels = dynamic_cast<print::Preview&>(*user.form()).document();
    ASSERT_EQ(labels.pages.size(), 1U);
    std::vector<QPointF> names;
    for (const auto& text : labels.pages[0].marks.texts) {
        if (text.text == "ACME GROUNDWORKS")
            names.push_back(text.at);
    }
    // One name on the page proves that the other labels stayed blank, and its place, beyond 105
    // across and 250 down, that the label chosen was used and not one near the top.
    ASSERT_EQ(names.size(), 1U);
    EXPECT_GT(names[0].x(), 105);
    EXPECT_GT(names[0].y(), 250);
    user.press(Qt::Key_Escape);
    user.click("Close");

    user.click("Supplier Logs (All)");
    EXPECT_EQ(user.caption(), "Print Preview - Suppliers Logs");
    user.click("Print");
    ASSERT_EQ(pc.printers.jobs.size(), 1U);
    EXPECT_EQ(pc.printers.jobs[0].printer, pc.printers.current());
    // The preview has to survive the refusal: it is closed with Escape afterwards and the next
    // report opens as usual.
    pc.printers.switchedOff = true; // a printer that refuses is the user's to sort out, not a fault of the program
    user.click("Print");
    user.expectMessage("IF NONE OF THE ABOVE WORK, CONTACT YOUR IT SUPPORT");
    pc.printers.switchedOff = false;
    user.press(Qt::Key_Escape);
    user.click("Last Orders!");
    EXPECT_EQ(user.caption(), "Print Preview - Last Orders - Approved Suppliers without an Order for a Year");
    user.press(Qt::Key_Escape);

    user.click("Export 'Not Reviewed' Suppliers to Excel");
    // value(0) gives an empty string when nothing was opened, so a failed export shows as a
    // mismatch and does not stop the run.
    EXPECT_EQ(pc.desktop.opened.value(0), pc.context.places.tempDir + "NotReviewedSuppliers.xls");

    // A file that cannot be written is named, and work goes on.
    QDir(pc.context.places.tempDir).mkdir("SupplierSummary.xls");
    // A directory now stands where the export wants its file, so opening that path for writing
    // must fail.
    user.click("Export Supplier Summary to Excel");
    // Reading the message leaves it standing; expectMessage then finds the same box and answers
    // it.
    EXPECT_THAT(user.message().toStdString(), testing::HasSubstr("SupplierSummary.xls"));
    user.expectMessage("SupplierSummary.xls");

    user.click("Export Supplier Contract Values to Excel");
    user.type("Password", "SECRET");
    user.click("Ok");
    user.expectForm("Export Supplier Values to Excel");
    EXPECT_EQ(user.value("Report for Year"), "26");
    // A single digit is filled out to two, so 5 becomes 05 when the box is left.
    user.fill("Report for Year", "5");
    EXPECT_EQ(user.value("Report for Year"), "05");
    user.click("Export Supplier Contract Values");
    EXPECT_EQ(pc.desktop.opened.last(), pc.context.places.tempDir + "SupplierValues.xls");
    user.press(Qt::Key_Escape);
    user.click("Close");
    user.expectFinished();

    // Being a signatory is not enough for the contract values: with buySign set as well, the
    // button is not there.
    pc.logIn({.nameRef = "BEN", .signatory = true, .buySign = true});
    Driver buyer([&] { suppliers::prnComp(pc.context, "ACME"); });
    EXPECT_FALSE(buyer.has("Export Supplier Contract Values to Excel"));
    buyer.press(Qt::Key_Escape);
    buyer.expectFinished();
}

TEST_F(SupplierExtras, NarrativesAreEditedByTheirAuthorAndShownWhole)
{
    // Narratives are listed newest first, so the form opens on BEN's of 3 June, which ANN may not
    // edit. Her own of 2 June comes second, which is why it is read back at index 1.
    addNarrative(pc.db(), "ACME", "GOOD", Date(2026, 6, 2), "10:00:00", "ANN");
    addNarrative(pc.db(), "ACME", "OK", Date(2026, 6, 3), "10:00:00", "BEN");
    Driver user([&] { suppliers::runNarratives(pc.context, PartyType::supplier, "ACME"); });
    GridSteps grid(user);
    EXPECT_FALSE(user.isEnabled("Edit Comment"));
    grid.select("ANN      02/06/2026 10:00:00: GOOD\r\nGOOD remark");
    EXPECT_TRUE(user.isEnabled("Edit Comment"));
    user.click("Edit Comment");
    user.expectForm("Edit Narrative");
    user.type("Narrative", "");
    user.click("Save Comment");
    // An empty text is refused and the edit form stays open, so the same edit can go on.
    EXPECT_EQ(user.expectMessage("You must enter some narrative"), "Problem");
    user.type("Narrative", "Good work on the drainage.");
    user.click("Save Comment");
    user.expectForm("Narratives");
    EXPECT_EQ(suppliers::narrativesOf(pc.db(), {PartyType::supplier, "ACME"})[1].comments,
              "Good work on the drainage.");
    grid.doubleClick();
    user.expectForm("Narrative");
    user.press(Qt::Key_Escape);
    user.click("Copy All");
    EXPECT_EQ(pc.desktop.opened.value(0), pc.context.places.tempDir + "Supplier Comments.TXT");
    QFile copied(pc.desktop.opened.value(0));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    // The file starts with the newest narrative, and a rule of 80 dashes parts it from the next.
    EXPECT_TRUE(
        copied.readAll().startsWith("BEN      03/06/2026 10:00:00: OK  \r\nOK remark\r\n" + QByteArray(80, '-')));
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

} // namespace
} // namespace borvantis::test
