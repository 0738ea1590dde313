/*
 * Puts enquiries and tenderers into a test database, has the tender chart drawn from them, and
 * reads the finished workbook back through a Python script, so the checks see cells, fills and
 * merges as the file holds them. chartTenders picks and orders the tenders due in the window
 * around a day, and tenderChart lays them out as rows with a calendar beside them. Dates are
 * counted from the workstation's clock or from a fixed new year, which settles the column each day
 * falls in. The last test goes through the register's button instead and checks the files opened
 * and the messages shown.
 */
#include "support/common/workstation.h"
#include "support/os/run_program.h"
#include "support/values/checkout.h"
#include "tables/database.h"
#include "tenders/forms/draw_tender_chart.h"
#include "tenders/forms/tender_places.h"
#include "tenders/forms/tender_register.h"
#include "tenders/layouts/tender_chart.h"
#include "tenders/rules/enquiries.h"
#include "tenders/rules/tender_chart.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace borvantis::tenders {
namespace {

using test::add;
using test::Driver;
using test::number;

/// The workbook as the spreadsheet program's format reader finds it; with BORVANTIS_SCREENSHOTS set, it is also
/// kept there under this name, to be looked at.
QJsonObject readBack(const QString& path, const QString& name)
{
    if (const QString kept = qEnvironmentVariable("BORVANTIS_SCREENSHOTS"); !kept.isEmpty()) {
        // QFile::copy does not overwrite, so without this removal a later run would leave the
        // earlier workbook in the folder.
        QFile::remove(kept + "/" + name + ".xlsx");
        QFile::copy(path, kept + "/" + name + ".xlsx");
    }
    const QString json =
        test::outputOf("/usr/bin/python3", {test::checkoutPath("tests/data/office/read_titled_sheet.py"), path});
    // Output that is no JSON object becomes an empty one here, so the checks then see blank cells
    // and no fills rather than a parse error.
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

QJsonObject readBack(const office::TitledSheet& sheet, const QString& name)
{
    // The folder is deleted when this returns, so whatever a check needs must already be in the
    // JSON handed back.
    const QTemporaryDir folder;
    const QString path = folder.filePath("chart.xlsx");
    sheet.write(path);
    return readBack(path, name);
}

// A cell the book does not hold comes back as an empty object. valueOf then gives "" and fillOf
// gives "-", so neither tells an absent cell from one without a value or a fill.
QJsonObject cellOf(const QJsonObject& book, const QString& at)
{
    return book["cells"].toObject()[at].toObject();
}

// Goes through QVariant so that numbers and texts both compare as text: 1000.50 held as a number
// reads "1000.5", without its currency format.
QString valueOf(const QJsonObject& book, const QString& at)
{
    return cellOf(book, at)["value"].toVariant().toString();
}

QString fillOf(const QJsonObject& book, const QString& at)
{
    return cellOf(book, at)["fill"].toString("-");
}

// Seeds the one cost code the enquiries refer to; each test adds its own enquiries and tenderers.
// The members stand in order of dependence, since db refers into pc and today is read from its
// clock.
struct TenderChart : ::testing::Test {
    TenderChart() { add(db, BVTCCOD, {.code = "101", .descrip = "Roofing"}); }

    void enquiry(int code, Date required, const QString& descrip = "QUAY ROAD, BRISTOL")
    {
        add(db, BVTTENQ,
            {.code = number(code),
             .type = onJob,
             .projectNo = number(1001),
             .tenderNo = tenderNoOf(number(code), onJob, number(1001)),
             .descrip = descrip,
             .costCode = "101",
             .status = "I",
             .reqDate = required,
             .workscope = "Slating and leadwork"});
    }

    // Leaving out required stores an empty date, for which the chart takes the enquiry's own. No
    // enquiry of that number need exist: number 9 below has none.
    void tenderer(int code, const char* supplier, Date sent, Date required = {}, Decimal bid = 0)
    {
        add(db, BVTTDETL,
            {.tenqNo = number(code),
             .supplier = supplier,
             .contact = "Jo Bloggs",
             .sentDt = sent,
             .reqdDt = required,
             .bidPrice = bid});
    }

    /// Where a day of the chart stands on a row, as "Q9".
    static QString at(Date today, Date day, int row)
    {
        // The chart's first day is a week before today. With today on 15 June that is 8 June, in
        // column L, so today stands seven columns on, in S, and row 9 gives "S9".
        const int column = chartFirstDay + (day.julianDay() - ChartWindow::around(today).first.julianDay());
        return office::columnName(column) + QString::number(row);
    }

    test::Workstation pc{{.nameRef = "ANN"}};
    Database& db = pc.db();
    const Date today = pc.clock.today(); // Monday 15 June 2026
};

// Six tenderers go in and four are listed. A tenderer's own due date wins over the enquiry's:
// enquiry 3 is due on 18 June, yet its SLATERS row is listed under 8 June. That row, 7 days back,
// and WRIGHTS, 44 days on, lie on the two edges of the window, and both count as inside.
TEST_F(TenderChart, ListsTheTendersDueAroundTodayBySubcontractorWithTheirTotalsAndBars)
{
    enquiry(1, today.plusDays(10), "=HYPERLINK(\"http://example.com\")");
    enquiry(2, today.plusDays(45)); // due on the first day after the window
    enquiry(3, today.plusDays(3));
    tenderer(1, "SLATERS", today.plusDays(-20), {}, 1'000.50_d); // sent before the window
    tenderer(3, "SLATERS", today.plusDays(-2), today.plusDays(-7), 250);
    tenderer(2, "SLATERS", today.plusDays(-2));
    tenderer(3, "TILERS", {}, today);
    tenderer(9, "WRIGHTS", today.plusDays(-1), today.plusDays(44)); // its enquiry has gone
    tenderer(9, "ZINC", today.plusDays(-1));                        // nor can its due date be known

    const auto tenders = chartTenders(db, ChartWindow::around(today));
    QStringList listed;
    for (const ChartTender& tender : tenders)
        listed << tender.tenderer.supplier.trimmed() + " " + tender.tenderer.tenqNo.trimmed() + " " +
                      tender.tenderer.reqdDt.toText(DateOrder::dayFirst);
    EXPECT_EQ(listed, QStringList({"SLATERS 3 08/06/2026", "SLATERS 1 25/06/2026", "TILERS 3 15/06/2026",
                                   "WRIGHTS 9 29/07/2026"}))
        << "by subcontractor, then by due date; the enquiry's date stands in for an empty one";

    QStringList said;
    const QJsonObject book =
        readBack(tenderChart(tenders, today, [&said](const QString& text) { said << text; }), "TenderChart");
    // SLATERS starts on row 8, TILERS on 12 and WRIGHTS on 15, so the counts are 1/2, 5/2 and 8/2,
    // which round up to 1, 3 and 4.
    EXPECT_EQ(said, QStringList({"Drawing Column Headers", "Labeling Columns", "Processing SLATERS    (1 out of 4)",
                                 "Processing TILERS     (3 out of 4)", "Processing WRIGHTS    (4 out of 4)",
                                 "Tidying up..."}))
        << "each group by its first row less 7, halved and rounded up";
    EXPECT_EQ(valueOf(book, "A3"), "Sub-Contractor Tenders");
    EXPECT_EQ(valueOf(book, "A4").trimmed(), "As at: 15 June 2026");
    EXPECT_EQ(valueOf(book, "I6"), "Workscope");
    struct Row {
        int row;
        QStringList cells; ///< A to I; "" for an empty cell
    };
    // A group takes its tenders plus two rows: tenders on 8 and 9, their total 250 + 1000.50 on 10
    // and a blank 11 put TILERS on 12, and its single tender puts WRIGHTS on 15. The subcontractor
    // is named on the first row of its group only. WRIGHTS has no enquiry, so its reference,
    // description, cost code and workscope are empty.
    for (const Row& r : std::vector<Row>{
             {8,
              {"SLATERS", "3/JOB/1001", "250", "QUAY ROAD, BRISTOL", "13 June 2026", "08 June 2026", "Jo Bloggs", "101",
               "Slating and leadwork"}},
             {9,
              {"", "1/JOB/1001", "1000.5", "=HYPERLINK(\"http://example.com\")", "26 May 2026", "25 June 2026",
               "Jo Bloggs", "101", "Slating and leadwork"}},
             {10, {"", "", "1250.5", "", "", "", "", "", ""}},
             {11, {"", "", "", "", "", "", "", "", ""}},
             {12,
              {"TILERS", "3/JOB/1001", "0", "QUAY ROAD, BRISTOL", "", "15 June 2026", "Jo Bloggs", "101",
               "Slating and leadwork"}},
             {15, {"WRIGHTS", "", "0", "", "14 June 2026", "29 July 2026", "Jo Bloggs", "", ""}},
         }) {
        QStringList cells;
        for (int column = 1; column <= chartLabelColumns; ++column)
            cells << valueOf(book, office::columnName(column) + QString::number(r.row)).trimmed();
        EXPECT_EQ(cells, r.cells) << "row " << r.row;
    }
    EXPECT_EQ(cellOf(book, "D9")["type"].toString(), "s") << "a description is never a formula";
    // The total is held as a number and the pound sign comes from the format, so the spreadsheet
    // program can still calculate with it.
    EXPECT_EQ(cellOf(book, "C10")["format"].toString(), "£#,##0.00");
    EXPECT_EQ(cellOf(book, "C10")["type"].toString(), "n");

    struct Day {
        Date day;
        int row;
        QString fill;
    };
    // A bar is 00FFFF before today and 0000FF from today on, and it includes the due date: enquiry
    // 1 is filled on day 10 and bare on day 11.
    for (const Day& d : std::vector<Day>{
             {today.plusDays(-7), 9, "00FFFF"}, // a bar sent before the window starts on its first day
             {today, 9, "0000FF"},
             {today.plusDays(10), 9, "0000FF"},
             {today.plusDays(11), 9, "-"},
             {today.plusDays(-7), 12, "00FFFF"}, // nor sent: from the first day
             {today, 12, "0000FF"},              // due today: ends today, in blue
             {today.plusDays(1), 12, "-"},
             {today.plusDays(-5), 8, "-"}, // sent after it was due
             {today, 10, "-"},             // a total row has no bar
         }) {
        SCOPED_TRACE(at(today, d.day, d.row).toStdString());
        EXPECT_EQ(fillOf(book, at(today, d.day, d.row)), d.fill);
    }
    EXPECT_EQ(valueOf(book, "L5"), "8") << "the calendar starts a week before today in column L";
    // BL is 52 columns after L, and 8 June plus 52 days is 30 July. The calendar thus shows one
    // day more than the last due date that is listed, 29 July.
    EXPECT_EQ(valueOf(book, "BL5"), "30") << "and ends 45 days after it in column BL";
    EXPECT_FALSE(book["cells"].toObject().contains("BM5"));
}

// The window opens a week before the day given, so 31 December stands in column L and 1 January in
// M, each under its own year in row 3 and month in row 4. The check compares the whole list of
// merges, so a merge anywhere else in the sheet fails it too.
TEST_F(TenderChart, AWindowThatStartsOnTheLastDayOfAYearLeavesThatDayUnmerged)
{
    const Date newYear(2027, 1, 7); // the chart starts on 31 December 2026
    enquiry(1, newYear);
    tenderer(1, "SLATERS", newYear.plusDays(-10));
    const QJsonObject book =
        readBack(tenderChart(chartTenders(db, ChartWindow::around(newYear)), newYear), "TenderChartNewYear");
    // Merging 31 December with 1 January as well would overlap the new year's merge: a workbook the spreadsheet
    // program repairs, or refuses.
    EXPECT_EQ(book["merged"].toArray(), QJsonArray{"M3:N3"});
    EXPECT_EQ(valueOf(book, "L3"), "2026");
    EXPECT_EQ(valueOf(book, "M3"), "2027");
    EXPECT_EQ(valueOf(book, "L4"), "December");
    EXPECT_EQ(valueOf(book, "M4"), "January");
}

TEST_F(TenderChart, TheRegistersButtonOpensAFreshWorkbookOrSaysWhyNotAndStaysOpen)
{
    // The register finds the chart through the destinations table; this entry makes the button run
    // the real drawing and file naming.
    pc.context.destinations.set(to::tenderChart,
                                [](Context& context, const auto& say) { drawTenderChart(context, say); });
    // Both enquiries are due after the window's last day, 44 days on, so there is nothing to draw
    // although a tenderer exists.
    enquiry(1, today.plusDays(60));
    tenderer(1, "SLATERS", today.plusDays(-2));
    enquiry(2, today.plusDays(50));
    Driver user([this] { tenderEnquiries(pc.context); });
    user.click("Tender Chart");
    user.expectMessage("Sorry No Tender Equiries found matching your criteria.");
    EXPECT_TRUE(pc.desktop.opened.isEmpty());
    EXPECT_FALSE(user.sees("Done..."));

    enquiry(3, today.plusDays(2));
    tenderer(3, "TILERS", today.plusDays(-2));
    user.click("Tender Chart");
    user.click("Tender Chart");
    ASSERT_EQ(pc.desktop.opened.size(), 2);
    EXPECT_TRUE(user.sees("Done...")) << "on the register's message line";
    EXPECT_EQ(pc.desktop.opened[0], pc.context.places.tempDir + "Sub-Contractor Tenders.xlsx");
    EXPECT_EQ(pc.desktop.opened[1], pc.context.places.tempDir + "Sub-Contractor Tenders (2).xlsx")
        << "a workbook the user still has open is never written over";
    EXPECT_EQ(valueOf(readBack(pc.desktop.opened[1], "TenderChartOpened"), "A8"), "TILERS");

    // When the desktop refuses, the message names the third file, the "Done..." of the earlier
    // clicks must have left the message line, and the register must still answer to Close.
    pc.desktop.refuses = true;
    user.click("Tender Chart");
    user.expectMessage("Unable to open " + pc.context.places.tempDir + "Sub-Contractor Tenders (3).xlsx");
    EXPECT_FALSE(user.sees("Done..."));
    user.expectForm("Tender Enquiries");
    user.click("Close");
    user.expectFinished();
}

} // namespace
} // namespace borvantis::tenders
