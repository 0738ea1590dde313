/*
 * Checks how reports, letters and label sheets are broken into pages, and what sending them to a
 * printer or a PDF file does. The layout tests put tables and paragraphs into a document and
 * examine it in two ways: pagesOf and textOf give the text page by page or whole, while the marks
 * of a Page give placed lines with position and style. Expected sums and dates follow from the
 * shared stationery and costs, so changing either alters expectations in several tests. The Output
 * tests call SystemPrinters, with a driven user answering the file dialog.
 */
#include "platform/print/layout.h"
#include "platform/print/painting.h"
#include "platform/print/system_printers.h"
#include "support/forms/driver.h"
#include "support/os/run_program.h"
#include "support/print/printed.h"
#include "support/values/printing.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

namespace borvantis::print {
namespace {

using test::pagesOf;
using test::textOf;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// The month-first order decides how dates read in the expected text: 31 March 2026 becomes
// 03/31/2026, and the 2 January of the cost rows becomes 01/02/2026. The two dates differ so that
// a search for a row's date never finds the printing date.
Stationery stationery()
{
    QImage logo(300, 100, QImage::Format_RGB32);
    logo.fill(ink::accent);
    return {.from = {"Test & Co", "1 Quay Street\r\nBristol", logo, DateOrder::monthFirst, Date(2026, 3, 31)},
            .title = "Costs",
            .reference = "All jobs"};
}

// Two jobs with the same number of rows, each row costing 1,000.01. The odd penny shows whether
// every row was added: 60 rows give 60,000.60 for a job and 120,001.20 for both.
Table costs(int rowsPerJob, TableOptions options = {})
{
    Table table({{"Item"}, {"Date", 22}, {"Cost", 28, Holds::sums}}, std::move(options));
    for (const QString job : {"Job A", "Job B"}) {
        table.beginGroup(job);
        for (int item = 1; item <= rowsPerJob; ++item)
            table.row({QString("Item %1").arg(item), Date(2026, 1, 2), 1'000.01_d});
        // Stands in the group but must stay out of the sums: were its 5 counted, 60 rows would
        // total 60,005.60.
        table.uncountedRow({"Cancelled", {}, 5_d});
        table.endGroup("Total " + job);
    }
    table.total("Grand total");
    return table;
}

// Words such as "word0. word1." that can be counted one by one. The full stop closes the number,
// so a search for "word1." does not also find "word15.". A count of zero gives an empty string.
QString numberedWords(const QString& stem, int count)
{
    QStringList words;
    for (int word = 0; word < count; ++word)
        words << stem + QString::number(word) + '.';
    return words.join(' ');
}

TEST(Layout, ATableRepeatsItsHeadingsAndAddsUpItsGroups)
{
    const auto pages = pagesOf(report(stationery(), {costs(60)}), "KitTable");

    // An assertion that stops the test, because the last page is indexed below.
    ASSERT_EQ(pages.size(), 4);
    EXPECT_THAT(pages[0], AllOf(HasSubstr("Item 1 01/02/2026 1,000.01"), HasSubstr("Printed 03/31/2026")));
    // The group runs over from the first page, so its heading is repeated below the column
    // headings and marked as continued.
    EXPECT_THAT(pages[1], AllOf(HasSubstr("Item Date Cost\nJob A (continued)"), HasSubstr("Total Job A 60,000.60"),
                                HasSubstr("Page 2 of 4")));
    EXPECT_THAT(pages[3], HasSubstr("Total Job B 60,000.60\nGrand total 120,001.20"));
}

// Compares three counts of the same pages: those read back from the finished file, pageCount and
// everyPage. The total in "Page 1 of N" must agree with them from the first page on, although the
// rows are many.
TEST(Layout, ALongReportIsLaidOutAsItIsPaintedAndStillNumbersItsPages)
{
    const Document document = report(stationery(), {costs(1000), paragraph("End of report")});
    const auto pages = pagesOf(document, "KitLongReport");

    ASSERT_GT(pages.size(), 45U);
    ASSERT_EQ(pages.size(), document.pageCount());
    ASSERT_EQ(document.everyPage().size(), pages.size());
    const std::string of = " of " + std::to_string(pages.size());
    std::size_t items = 0;
    for (std::size_t at = 0; at < pages.size(); ++at) {
        EXPECT_THAT(pages[at], HasSubstr("Page " + std::to_string(at + 1) + of)) << at;
        EXPECT_THAT(pages[at], HasSubstr("Item Date Cost")) << at;
        // Counts row amounts over all pages to show that no row is dropped or set twice at a page
        // break: 2 jobs of 1,000 rows make 2,000. The totals, 1,000,010.00 and 2,000,020.00, do
        // not contain the text searched for.
        for (std::size_t found = pages[at].find("1,000.01"); found != std::string::npos;
             found = pages[at].find("1,000.01", found + 1))
            ++items;
    }
    EXPECT_EQ(items, 2000U);
    EXPECT_THAT(pages.back(), HasSubstr("Total Job B 1,000,010.00\nGrand total 2,000,020.00\nEnd of report"));
    EXPECT_THAT(textOf(document), HasSubstr("Job B (continued)"));
}

TEST(Layout, AStreamedTableSetsTheSamePagesAsAHeldOne)
{
    // Long enough to be laid out again as it is painted, with groups that run over pages, notes and running totals.
    const auto list = [](int rowsPerJob) {
        // Captures the row count by value, since the returned function outlives the call that made
        // it. It keeps no state between calls, so running it again fills a table with the same
        // rows.
        return [rowsPerJob](Table& table) {
            for (const QString job : {"Job A", "Job B"}) {
                table.beginGroup(job);
                for (int item = 1; item <= rowsPerJob; ++item) {
                    table.row({QString("Item %1").arg(item), Date(2026, 1, 2), Decimal(item)});
                    // Every seventh row gets a note whose length varies: item 7 has 7 words, item
                    // 35 has 5, and item 210 has an empty note, as 210 divides by 30.
                    if (item % 7 == 0)
                        table.under(paragraph(numberedWords("note", item % 30)), 1);
                }
                table.uncountedRow({"Cancelled", {}, 5_d});
                table.endGroup("Total " + job);
            }
            table.total("Grand total");
        };
    };
    const std::vector<TableColumn> columns{{"Item"}, {"Date", 22}, {"Cost", 28, Holds::sums}};
    // With 0 rows the jobs still have their cancelled row and totals, so this is not the empty
    // table tested below. With 900, each job adds up 1 to 900, which is 405,450, and both make
    // 810,900.00.
    for (const int rows : {0, 3, 900}) {
        Table held(columns, {.whenEmpty = "None"});
        list(rows)(held);
        const Document streamed = report(stationery(), {Table::streamed(columns, {.whenEmpty = "None"}, list(rows))});
        const auto pages = pagesOf(streamed);
        // The held table is the yardstick: text and page breaks must match page for page, not just
        // in total.
        EXPECT_EQ(pages, pagesOf(report(stationery(), {held}))) << rows;
        EXPECT_EQ(pages.size(), streamed.pageCount()) << rows;
        EXPECT_THAT(pages.back(), HasSubstr(rows == 900 ? "Grand total 810,900.00" : "Grand total")) << rows;
    }
    // Adds nothing at all, neither group nor total, which is the case that brings out the
    // whenEmpty text below the headings.
    const auto empty = [](Table&) {};
    EXPECT_THAT(textOf(report(stationery(), {Table::streamed(columns, {.whenEmpty = "None"}, empty)})),
                HasSubstr("Item Date Cost\nNone"));
}

// The copy is taken after one row and printed only after the original has gained a second row and
// a total. It must show "First" alone, while the original adds up 1 and 2 to 3.00.
TEST(Layout, ACopiedTableKeepsItsRowsWhileTheOriginalGrows)
{
    Table table({{"Item"}, {"Cost", 28, Holds::sums}});
    table.row({"First", 1_d});
    const Table copy = table;
    table.row({"Second", 2_d});
    table.total("Total");

    EXPECT_THAT(textOf(report(stationery(), {copy})), AllOf(HasSubstr("First"), Not(HasSubstr("Second"))));
    EXPECT_THAT(textOf(report(stationery(), {table})), AllOf(HasSubstr("First"), HasSubstr("Second 2.00\nTotal 3.00")));
}

TEST(Layout, ASummaryHasTotalsAloneAndNoRowsStillMakeAPage)
{
    // Rows left out of a summary still count towards its totals: 3 rows of 1,000.01 make 3,000.03
    // a job and 6,000.06 together.
    EXPECT_THAT(textOf(report(stationery(), {costs(3, {.summaryOnly = true})})),
                AllOf(HasSubstr("Total Job A 3,000.03"), HasSubstr("Grand total 6,000.06"), Not(HasSubstr("Item 1"))));
    // Neither part has anything to show: the table has no rows, and the section holds a paragraph
    // of one blank, so its heading is left out too. One numbered page still comes out.
    EXPECT_THAT(textOf(report(stationery(), {Table({{"Item"}}), section("Notes", {paragraph(" ")})})),
                AllOf(HasSubstr("Nothing to report"), HasSubstr("Page 1 of 1"), Not(HasSubstr("NOTES"))));
}

TEST(Layout, HeadingsAndTotalsAreNeverPartedFromTheirRows)
{
    // Trying every length from 15 to 49 rows moves the page break through the table a row at a
    // time, so that it meets headings, cancelled rows and totals in turn.
    for (int rows = 15; rows < 50; ++rows)
        for (const Page& page : report(stationery(), {costs(rows)}).everyPage()) {
            QStringList texts;
            for (const auto& text : page.marks.texts)
                texts << text.text;
            // Counts whole texts equal to the date, one for each item row. A page with neither a
            // date nor a cancelled row would hold only headings or totals, which is what must not
            // happen.
            const qsizetype dates = texts.count("01/02/2026");
            EXPECT_GT(dates + texts.count("Cancelled"), 0) << rows;
            if (texts.contains("Job B")) {
                // Looks at the text placed straight after the heading. If the heading came last on
                // its page, value would return an empty string and the check would fail without
                // reading past the end. "Job B (continued)" is a different text and is not tested
                // here.
                EXPECT_EQ(texts.value(texts.indexOf("Job B") + 1), "Item 1") << rows;
            }
        }
}

TEST(Layout, LongTextRunsOverPagesWithNothingLostOrOutsideTheMargins)
{
    Table table({{"Clause", 30}, {"Text"}, {"Cost", 12, Holds::figures}});
    // The 60 letters have no blank to break at and stand in a column 30 mm wide, beside a cell of
    // 1,500 words.
    table.row({QString(60, 'W'), numberedWords("cell", 1500), 999'999'999.99_d});
    table.under(paragraph(numberedWords("note", 1500)), 1);
    const Document document = letter(stationery(), {section("Scope", {paragraph(numberedWords("word", 1500))}), table,
                                                    beside({paragraph(numberedWords("side", 1500)), {}})});

    const QString text = QString::fromStdString(textOf(document, "KitLongText"));
    // Each stem marks one place that text can run over: a section, a cell, a note and a
    // side-by-side block. A count of 0 means a word was lost or broken, and 2 that it was set
    // twice.
    for (const QString stem : {"word", "cell", "note", "side"})
        for (const QString& word : numberedWords(stem, 1500).split(' '))
            ASSERT_EQ(text.count(word), 1) << word.toStdString();
    EXPECT_TRUE(text.contains("999,999,999.99"));
    for (const Page& page : document.everyPage())
        for (const auto& line : page.marks.texts) {
            const bool inFoot = line.text.contains("Page ") || line.text == "Test & Co";
            // The page number and the firm's name may reach down to 290 mm; all other text must
            // end by 278 mm, above the foot.
            EXPECT_LE(line.at.y() + line.style.lineHeight(), inFoot ? 290 : 278.01);
            // Measures the text in its own font and converts the width to millimetres before
            // adding it to the left position, so the right-hand end of the line is what is
            // checked.
            EXPECT_LE(line.at.x() +
                          QFontMetricsF(fontOf(line.style)).horizontalAdvance(line.text) / fontUnitsPerMillimetre,
                      194.1);
        }
}

TEST(Layout, NumbersReferencesAndDatesAreNeverPartedAcrossLines)
{
    // These hold blanks and slashes inside them, places where text could otherwise be broken. The
    // first three share a cell 34 mm wide, which is too narrow for them on one line.
    const QStringList whole{"0117 496 0100", "07899 / 859435", "01275 394 857 x 2104", "M/30/1001/ELE", "31/05/2024"};
    Table table({{"Contact", 34}, {"Notes"}});
    table.row({"Call Darren on " + whole.mid(0, 3).join(" or "), "Order " + whole[3] + " is due on " + whole[4]});
    const Document document = letter(stationery(), {table});
    QStringList lines;
    for (const auto& text : document.pages.front().marks.texts)
        lines << text.text;
    EXPECT_GT(lines.filter("Call").size() + lines.filter("or").size(), 1) << "the cell does wrap";
    // The whole number must be found in exactly one line; none would mean it was split between
    // two.
    for (const QString& number : whole)
        EXPECT_EQ(lines.filter(number).size(), 1) << number.toStdString() << " in " << lines.join('|').toStdString();
}

TEST(Layout, ANumberWiderThanItsColumnIsSetSmallerNotBroken)
{
    Table table({{"Telephone", 24}, {"Notes"}});
    table.row({"01249 394 857 x 2104\n0117 496 0100", "Call before 10"});
    const Document document = letter(stationery(), {table});
    std::vector<PlacedText> numbers;
    // Picks out the two telephone numbers, as no other text here begins with 01: the letter's
    // date, if shown, begins with 03.
    for (const auto& text : document.pages.front().marks.texts)
        if (text.text.startsWith("01"))
            numbers.push_back(text);
    ASSERT_EQ(numbers.size(), 2u) << "each number on a line of its own, whole";
    EXPECT_EQ(numbers[0].text, "01249 394 857 x 2104");
    EXPECT_LT(numbers[0].style.points, numbers[1].style.points) << "the long one set smaller to fit";
}

TEST(Layout, ANoteGoesUnderItsCellInSmallerTypeAndTheRowMakesRoomForIt)
{
    Table table({{"Subcontractor"}, {"Cost", 28, Holds::sums}});
    table.row({Cell("ACME GROUNDWORKS").withNote("Drainage to plots 1 to 4"), Decimal(10)});
    table.row({"BOLT FIXINGS", Decimal(5)});
    const Document document = letter(stationery(), {table});
    const auto& texts = document.pages.front().marks.texts;
    // Returns an iterator, and a Google Test assertion that stops the test can only be used where
    // nothing is returned. A missing text is therefore only recorded here, and the three results
    // are checked against the end before they are dereferenced.
    const auto at = [&](const QString& wanted) {
        const auto found = std::ranges::find(texts, wanted, &PlacedText::text);
        EXPECT_NE(found, texts.end()) << wanted.toStdString();
        return found;
    };
    const auto name = at("ACME GROUNDWORKS");
    const auto note = at("Drainage to plots 1 to 4");
    const auto next = at("BOLT FIXINGS");
    ASSERT_TRUE(name != texts.end() && note != texts.end() && next != texts.end());
    EXPECT_LT(note->style.points, name->style.points);
    EXPECT_GT(note->at.y(), name->at.y());
    EXPECT_GT(next->at.y(), note->at.y()) << "the next row starts below the note";
    EXPECT_EQ(note->at.x(), name->at.x());
}

TEST(Layout, AReferenceKeepsThePaddingOfItsCostCodeOnOneLine)
{
    // The full reference of a contract ends in its cost code as stored, blanks before the figures kept. Each of
    // these columns holds it whole, and some hold the words before it but not its last figure.
    const QString reference = "1234/SC/12/  7";
    // Goes through 17 widths in steps of 1 mm, since the risky break falls only where the line has
    // room for "Ref" and part of the reference.
    for (Millimetres width = 24; width <= 40; width += 1) {
        Table table({{"Contract", width}, {"Notes"}});
        table.row({"Ref " + reference + " to Acme", "x"});
        const Document document = letter(stationery(), {table});
        QStringList lines;
        for (const auto& text : document.pages.front().marks.texts)
            lines << text.text;
        // The search text includes both blanks before the 7, so it fails if they are reduced to
        // one as well as if the line is broken there.
        EXPECT_EQ(lines.filter(reference).size(), 1) << width << " mm: " << lines.join('|').toStdString();
    }
}

TEST(Layout, LabelsRunDownTheLeftColumnAndKeepInsideTheirEdges)
{
    // Fourteen labels fill one sheet in two columns of seven, counted down the left first: index 6
    // is the last on the left and index 7 the first on the right.
    QStringList texts(14);
    texts[6] = "Bottom left";
    // Makes 31 lines for a label 38.1 mm high, to see that what is printed stays within it.
    texts[7] = "Top right" + QString("\nline").repeated(30);
    const Document sheet = labels("Labels", texts);

    ASSERT_EQ(pagesOf(sheet, "KitLabels").size(), 1);
    for (const auto& line : sheet.pages[0].marks.texts) {
        // The left label starts six heights below the first: 15.15 + 6 × 38.1 = 243.75 mm. Any
        // other line is taken to belong to the top right label.
        const QRectF label(line.text == "Bottom left" ? QPointF(4.65, 243.75) : QPointF(106.25, 15.15),
                           QSizeF(99.1, 38.1));
        // A box 1 mm wide stands for the line, so this tests where it starts and its top and
        // bottom edges.
        EXPECT_TRUE(label.contains(QRectF(line.at, QSizeF(1, line.style.lineHeight()))));
    }

    // A fifteenth label starts a second sheet at the top left; none at all still give a sheet that can be printed.
    texts << "Fifteenth";
    const std::vector<std::string> sheets = pagesOf(labels("Labels", texts));
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_THAT(sheets[1], HasSubstr("Fifteenth"));
    EXPECT_THAT(sheets[0], Not(HasSubstr("Fifteenth")));
    EXPECT_EQ(pagesOf(labels("Labels", {})).size(), 1);
}

TEST(Output, AnUnknownPrinterAndAnUnwritableFileAreFailures)
{
    const Document document = report(stationery(), {});
    SystemPrinters printers;

    EXPECT_FALSE(printers.select("No Such Printer"));
    // Asked after the refused selection, which must leave a printer from the list as the current
    // one.
    EXPECT_TRUE(printers.names().contains(printers.current()));
    EXPECT_THROW((void)printers.send("No Such Printer", document), PrinterFailure);
    // The temporary folder lasts until the call has ended, but its "missing" subfolder is never
    // made, so the file cannot be created.
    EXPECT_THROW(writePdf(document, QTemporaryDir().filePath("missing/costs.pdf")), Failure);
}

// "Save as PDF File" is there on a machine with no printer. It asks for the file, offering a name made from the title,
// and starts the next time in the folder last used.
TEST(Output, TheBuiltInPdfEntryAsksForTheFileAndWritesIt)
{
    Document document = report(stationery(), {});
    // The slashes would separate folders in a path, so the name offered has hyphens in their
    // place.
    document.title = "1234/SC/17";
    SystemPrinters printers;
    EXPECT_EQ(printers.names().last(), pdfFileEntry);
    EXPECT_TRUE(printers.select(pdfFileEntry));

    const QTemporaryDir folder;
    // Starts as true so that only a false result from the cancelled call can satisfy the check
    // below.
    bool sent = true;
    {
        test::Driver user([&] { sent = printers.send(pdfFileEntry, document); });
        auto* chooser = qobject_cast<QFileDialog*>(user.window());
        ASSERT_TRUE(chooser);
        EXPECT_EQ(chooser->findChild<QLineEdit*>("fileNameEdit")->text(), "1234-SC-17.pdf");
        // An empty name stands for giving up the dialog: send then returns false, without
        // throwing.
        user.chooseFile("");
        user.expectFinished();
    }
    EXPECT_FALSE(sent);

    const QString path = folder.filePath("costs.pdf");
    {
        test::Driver user([&] { sent = printers.send(pdfFileEntry, document); });
        user.chooseFile(path);
        user.expectFinished();
    }
    EXPECT_TRUE(sent);
    // The dash makes pdftotext write to standard output, which shows that the file is there and
    // can be read as a PDF.
    EXPECT_THAT(test::outputOf("pdftotext", {path, "-"}).toStdString(), HasSubstr("Test & Co"));
    {
        // A third call, given up again, serves only to see that the dialog opens in the folder of
        // the file just saved.
        test::Driver user([&] { sent = printers.send(pdfFileEntry, document); });
        EXPECT_EQ(QDir(qobject_cast<QFileDialog*>(user.window())->directory()).absolutePath(),
                  QDir(folder.path()).absolutePath());
        user.chooseFile("");
    }
}

} // namespace
} // namespace borvantis::print
