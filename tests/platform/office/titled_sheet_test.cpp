/*
 * Writes workbooks with TitledSheet and reads them back through a Python script, so the checks see
 * what is in the file rather than what the sheet holds in memory. readBack gives the workbook as a
 * JSON object, and cellOf, edgesOf and fillOf pick single cells out of it. The sheet tests cover
 * page set-up, looks, widths and row heights; the chart tests draw a day chart onto such a sheet
 * and look up cells by day and row. Rows and columns count from 1, so row 8, column 3 is read back
 * as "C8".
 */
#include "platform/office/day_chart.h"
#include "platform/office/titled_sheet.h"
#include "platform/values/failure.h"
#include "support/os/run_program.h"
#include "support/values/checkout.h"
#include "support/values/printing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace borvantis::office {
namespace {

/// The workbook as the spreadsheet program's own format reader finds it. With BORVANTIS_SCREENSHOTS set to a folder,
/// a workbook that is given a name is also kept there, to be looked at.
QJsonObject readBack(const TitledSheet& sheet, const QString& name = {})
{
    if (const QString kept = qEnvironmentVariable("BORVANTIS_SCREENSHOTS"); !kept.isEmpty() && !name.isEmpty())
        sheet.write(kept + "/" + name + ".xlsx");
    const QTemporaryDir folder;
    const QString path = folder.filePath("sheet.xlsx");
    sheet.write(path);
    const QString json =
        test::outputOf("/usr/bin/python3", {test::checkoutPath("tests/data/office/read_titled_sheet.py"), path});
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// A cell that the workbook does not hold gives an empty object, whose values read as empty text,
// zero or false. A test that a cell is absent therefore has to ask the "cells" object itself.
QJsonObject cellOf(const QJsonObject& book, const QString& at)
{
    return book["cells"].toObject()[at].toObject();
}

/// "thin/FF0000" for each of the left, upper, right and lower edges, "-" where there is none.
QString edgesOf(const QJsonObject& book, const QString& at)
{
    QStringList edges;
    for (const auto& edge : cellOf(book, at)["edges"].toArray()) {
        const QJsonArray parts = edge.toArray();
        edges << (parts.isEmpty() ? "-" : parts[0].toString() + "/" + parts[1].toString());
    }
    return edges.join(' ');
}

// Gives "-" where the cell has no fill.
QString fillOf(const QJsonObject& book, const QString& at)
{
    return cellOf(book, at)["fill"].toString("-");
}

TEST(TitledSheet, KeepsItsHeadingBlockPageSetUpAndTheLooksOfItsCells)
{
    TitledSheet sheet("Current 'Red Cards'", "As at: 15 June 2026");
    sheet.text(6, 1, "Supplier", boxed);
    sheet.text(8, 1, "=SUM(A1:A2)   ", boxed);
    sheet.text(8, 2, "two\r\nlines", {.wrap = true});
    sheet.number(8, 3, 1'234.50_d, boxed + money);
    sheet.date(8, 4, Date(2026, 6, 15));
    // A cell with empty text still carries its fill and edge into the file.
    sheet.text(9, 1, "", {.fill = Colour::rose, .left = Edge{Line::thin, Colour::red}});
    // The range is first row, first column, last row, last column: here A8 to C8. The style is
    // laid over what the cells have, so A8 keeps three edges of its box and gets a new lower one.
    sheet.style({8, 1, 8, 3}, {.bold = true, .lower = Edge{Line::hair, Colour::blue}});
    sheet.text(10, 5, "joined");
    sheet.merge({10, 5, 10, 6});
    sheet.fitColumns(1, 3);
    sheet.setWidth(5, 5, 30);
    sheet.setHeight(8, 24);

    const QJsonObject book = readBack(sheet);
    EXPECT_TRUE(book["landscape"].toBool());
    EXPECT_TRUE(book["fit"].toBool());
    EXPECT_EQ(book["wide"].toInt(), 1);
    EXPECT_EQ(book["tall"].toInt(), 0) << "as many pages tall as it takes";
    EXPECT_TRUE(book["centred"].toBool());
    EXPECT_FALSE(book["upright"].toBool());
    EXPECT_FALSE(book["gridLines"].toBool());
    // Rows 1 to 7 are repeated on each printed page, so column headings put in row 6 go with them.
    EXPECT_EQ(book["titleRows"].toString(), "$1:$7");
    EXPECT_EQ(book["merged"].toArray(), QJsonArray{"E10:F10"});

    const QJsonObject title = cellOf(book, "A3");
    EXPECT_EQ(title["value"].toString(), "Current 'Red Cards'");
    EXPECT_EQ(title["font"].toArray(), (QJsonArray{"Arial", 12, true}));
    EXPECT_EQ(cellOf(book, "A4")["value"].toString(), "As at: 15 June 2026");
    // The title has 19 characters and the longest text below it in column A has 14, padding
    // included, so a width under 16 shows that the title was left out of the fit.
    EXPECT_LT(book["widths"].toObject()["A"].toDouble(), 16) << "the title does not widen column A";
    EXPECT_GT(book["widths"].toObject()["A"].toDouble(), 8) << "the cells do";
    EXPECT_EQ(book["widths"].toObject()["E"].toDouble(), 30);
    EXPECT_EQ(book["widths"].toObject()["H"].toDouble(), 2) << "every other column";
    EXPECT_EQ(book["heights"].toObject()["8"].toDouble(), 24);

    const QJsonObject formula = cellOf(book, "A8");
    EXPECT_EQ(formula["type"].toString(), "s") << "a leading = stays text";
    EXPECT_EQ(formula["value"].toString(), "=SUM(A1:A2)   ") << "and keeps its padding";
    EXPECT_EQ(formula["font"].toArray(), (QJsonArray{"Arial", 8, true}));
    EXPECT_TRUE(formula["top"].toBool()) << "the whole sheet stands at the top";
    EXPECT_EQ(edgesOf(book, "A8"), "thin/000000 thin/000000 thin/000000 hair/0000FF") << "the later look wins";
    // The \r\n that was given is stored as a single \n.
    EXPECT_EQ(cellOf(book, "B8")["value"].toString(), "two\nlines");
    EXPECT_TRUE(cellOf(book, "B8")["wrap"].toBool());
    EXPECT_EQ(cellOf(book, "C8")["value"].toDouble(), 1234.5);
    EXPECT_EQ(cellOf(book, "C8")["format"].toString(), "£#,##0.00");
    EXPECT_EQ(cellOf(book, "D8")["value"].toString(), "2026-06-15");
    EXPECT_EQ(cellOf(book, "D8")["format"].toString(), "dd mmmm yyyy");
    EXPECT_EQ(fillOf(book, "A9"), "FF99CC");
    EXPECT_EQ(edgesOf(book, "A9"), "thin/FF0000 - - -");

    // A folder that does not exist is not made on the way; the write fails instead.
    EXPECT_THROW(sheet.write(QTemporaryDir().filePath("missing/sheet.xlsx")), Failure);
}

TEST(TitledSheet, MakesARowAsTallAsItsWrappedCellsNeedSinceNotEveryProgramFitsItOnOpening)
{
    TitledSheet sheet("Order Items", "As at: 15 June 2026");
    sheet.text(8, 1, "A393 mesh sheets\nCall off from the site office.", {.wrap = true});
    sheet.text(9, 1, "one line", {.wrap = true});
    sheet.text(10, 1, "two\nlines, but not wrapped");
    sheet.text(11, 2, QString(60, 'x'), {.wrap = true}); // in a column too narrow for it
    sheet.text(12, 1, "three\nlines\nhere", {.wrap = true});
    sheet.text(12, 3, "and two\nbeside them", {.wrap = true});
    sheet.text(13, 1, "given\nits own", {.wrap = true});
    // A height that is set outright is kept, though two wrapped lines would need only about 22.
    sheet.setHeight(13, 40);
    sheet.fitColumns(1, 3);
    // The width set after the fit is the one that counts: 60 characters at 20 to a line make three
    // lines. Heights of about 22 for two lines and 32 for three put each further line at about 10.
    sheet.setWidth(2, 2, 20);

    const QJsonObject heights = readBack(sheet)["heights"].toObject();
    EXPECT_NEAR(heights["8"].toDouble(), 22, 1);
    EXPECT_FALSE(heights.contains("9")) << "a row of one line is left to the program";
    EXPECT_FALSE(heights.contains("10")) << "an unwrapped cell shows one line";
    EXPECT_NEAR(heights["11"].toDouble(), 32, 1) << "three lines at that width";
    EXPECT_NEAR(heights["12"].toDouble(), 32, 1) << "the tallest cell of the row";
    EXPECT_EQ(heights["13"].toDouble(), 40);
}

/// Seven label columns, then the days: as the allocation report and the tender chart draw them.
constexpr int firstDay = 8;

TEST(DayChart, MarksTodayAndTheWeekendsAndDrawsEachBarInTheColoursOfItsDays)
{
    const Date today(2026, 6, 15); // a Monday
    TitledSheet sheet("Supplier Allocation", "As at: 15 June 2026",
                      {.whole = {.align = Align::centre}, .title = {.bold = true, .points = 12}});
    // Each day has one column, from 8 June in column 8 (H), so 15 June falls in column 15 (O) and
    // 8 July in column 38 (AL). A bar gives its row, first day and last day: row 8 runs from 10 to
    // 20 June, and row 9 has no first day.
    const DayChart chart{.column = firstDay,
                         .from = Date(2026, 6, 8),
                         .to = Date(2026, 7, 8),
                         .today = today,
                         .lastRow = 10,
                         .bars = {{8, Date(2026, 6, 10), Date(2026, 6, 20)}, {9, {}, Date(2026, 6, 9)}}};
    const QStringList headings{"Supplier", "Order No.", "Value", "Location", "Start Date", "End Date", "Contact"};
    for (int column = 1; column <= 7; ++column)
        sheet.text(6, column, headings[column - 1], boxed);
    sheet.text(8, 1, "ACME", boxed);
    sheet.text(8, 2, "57", boxed);
    sheet.number(8, 3, 10'000.00_d, boxed + money);
    sheet.text(8, 4, "Kingsmead Road, phase 2", boxed);
    sheet.number(10, 3, 10'000.00_d, boxed + money);
    drawDayChart(sheet, chart);
    sheet.fitColumns(1, 7);
    const QJsonObject book = readBack(sheet, "DayChart");
    // Gives the cell name for a day and row: today in row 8 is "O8".
    const auto at = [&](Date day, int row) { return QString("%1%2").arg(columnName(columnOf(chart, day))).arg(row); };

    // The headings: the year over two cells, the months by name, each outlined; the days and their weekdays.
    EXPECT_EQ(book["merged"].toArray(), QJsonArray{"H3:I3"});
    EXPECT_EQ(cellOf(book, "H3")["value"].toInt(), 2026);
    EXPECT_EQ(cellOf(book, "H4")["value"].toString(), "June");
    EXPECT_EQ(cellOf(book, at(Date(2026, 7, 1), 4))["value"].toString(), "July");
    // The outline goes round the month as a whole, so 1 July is open on its right and 30 June on
    // its left.
    EXPECT_EQ(edgesOf(book, at(Date(2026, 7, 1), 4)), "thin/000000 thin/000000 - thin/000000");
    EXPECT_EQ(edgesOf(book, at(Date(2026, 6, 30), 4)), "- thin/000000 thin/000000 thin/000000");
    EXPECT_EQ(cellOf(book, at(Date(2026, 6, 9), 5))["value"].toInt(), 9);
    EXPECT_EQ(cellOf(book, at(Date(2026, 6, 9), 6))["value"].toString(), "Tu");
    EXPECT_EQ(cellOf(book, "H6")["align"].toString(), "center") << "the whole sheet is centred";

    struct Case {
        Date day;
        int row;
        QString fill;
        QString leftEdge;
    };
    // Where looks meet, a bar's colour goes over those of today and the weekend, and it changes at
    // today: 00FFFF before, 0000FF from today on. Outside a bar, today is FFFF99 and a weekend day
    // FF99CC. Row 10 lies within the chart but has no bar, so it gets hair lines and neither of
    // those fills, nor the red edge.
    for (const Case& c : std::vector<Case>{
             {today, 5, "FFFF99", "thin/FF0000"},
             {today, 6, "FFFF99", "thin/FF0000"},
             {Date(2026, 6, 13), 6, "FF99CC", "thin/000000"}, // a Saturday
             {Date(2026, 6, 12), 8, "00FFFF", "hair/000000"}, // in the bar, before today
             {today, 8, "0000FF", "thin/FF0000"},             // in the bar, today
             {Date(2026, 6, 20), 8, "0000FF", "hair/000000"}, // a Saturday in the bar
             {Date(2026, 6, 21), 8, "FF99CC", "hair/000000"}, // a Sunday after it
             {Date(2026, 6, 9), 8, "-", "hair/000000"},       // before the bar
             {Date(2026, 6, 8), 9, "00FFFF", "hair/000000"},  // a bar with no start runs from the first day
             {today, 9, "FFFF99", "thin/FF0000"},             // today after a bar
             {today, 10, "-", "hair/000000"},                 // a row without a bar, such as a total
             {Date(2026, 6, 13), 10, "-", "hair/000000"},
         }) {
        const QString place = at(c.day, c.row);
        SCOPED_TRACE(place.toStdString());
        EXPECT_EQ(fillOf(book, place), c.fill);
        // The first of the four edges is the left one.
        EXPECT_EQ(edgesOf(book, place).section(' ', 0, 0), c.leftEdge);
    }
    // Section 2 is the right edge. Neighbouring cells meet there, so 14 June has to carry the same
    // red line on its right that 15 June has on its left.
    EXPECT_EQ(edgesOf(book, at(Date(2026, 6, 14), 8)).section(' ', 2, 2), "thin/FF0000")
        << "the day before today shares today's edge";
    // The last day and last row are closed off with hair lines on all four sides.
    EXPECT_EQ(edgesOf(book, at(Date(2026, 7, 8), 10)), "hair/000000 hair/000000 hair/000000 hair/000000");
    EXPECT_FALSE(book["cells"].toObject().contains(at(Date(2026, 7, 9), 8))) << "the chart ends on its last day";
}

TEST(DayChart, NamesNoYearOrMonthThatBeginsInItsLastFiveDays)
{
    struct Case {
        Date from, to;
        QStringList named; ///< the cells of rows 3 and 4 that hold a name
    };
    // The first chart is five days long, so not even its first day is named. The other two start
    // on 20 December in column H, which puts 1 January twelve columns on, in T. Up to 5 January
    // the new year has five days and stays unnamed; up to 6 January it has six, and both year and
    // month are named.
    for (const Case& c : std::vector<Case>{
             {Date(2026, 12, 29), Date(2027, 1, 2), {}},
             {Date(2026, 12, 20), Date(2027, 1, 5), {"H3", "H4"}},
             {Date(2026, 12, 20), Date(2027, 1, 6), {"H3", "H4", "T3", "T4"}},
         }) {
        SCOPED_TRACE(c.to.toText(DateOrder::dayFirst).toStdString());
        TitledSheet sheet("Sub-Contractor Tenders", "");
        drawDayChart(sheet, {.column = firstDay, .from = c.from, .to = c.to, .today = c.from, .lastRow = 7});
        QStringList named;
        for (const auto& [place, cell] : readBack(sheet)["cells"].toObject().toVariantMap().asKeyValueRange()) {
            // The chart ends at row 7, so a name ending in 3 or 4 can only be in row 3 or 4. A3
            // and A4 belong to the sheet's own heading, and cells that have a look but no value
            // are passed over.
            if ((place.endsWith("3") || place.endsWith("4")) && place != "A3" && place != "A4" &&
                !cell.toMap()["value"].isNull())
                named << place;
        }
        named.sort();
        EXPECT_EQ(named, c.named);
    }
}

} // namespace
} // namespace borvantis::office
