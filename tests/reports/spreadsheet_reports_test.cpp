/*
 * Runs the dialogs that export to a spreadsheet and checks the workbooks they make. A Driver fills
 * in a dialog and starts the run, the test desktop notes the path of a workbook it opens, and
 * lastBook reads the newest one back through a separate Python reader, so the writer is not
 * checked against itself. Cells are expected at fixed places, so a change to the stored records
 * can move the rows tested after them. The desktop is also made to refuse, to see that the dialog
 * stays usable.
 */
#include "reports/forms/prn_spreadsheets.h"
#include "reports/layouts/job_exports.h"
#include "support/common/workstation.h"
#include "support/os/run_program.h"
#include "support/suppliers/suppliers.h"
#include "support/values/checkout.h"
#include "tables/contracts.h"
#include "tables/orders.h"
#include "tables/suppliers.h"
#include "tables/variations.h"
#include "tables/vendors.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace borvantis::reports {
namespace {

using test::Driver;
using test::number;

/// The workbook as an independent reader finds it: values and their types, looks, merges and widths.
class Book {
public:
    // The reader prints one JSON object, with the cells keyed by their address. If its output
    // cannot be parsed, the object is empty, and the accessors then give blanks, zeros and "-"
    // rather than fail by themselves.
    explicit Book(const QString& path)
        : book_(QJsonDocument::fromJson(
                    test::outputOf("/usr/bin/python3",
                                   {test::checkoutPath("tests/data/office/read_titled_sheet.py"), path})
                        .toUtf8())
                    .object())
    {}

    QJsonObject cell(const QString& at) const { return book_.value("cells").toObject().value(at).toObject(); }
    // An absent cell and one holding a number both give an empty text, so has() or the cell's type
    // must be checked where that difference counts.
    QString text(const QString& at) const { return cell(at).value("value").toString(); }
    double number(const QString& at) const { return cell(at).value("value").toDouble(); }
    // A cell can be listed for its borders alone, so a null value and an undefined one both count
    // as empty. Such a cell is not there for has() and can still be boxed.
    bool has(const QString& at) const
    {
        const QJsonValue value = cell(at).value("value");
        return !value.isNull() && !value.isUndefined();
    }
    QString fill(const QString& at) const { return cell(at).value("fill").toString("-"); }
    /// "thin/FF0000", or "-" when there is none.
    QString edge(const QString& at, int side) const
    {
        const QJsonObject found = cell(at);
        const QJsonArray edges = found.value("edges").toArray();
        const QJsonArray edge = edges.at(side).toArray();
        return edge.isEmpty() ? "-" : edge[0].toString() + "/" + edge[1].toString();
    }
    bool boxed(const QString& at) const
    {
        // Thin black is required on all four sides; a hairline or a red edge does not pass.
        for (int side = 0; side < 4; ++side) {
            if (edge(at, side) != "thin/000000")
                return false;
        }
        return true;
    }
    const QJsonObject& json() const { return book_; }

private:
    QJsonObject book_;
};

// The values are positions in the reader's list of edges, so their order must follow that list.
// The enum is unscoped so that a side passes as the int that edge() takes.
enum Side { left, upper, right, lower };

class SpreadsheetDialogs : public testing::Test {
protected:
    SpreadsheetDialogs()
    {
        test::add(pc.db(), BVTSUPP, test::compliantSupplier("ACME", "ACME GROUNDWORKS"));
        test::add(pc.db(), BVTSUPP, test::compliantSupplier("BOLT", "BOLT FIXINGS"));
    }

    /// The workbook that the last run opened. With BORVANTIS_SCREENSHOTS set to a folder, it is kept there under the
    /// name given, to be looked at.
    Book lastBook(const QString& name = {}) const
    {
        // An expectation and not an assertion, as ASSERT macros cannot be used in a function that
        // returns a value. The test runs on after a failure here, so the list is checked again
        // before each back().
        EXPECT_FALSE(pc.desktop.opened.isEmpty());
        if (const QString kept = qEnvironmentVariable("BORVANTIS_SCREENSHOTS");
            !kept.isEmpty() && !name.isEmpty() && !pc.desktop.opened.isEmpty())
            QFile::copy(pc.desktop.opened.back(), kept + "/" + name + ".xlsx");
        return Book(pc.desktop.opened.isEmpty() ? QString() : pc.desktop.opened.back());
    }

    /// Refused by the desktop, the run says so in the words users know and leaves the dialog for another try.
    void cannotBeOpened(Driver& user, const QString& run, const QString& caption)
    {
        // The count must stay as it was: a refused workbook is not among those opened. In a dialog
        // that reports an empty search, the choices must find something first, or that message
        // would come instead.
        const qsizetype before = pc.desktop.opened.size();
        pc.desktop.refuses = true;
        user.click(run);
        user.expectMessage("Unable to load Excel");
        user.expectForm(caption);
        pc.desktop.refuses = false;
        EXPECT_EQ(pc.desktop.opened.size(), before);
    }

    test::Workstation pc; // today is Monday 15 June 2026
};

TEST_F(SpreadsheetDialogs, AllocationDrawsEachSuppliersContractsWithTheirBarsAndTotals)
{
    struct Let {
        int code;
        const char* supplier;
        Date start, end;
        Decimal value;
        const char* costCode;
    };
    // In the period first offered, 8 June to 1 September, contracts 1 to 3 overlap and contract 4,
    // from December, does not. Contract 2 has an end and no start. The cost codes carry a leading
    // blank, which the summary is expected to trim.
    for (const Let& c : std::vector<Let>{
             {1, "ACME", Date(2026, 6, 10), Date(2026, 6, 20), 1000.00_d, " 10"},
             {2, "ACME", {}, Date(2026, 6, 12), 250.50_d, ""},
             {3, "BOLT", Date(2026, 6, 1), Date(2026, 7, 31), 99.99_d, " 10"},
             {4, "BOLT", Date(2026, 12, 1), Date(2027, 1, 31), 5.00_d, " 10"},
         })
        test::add(pc.db(), BVTCONT,
                  {.code = number(c.code),
                   .supplier = c.supplier,
                   .finValue = c.value,
                   .descrip = "Kingsmead Road",
                   .startDt = c.start,
                   .endDt = c.end,
                   .contact = "J SMITH",
                   .costCode = c.costCode});
    Driver user([&] { prnSupplierAllocation(pc.context); });
    EXPECT_EQ(user.value("From Date"), "08/06/2026");
    EXPECT_EQ(user.value("To Date"), "01/09/2026");
    user.click("Allocation Sheet");
    EXPECT_EQ(user.value("Message"), "Done...");
    ASSERT_FALSE(pc.desktop.opened.isEmpty());
    EXPECT_EQ(QFileInfo(pc.desktop.opened.back()).fileName(), "Supplier Sub-Contract Allocation Report.xlsx")
        << "the caption's slash gives one blank, not a gap, in the name the spreadsheet program shows";
    {
        // Row 8 is contract 2, row 9 contract 1, row 10 their total of 250.50 + 1000.00, row 11 is
        // empty, and BOLT starts at row 12.
        const Book book = lastBook("SupplierAllocation");
        EXPECT_EQ(book.text("A3"), "Supplier Allocation");
        EXPECT_TRUE(book.text("A4").startsWith("As at: 15 June 2026"));
        EXPECT_EQ(book.text("C6"), "Value");
        EXPECT_TRUE(book.boxed("G6"));
        // ACME: the undated start first, the supplier on its first row only, then the total and an empty row.
        EXPECT_EQ(book.text("A8"), "ACME");
        EXPECT_EQ(book.text("B8"), "2");
        EXPECT_EQ(book.text("E8"), QString(17, ' ')) << "no start date: the long date's blanks";
        EXPECT_FALSE(book.has("A9"));
        EXPECT_FALSE(book.boxed("A9"));
        EXPECT_EQ(book.text("E9"), "10 June 2026     ") << "a long date keeps its padding to 17";
        EXPECT_EQ(book.cell("C10").value("type").toString(), "n");
        EXPECT_EQ(book.number("C10"), 1250.5);
        EXPECT_EQ(book.cell("C10").value("format").toString(), "£#,##0.00");
        EXPECT_FALSE(book.has("A11"));
        EXPECT_EQ(book.text("A12"), "BOLT");
        // Row 13 is BOLT's total. Had contract 4 been taken, its 5.00 would stand here and the
        // total one row lower.
        EXPECT_EQ(book.number("C13"), 99.99);
        EXPECT_FALSE(book.has("A16")) << "contract 4 runs outside the period";
        EXPECT_EQ(book.cell("H6").value("align").toString(), "center");
        // Today, 15 June, is the eighth day: column O. Its red edge stands over the hairline grid.
        struct Case {
            QString at, fill, leftEdge;
        };
        // Column H is 8 June, so N is the 14th and O the 15th. Contract 2 ends on the 12th, column
        // L, which leaves O8 in the colour of today alone; contract 1 runs from the 10th to the
        // 20th, J to T, and so covers both N9 and O9.
        for (const Case& c : std::vector<Case>{
                 {"O5", "FFFF99", "thin/FF0000"},
                 {"O8", "FFFF99", "thin/FF0000"}, // ended on the 12th
                 {"O9", "0000FF", "thin/FF0000"}, // running today
                 {"N9", "00FFFF", "hair/000000"}, // the day before: turquoise
                 {"O10", "-", "hair/000000"},     // the total row is not marked
                 {"H8", "00FFFF", "hair/000000"}, // no start: from the first day
             }) {
            SCOPED_TRACE(c.at.toStdString());
            EXPECT_EQ(book.fill(c.at), c.fill);
            EXPECT_EQ(book.edge(c.at, left), c.leftEdge);
        }
    }

    user.click("Summarise");
    {
        // Here the rows go by cost code and then by supplier: contract 2 without a code, then code
        // 10 for ACME and code 10 for BOLT.
        const Book book = lastBook("SupplierAllocationSummary");
        EXPECT_EQ(book.text("A3"), "Supplier Allocation Summary");
        EXPECT_EQ(book.text("A6"), "CostCode");
        EXPECT_FALSE(book.has("A8")) << "no cost code, first";
        EXPECT_TRUE(book.boxed("A8"));
        EXPECT_EQ(book.number("C8"), 250.5);
        EXPECT_EQ(book.text("A9"), "10");
        EXPECT_EQ(book.text("B10"), "BOLT");
        EXPECT_FALSE(book.has("A11")) << "no grand total";
    }

    // A year of one day is not merged into the next year's cell, so the workbook stays sound.
    user.fill("From Date", "31/12/2026");
    user.fill("To Date", "10/01/2027");
    user.click("Allocation Sheet");
    {
        const Book book = lastBook("SupplierAllocationNewYear");
        // Contract 4 runs from 1 December 2026 to 31 January 2027, so this period has something to
        // draw. 31 December alone is column H and 2027 starts in I, so a merge of H3:I3 would
        // overlap I3:J3.
        EXPECT_EQ(book.json().value("merged").toArray(), QJsonArray{"I3:J3"});
        EXPECT_EQ(book.number("H3"), 2026);
        EXPECT_EQ(book.number("I3"), 2027);
    }

    // 20 July is 200 days after 1 January, and counting both ends gives a column more. H is the
    // 8th column, so the last is the 208th: 7 x 26 + 26, which is GZ.
    user.fill("From Date", "01/01/2027");
    user.fill("To Date", "20/07/2027");
    user.click("Allocation Sheet");
    EXPECT_EQ(lastBook().number("GZ5"), 20) << "200 days: 201 columns, the last GZ";
    user.fill("To Date", "21/07/2027");
    // Counted before the refused run, so that opened + 1 further down shows the sheet added none
    // and the summary one.
    const qsizetype opened = pc.desktop.opened.size();
    user.click("Allocation Sheet");
    user.expectMessage("The range of dates can only be up to 200 Days (number of columns in an Excel spreadsheet)");
    EXPECT_EQ(user.focused(), "To Date");
    user.click("Summarise");
    EXPECT_EQ(pc.desktop.opened.size(), opened + 1) << "the summary has no such limit";

    // Contract 2 is not found here either: its missing start does not make it open-ended, as it
    // ended on 12 June 2026.
    user.fill("From Date", "01/08/2030");
    user.fill("To Date", "02/08/2030");
    user.click("Summarise");
    user.expectMessage("Sorry No Sub-Contract/Orders found matching your criteria.");
    // Back to a period with contracts, or the runs below would stop at the message for an empty
    // search.
    user.fill("From Date", "08/06/2026");
    user.fill("To Date", "01/09/2026");
    cannotBeOpened(user, "Allocation Sheet", "Supplier / Sub-Contract Allocation Report");
    cannotBeOpened(user, "Summarise", "Supplier / Sub-Contract Allocation Report");
    user.click("Quit");
    user.expectFinished();
}

TEST_F(SpreadsheetDialogs, NarrativesListEachSuppliersOldestFirstAndKeepTheirTextsAsText)
{
    // The text begins with an equals sign and holds a carriage return with its line feed. E9 must
    // keep it as a string, not a formula, and with the line feed alone.
    test::add(pc.db(), BVTNARR,
              {.nType = "S",
               .raisedBy = "ANN",
               .raisedDt = Date(2026, 6, 1),
               .raisedTm = "09:00:00",
               .supplier = "ACME",
               .nStatus = "VBAD",
               .comments = "=SUM(A1:A2)\r\nleft the site unsafe"});
    // Raised on the first day of the period the dialog offers, which shows that this day is
    // included. It is stored second and must be listed first, being the older.
    test::add(pc.db(), BVTNARR,
              {.nType = "S",
               .raisedDt = Date(2025, 6, 1),
               .raisedTm = "16:30:00",
               .supplier = "ACME",
               .nStatus = "GOOD",
               .comments = "on time"});
    test::add(pc.db(), BVTNARR,
              {.nType = "S",
               .raisedDt = Date(2026, 5, 5),
               .raisedTm = "08:00:00",
               .supplier = "GONE",
               .comments = "no longer on the register"});
    test::add(pc.db(), BVTNARR,
              {.nType = "V", .raisedDt = Date(2026, 5, 5), .supplier = "ACME", .comments = "a vendor's"});
    Driver user([&] { prnSupplierNarratives(pc.context); });
    EXPECT_EQ(user.value("From Date"), "01/06/2025");
    EXPECT_EQ(user.value("To Date"), "01/07/2026");
    user.click("Narratives Sheet");
    EXPECT_EQ(user.value("Message"), "Done...");
    const Book book = lastBook("SupplierNarratives");
    EXPECT_EQ(book.text("A3"), "Supplier Narratives");
    EXPECT_FALSE(book.has("A6")) << "no headings";
    EXPECT_EQ(book.text("A8"), "ACME - ACME GROUNDWORKS");
    EXPECT_EQ(book.text("E8"), "on time");
    // The date itself takes 12 characters; five blanks of padding and the one before "at" make the
    // six seen here.
    EXPECT_EQ(book.text("C8"), "01 June 2025      at 16:30:00") << "the long date is padded to 17";
    EXPECT_FALSE(book.has("A9"));
    EXPECT_EQ(book.text("B9"), "ANN");
    EXPECT_EQ(book.text("D9"), "VBAD");
    EXPECT_EQ(book.cell("E9").value("type").toString(), "s");
    EXPECT_EQ(book.text("E9"), "=SUM(A1:A2)\nleft the site unsafe");
    EXPECT_TRUE(book.boxed("E9"));
    // ACME fills rows 8 and 9. The narrative of type V is also under ACME and would push GONE down
    // to row 13 if it were taken.
    EXPECT_EQ(book.text("A12"), "GONE - ") << "two empty rows, then the next supplier, whose name has gone";
    EXPECT_FALSE(book.has("A15")) << "never a vendor's";

    // From Date still holds 01/06/2025, so both ends of the period are the same day, and that is
    // refused.
    user.fill("To Date", "01/06/2025");
    user.click("Narratives Sheet");
    user.expectMessage("The end date must be after the start date");
    user.fill("From Date", "01/01/2020");
    user.fill("To Date", "02/01/2020");
    user.click("Narratives Sheet");
    user.expectMessage("Sorry No Narratives found matching your criteria.");
    user.fill("To Date", "01/07/2026");
    cannotBeOpened(user, "Narratives Sheet", "Supplier / Sub-Contractor Narratives");
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

TEST_F(SpreadsheetDialogs, AssessmentsArePlainListsEvenWhenNothingIsFound)
{
    // Assessed on 1 January 2026, the first day offered, and so taken; the contract after it was
    // assessed one day earlier and is not.
    test::add(pc.db(), BVTCONT,
              {.code = number(2),
               .contractNo = "123/SC/2",
               .date = Date(2026, 2, 1),
               .supplier = "BOLT",
               .descrip = "Roofing",
               .workscope = "Strip and\r\nrecover",
               .hsRate = "B",
               .hsNote = "Harness seen",
               .hsDate = Date(2026, 1, 1),
               .hsBy = "ANN"});
    test::add(pc.db(), BVTCONT, {.code = number(1), .supplier = "ACME", .hsRate = "A", .hsDate = Date(2025, 12, 31)});
    Driver user([&] { prnHsAssessmentSummary(pc.context); });
    EXPECT_EQ(user.value("Heading"), "H & S Assessment Summary");
    EXPECT_EQ(user.value("Message"), "");
    EXPECT_EQ(user.value("Start Date"), "01/01/2026");
    EXPECT_EQ(user.value("End Date"), "15/06/2026");
    user.click("Assessment List");
    user.expectForm("H & S Assessment Summary");
    // The code right-justified to ten characters, a blank, then the supplier filled up to ten.
    EXPECT_EQ(user.value("Message"), "         2 BOLT      ") << "the last contract taken";
    {
        const Book book = lastBook("HsAssessmentSummary");
        EXPECT_EQ(book.text("A1"), "Code");
        EXPECT_EQ(book.text("K1"), "H&S Updated");
        EXPECT_FALSE(book.boxed("A1"));
        EXPECT_EQ(book.text("A2"), "         2") << "as stored";
        EXPECT_EQ(book.text("D2"), "01 February 2026 ") << "a long date keeps its padding to 17";
        EXPECT_EQ(book.text("G2"), "01 January 2026  ");
        EXPECT_EQ(book.text("F2"), "Strip and\nrecover");
        EXPECT_EQ(book.text("I2"), "B");
        EXPECT_EQ(book.text("K2"), QString(17, ' ')) << "never updated";
        EXPECT_FALSE(book.has("A3")) << "assessed last year";
        EXPECT_EQ(book.json().value("widths").toObject().value("F").toDouble(), 80);
        EXPECT_EQ(book.json().value("widths").toObject().value("J").toDouble(), 80);
        // QJsonValue() is null, which differs from undefined, so the reader has to report the key
        // without a value; a key that was absent would fail.
        EXPECT_EQ(book.json().value("titleRows"), QJsonValue()) << "no page set-up";
    }
    // The start now lies after the end, 15/06/2026. The dialog makes no complaint and still writes
    // a workbook, so the number opened reaches 2 below, and the refusal after that needs no other
    // dates.
    user.fill("Start Date", "01/01/2027");
    user.click("Assessment List");
    EXPECT_EQ(lastBook().text("A1"), "Code") << "the headings alone, and no message";
    EXPECT_FALSE(lastBook().has("A2"));
    EXPECT_EQ(user.value("Message"), "Extracting Data...") << "no contract taken to show";
    EXPECT_EQ(pc.desktop.opened.size(), 2);
    cannotBeOpened(user, "Assessment List", "H & S Assessment Summary");
    user.click("Quit");
    user.expectFinished();
}

TEST_F(SpreadsheetDialogs, VariationsByJobNeedAJobOrASupplierAndListOneBlockPerJob)
{
    // Both jobs have contracts with ACME, so the supplier alone finds them. As plain text 123
    // would sort before 77; the stored numbers are right-justified, and 77 comes first.
    test::add(pc.db(), BVTCONT,
              {.code = number(1), .contractNo = "123/SC/1", .projectNo = number(123), .supplier = "ACME"});
    test::add(pc.db(), BVTCONT,
              {.code = number(2), .contractNo = "77/SC/2", .projectNo = number(77), .supplier = "ACME"});
    test::add(pc.db(), BVTVARI,
              {.contract = number(1),
               .identNo = "0000000001",
               .serialNo = "0000000001",
               .vType = "V",
               .vStatus = "CAN",
               .originator = "ANN",
               .initiated = Date(2026, 6, 1),
               .reptCost = 1234.56_d});
    test::add(pc.db(), BVTVARI,
              {.contract = number(2),
               .identNo = "0000000001",
               .serialNo = "0000000002",
               .vType = "V",
               .vStatus = "APR",
               .approvedBy = "BEN"});
    Driver user([&] { prnVariationsByJobNo(pc.context); });
    user.click("Export to a Spreadsheet");
    user.expectMessage("You must specify either a Job/Project No. or Supplier");
    EXPECT_TRUE(pc.desktop.opened.isEmpty());
    EXPECT_EQ(user.focused(), "Project/Job No.") << "not left on the button that asked";

    user.fill("Supplier", "ACME");
    user.click("Export to a Spreadsheet");
    user.expectNotice("Opening Excel...");
    EXPECT_EQ(user.messageIcon(), "Warning");
    user.expectMessage("Done");
    const Book book = lastBook("VariationsByJob");
    EXPECT_EQ(book.text("A3"), "Variations By Job/Project NO");
    EXPECT_EQ(book.text("A8"), "Project :77");
    EXPECT_EQ(book.text("J8"), "Approved By");
    EXPECT_TRUE(book.boxed("J8"));
    EXPECT_FALSE(book.has("A9"));
    EXPECT_FALSE(book.boxed("A9"));
    EXPECT_EQ(book.text("D9"), QString(17, ' ')) << "no date initiated";
    EXPECT_EQ(book.text("J9"), "BEN");
    // Job 77 has its heading on row 8 and its variation on row 9; with rows 10 and 11 empty, job
    // 123 starts on row 12 and its variation is on row 13.
    EXPECT_EQ(book.text("A12"), "Project :123") << "two empty rows between the jobs";
    // It has to be a string for the leading zeros to survive; as a number it would read 1.
    EXPECT_EQ(book.cell("F13").value("type").toString(), "s");
    EXPECT_EQ(book.text("F13"), "0000000001") << "a text, without the mark that made it one";
    EXPECT_EQ(book.cell("G13").value("type").toString(), "n");
    EXPECT_EQ(book.number("G13"), 1234.56);
    EXPECT_EQ(book.text("H13"), "CAN") << "cancelled variations too";
    EXPECT_TRUE(book.boxed("J13")) << "unapproved: empty, but bordered";

    user.fill("Project/Job No.", "9");
    user.click("Export to a Spreadsheet");
    user.expectMessage("Sorry No Variations found matching your criteria.");
    user.fill("Project/Job No.", "");
    cannotBeOpened(user, "Export to a Spreadsheet", "Variations By Job No.");
    // Nor when the workbook cannot be written at all.
    const QString tempDir = pc.context.places.tempDir;
    // The desktop is willing again here, so the message comes from the failed writing: the folder
    // named by the changed path is not there. The path is put back afterwards for the rest of the
    // test.
    pc.context.places.tempDir = tempDir + "gone/";
    user.click("Export to a Spreadsheet");
    user.expectMessage("Unable to load Excel");
    user.expectForm("Variations By Job No.");
    pc.context.places.tempDir = tempDir;
    user.click("Quit");
    user.expectFinished();

    // Each job is named as it is reached, as stored, so that the numbers stand one under another.
    QStringList told;
    Unstopped tally;
    // Calls the sheet without the dialog, to collect the progress texts in order. Each number is
    // ten characters wide, so 77 has one more blank before it than 123, while the heading in the
    // sheet shows it trimmed.
    variationsSheet(pc.clock.today(), variationsByJob(pc.db(), Filters{.party = "ACME"}, pc.clock.today(), tally),
                    [&told](const QString& text) { told << text; });
    EXPECT_EQ(told,
              QStringList({"Processing Project:         77...", "Processing Project:        123...", "Tidying up..."}));
}

TEST_F(SpreadsheetDialogs, OrderItemsShowTheirVendorAndTheOrderToChaseWhereTheLocationIsToBeAnnounced)
{
    test::add(pc.db(), BVTVEND, {.code = "HIRE", .desc = "HIRE CENTRE", .tfNo = "01234 567890"});
    test::add(pc.db(), BVTORDR,
              {.code = number(1), .orderNo = "123/M/1", .projectNo = number(123), .oType = "M", .supplier = "HIRE"});
    test::add(pc.db(), BVTORDR,
              {.code = number(2), .orderNo = "123/M/2", .projectNo = number(123), .oType = "M", .supplier = "GONE"});
    // TBA is the location for which the order's number is expected in column E; the item for the
    // Plant room leaves that cell empty.
    test::add(pc.db(), BVTODET,
              {.orderNo = number(1), .itemNo = "001", .descrip = "Boiler\r\n40kW", .oType = "M", .location = "TBA"});
    test::add(pc.db(), BVTODET,
              {.orderNo = number(2), .itemNo = "001", .descrip = "Pump", .oType = "M", .location = "Plant room"});
    Driver user([&] { prnOmmOrderItems(pc.context); });
    user.fill("Project/Job No.", "123");
    user.click("Export to a Spreadsheet");
    user.expectNotice("Opening Excel...");
    EXPECT_EQ(user.messageIcon(), "Warning");
    user.expectMessage("Done");
    const Book book = lastBook("OmmOrderItems");
    EXPECT_EQ(book.text("A3"), "Order Items By Location for O&M Manuals");
    EXPECT_EQ(book.text("A8"), "Project :123");
    EXPECT_EQ(book.text("D8"), "Supplier & Tel. No.");
    EXPECT_FALSE(book.boxed("E8"));
    // Rows go by location and not by order, so Plant room of order 2 comes before TBA of order 1.
    EXPECT_EQ(book.text("B9"), "Plant room");
    // Code, name and telephone number, with the separators kept although the last two are blank.
    EXPECT_EQ(book.text("D9"), "GONE :  - ") << "a vendor no longer on the register";
    EXPECT_FALSE(book.has("E9"));
    EXPECT_EQ(book.text("B10"), "TBA");
    EXPECT_EQ(book.text("C10"), "Boiler\n40kW");
    EXPECT_EQ(book.text("D10"), "HIRE : HIRE CENTRE - 01234 567890");
    EXPECT_EQ(book.text("E10"), "123/M/1");
    EXPECT_FALSE(book.boxed("E10"));

    user.fill("Project/Job No.", "");
    user.fill("Supplier", "NOBODY");
    user.click("Export to a Spreadsheet");
    user.expectMessage("Sorry No Order Items found matching your criteria.");
    user.fill("Supplier", "HIRE");
    cannotBeOpened(user, "Export to a Spreadsheet", "Order Items By Job No. for O&M Manuals");
    user.click("Quit");
    user.expectFinished();

    QStringList told;
    Unstopped tally;
    // The items belong to two orders of one job and give one progress text, so it is told by job
    // and not by order.
    omItemsSheet(pc.db(), pc.clock.today(),
                 omOrderItems(pc.db(), Filters{.projectNo = number(123)}, pc.clock.today(), tally),
                 [&told](const QString& text) { told << text; });
    EXPECT_EQ(told, QStringList({"Processing Project:        123...", "Tidying up..."}));
}

} // namespace
} // namespace borvantis::reports
