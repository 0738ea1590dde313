/*
 * Tests the frame that report dialogs share, first through the retentions report and then through
 * two made-up reports built here from plain descriptions. A run goes from the filter fields
 * through the date checks to the function that collects the rows, and from there to a printed
 * layout or a spreadsheet; the tests watch this from outside, by the forms shown, the printer jobs
 * and the files opened. The made-up reports count rows or record the filters they were given, so
 * that stopping, field order and refused descriptions can be tested without real data.
 */
#include "reports/forms/prn_retention.h"
#include "reports/forms/report_dialog.h"
#include "support/common/workstation.h"
#include "support/os/run_program.h"
#include "support/suppliers/suppliers.h"
#include "tables/contracts.h"
#include "tables/suppliers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <gmock/gmock.h>

namespace borvantis::reports {
namespace {

using test::Driver;
using test::number;
using testing::HasSubstr;
using testing::Not;

// Jobs 123 and 1234 are both stored so that a filter matching only the start of a job number would
// be noticed. Each supplier has two contracts, and job 123 is shared by both suppliers.
class RetentionDialog : public testing::Test {
protected:
    RetentionDialog()
    {
        test::add(pc.db(), BVTSUPP, test::compliantSupplier("ACME"));
        Supplier unapproved = test::compliantSupplier("BOLT", "BOLT FIXINGS");
        // Clearing this one field is what makes the otherwise compliant BOLT an unapproved
        // supplier.
        unapproved.taxSeenBy = {};
        test::add(pc.db(), BVTSUPP, unapproved);
        // The first element names the tuple type and the braced ones after it take that type over.
        // The retentions are 100, 200, 300 and 400, which gives the 1,000.00 expected as the total
        // held.
        for (const auto& [code, job, supplier] :
             {std::tuple{1, 123, "ACME"}, {2, 1234, "ACME"}, {3, 123, "BOLT"}, {4, 77, "BOLT"}})
            test::add(pc.db(), BVTCONT,
                      {.code = number(code),
                       .contractNo = QString("%1/SC/%2").arg(job).arg(code),
                       .projectNo = number(job),
                       .supplier = supplier,
                       .retValue = 100.00_d * code});
    }

    /// Runs the report to the printer, as one copy, and gives what was printed. By keys, each picture is pressed
    /// with the key that its tooltip tells.
    std::string printed(Driver& user, bool byKeys = false)
    {
        // The lambda returns nothing, as the ASSERT inside it requires. A failure there leaves the
        // lambda only, and the enclosing method goes on to its next step.
        const auto press = [&](const QString& picture) {
            if (!byKeys)
                return user.click(picture);
            // Takes the text after the last opening bracket and drops the closing one, so a
            // tooltip ending in "(F5)" gives F5. It is parsed as native text, the form in which
            // keys are shown to users.
            const QKeySequence told = QKeySequence::fromString(
                user.widget(picture).toolTip().section('(', -1).chopped(1), QKeySequence::NativeText);
            ASSERT_FALSE(told.isEmpty()) << picture.toStdString() << " tells no key";
            user.press(told[0]);
        };
        const std::size_t before = pc.printers.jobs.size();
        press("Preview / Print Report");
        user.expectForm("No. Of Copies Required");
        press("Print");
        user.expectForm("Retentions Held Report");
        // Gives the text only if exactly one job was added. Otherwise the result is empty, which
        // fails a caller that looks for a contract in it; a caller that checks only for absence
        // would not notice.
        return pc.printers.jobs.size() == before + 1 ? test::textOf(pc.printers.jobs.back().document, "Retention") : "";
    }

    test::Workstation pc;
};

TEST_F(RetentionDialog, PrintsForTheJobTypedAndStaysOpenForTheNextRun)
{
    Driver user([&] { prnRetention(pc.context); });
    EXPECT_EQ(user.value("Project/Job No."), "");
    std::string text = printed(user);
    for (const char* contract : {"123/SC/1", "1234/SC/2", "123/SC/3", "77/SC/4"})
        EXPECT_THAT(text, HasSubstr(contract));
    EXPECT_THAT(text, HasSubstr("All jobs · All suppliers"));
    EXPECT_THAT(text, HasSubstr("1,000.00")) << "the total held";

    user.fill("Project/Job No.", "123");
    EXPECT_EQ(user.value("Project/Job No."), "       123") << "right-justified, as jobs are stored";
    text = printed(user, true);
    EXPECT_THAT(text, HasSubstr("123/SC/1"));
    EXPECT_THAT(text, Not(HasSubstr("1234/SC/2")));
    EXPECT_THAT(text, HasSubstr("Job 123"));

    // The two earlier runs account for the two jobs counted below. Closing the copies dialog leads
    // back to the report, which Esc then ends.
    user.click("Preview / Print Report");
    user.click("Close");
    user.expectForm("Retentions Held Report");
    EXPECT_EQ(pc.printers.jobs.size(), 2U) << "closing the copies dialog prints nothing";
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

TEST_F(RetentionDialog, ListsTheApprovedSuppliersAndPicksAnyFromTheRegister)
{
    Driver user([&] { prnRetention(pc.context); });
    user.press(Qt::Key_Tab); // to the job's search button
    user.press(Qt::Key_Tab);
    EXPECT_EQ(user.focused(), "Supplier");
    user.press(Qt::Key_F7);
    user.expectForm("Suppliers");
    user.press(Qt::Key_Escape);
    EXPECT_EQ(user.value("Supplier"), "") << "quitting the picker leaves the field as it was";

    // F7 is pressed again without going back to the field, so this also relies on the focus
    // returning to Supplier after the picker was left.
    user.press(Qt::Key_F7);
    user.type("Find (by Ref.)", "BOLT");
    user.click("Select Supplier");
    user.expectForm("Retentions Held Report");
    EXPECT_EQ(user.value("Supplier"), "BOLT") << "the picker offers the unapproved too";
    const std::string text = printed(user);
    EXPECT_THAT(text, HasSubstr("77/SC/4"));
    EXPECT_THAT(text, Not(HasSubstr("123/SC/1")));

    // Ten characters are typed; the last two, d and 1, are cut off and the rest is put in
    // capitals.
    user.type("Supplier", "acmebuild1");
    EXPECT_EQ(user.value("Supplier"), "ACMEBUIL") << "typed in upper case, eight characters at most";
    user.click("Quit");
    user.expectFinished();
}

/// A report of numbers, which counts until the user stops it, into a sheet.
ReportDialog<int> countingReport(int postEscAt)
{
    // The start date gets a default, a week before today, but the end date gets none. A test must
    // therefore fill in To Date before a run can pass the date checks.
    return {
        .dialog =
            {
                .name = "PrnCounting",
                .caption = "Counting Report",
                .fields = {FromDate{"From Date"}, ToDate{"To Date"}, TickBox{Tick{0}, "Summary Only"}},
                .messageLine = true,
                .defaults = [](Filters& filters, Date today) { filters.from = today.plusDays(-7); },
                .checks = dateRangeChecks,
                .stoppable = true,
                .nothingToReport = NoData{"Sorry No Numbers found matching your criteria.", "No Data to Report On"},
            },
        .rows =
            [postEscAt](const TableFolder&, const Filters& filters, Date, Tally& tally) {
                std::vector<int> rows;
                // Counting ends when the tally says so or at a million rows. The upper bound keeps
                // a test from hanging if Esc has no effect, and reaching it is how such a failure
                // is recognised.
                while (tally.next() && rows.size() < 1'000'000) {
                    rows.push_back(static_cast<int>(rows.size()) + 1);
                    // Posting queues the key instead of delivering it at once, so some more rows
                    // may be counted before it takes effect. Qt takes ownership of the posted
                    // event and deletes it. With postEscAt 0 nothing is posted, because at least
                    // one row has been added by this point.
                    if (std::ssize(rows) == postEscAt)
                        QCoreApplication::postEvent(QApplication::focusWidget(),
                                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
                    // A summary ends at three rows, before the fifth at which the Esc test would
                    // post its key, so the second run there finishes by itself.
                    if (filters.ticks[0] && rows.size() == 3)
                        break;
                }
                return rows;
            },
        .sheet =
            [](const ReportPapers& papers, const std::vector<int>& rows) {
                office::TitledSheet sheet("Counted", "As at: " + papers.today.toText(papers.from.dateOrder));
                // Writes the number of rows, not the rows themselves, into the cell that the Esc
                // test reads back as A8.
                sheet.number(office::TitledSheet::firstRow, 1, static_cast<int>(rows.size()));
                return sheet;
            },
    };
}

TEST(ReportFrame, ChecksTheDatesBeforeARunAndFocusesTheOneAtFault)
{
    test::Workstation pc;
    Driver user([&] { runReport(pc.context, countingReport(0)); });
    // Today is 15 June 2026, and the default takes seven days off it.
    EXPECT_EQ(user.value("From Date"), "08/06/2026");
    struct Case {
        QString from, to;
        QString message;
        QString focused;
    };
    // Both fields are filled afresh in each case, since the dialog stays open and keeps what the
    // case before typed. Equal dates are refused too: the end must be later than the start.
    for (const Case& c : std::vector<Case>{
             {"", "30/06/2026", "The start date must be completed", "From Date"},
             {"08/06/2026", "", "The end date must be completed", "To Date"},
             {"08/06/2026", "08/06/2026", "The end date must be after the start date", "To Date"},
         }) {
        user.fill("From Date", c.from);
        user.fill("To Date", c.to);
        user.click("Preview / Print Report");
        user.expectMessage(c.message);
        EXPECT_EQ(user.focused(), c.focused);
    }
    EXPECT_TRUE(pc.desktop.opened.isEmpty());
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

TEST(ReportFrame, EscStopsTheCountAndEachSheetOpensUnderAFreshName)
{
    test::Workstation pc;
    Driver user([&] { runReport(pc.context, countingReport(5)); });
    user.fill("To Date", "30/06/2026");
    user.click("Preview / Print Report");
    // A stopped run is still carried through: its sheet is written from the rows counted so far
    // and opened.
    EXPECT_EQ(user.value("Message"), "Done...");
    user.tick("Summary Only");
    user.click("Preview / Print Report");
    user.expectForm("Counting Report");
    user.click("Quit");
    user.expectFinished();

    const QString folder = pc.context.places.tempDir;
    ASSERT_EQ(pc.desktop.opened, QStringList({folder + "Counting Report.xlsx", folder + "Counting Report (2).xlsx"}));
    EXPECT_TRUE(QFile::exists(pc.desktop.opened[0])) << "the first is left for the user who has it open";
    // The workbook is read back with openpyxl, independently of the code that wrote it, so this
    // test needs Python 3 with that package at the path given.
    const QString rows =
        test::outputOf("/usr/bin/python3",
                       {"-c", "import openpyxl, sys; print(openpyxl.load_workbook(sys.argv[1])['Sheet1']['A8'].value)",
                        pc.desktop.opened[0]});
    // The exact count depends on when the queued Esc is handled, so only its bounds are checked:
    // at least the five rows counted before the key was posted, and fewer than the loop's limit.
    EXPECT_GE(rows.trimmed().toInt(), 5) << "the rows counted up to Esc";
    EXPECT_LT(rows.trimmed().toInt(), 1'000'000) << "Esc stopped the count";
}

TEST(ReportFrame, SaysSoWhenNothingIsFound)
{
    test::Workstation pc;
    ReportDialog<int> empty = countingReport(0);
    // Only the row function is replaced, so the message expected below comes from the description
    // itself and no sheet is opened.
    empty.rows = [](const TableFolder&, const Filters&, Date, Tally&) { return std::vector<int>{}; };
    Driver user([&] { runReport(pc.context, empty); });
    user.fill("To Date", "30/06/2026");
    user.click("Preview / Print Report");
    user.expectMessage("Sorry No Numbers found matching your criteria.");
    user.expectForm("Counting Report");
    user.press(Qt::Key_Escape);
    user.expectFinished();
    EXPECT_TRUE(pc.desktop.opened.isEmpty());
}

/// A made-up report that keeps the filters of its last run.
ReportDialog<int> filtersReport(std::vector<FilterField> fields, Filters& ran)
{
    // The caller's Filters is held by reference and overwritten by a run, so it must outlive the
    // report. No message for an empty result is set, and a run without rows goes on to the
    // preview; nothing asks for copies on the way.
    return {
        .dialog = {.name = "PrnFilters", .caption = "Filters Report", .fields = std::move(fields), .asks = Asks::never},
        .rows =
            [&ran](const TableFolder&, const Filters& filters, Date, Tally&) {
                ran = filters;
                return std::vector<int>{};
            },
        .layout = [](const ReportPapers& papers,
                     std::vector<int>) { return print::report({.from = papers.from, .title = "Filters"}, {}); },
    };
}

TEST(ReportFrame, ShowsTheFieldsInTheOrderListedAndFillsEachFilterFromItsOwn)
{
    test::Workstation pc;
    Filters ran;
    Driver user([&] {
        runReport(pc.context, filtersReport({ToDate{"Due"}, JobNo{}, TickBox{Tick{2}, "Third"}, FromDate{"Since"},
                                             TickBox{Tick{0}, "First"}},
                                            ran));
    });
    QStringList tabbed{user.focused()};
    // Twelve presses are enough for five fields and the buttons beside them, and the limit ends
    // the loop if the focus goes round without reaching all five.
    for (int press = 0; press < 12 && tabbed.size() < 5; ++press) {
        user.press(Qt::Key_Tab);
        if (user.focused() != tabbed.back()) // a search button or a calendar goes with its field
            tabbed << user.focused();
    }
    EXPECT_EQ(tabbed, QStringList({"Due", "Project/Job No.", "Third", "Since", "First"}));
    user.fill("Due", "30/06/2026");
    user.fill("Since", "01/06/2026");
    user.tick("Third");
    user.click("Preview / Print Report");
    user.expectForm("Preview");
    user.press(Qt::Key_Escape);
    user.expectForm("Filters Report");
    EXPECT_EQ(ran.from, Date(2026, 6, 1));
    EXPECT_EQ(ran.to, Date(2026, 6, 30));
    // A tick is filed under its own number, not its position on the form: "Third" is the first
    // tick box shown but sets entry 2.
    EXPECT_EQ(ran.ticks, (std::array{false, false, true, false}));
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

TEST(ReportFrame, RefusesADescriptionItCannotShowWholeAndNamesIt)
{
    test::Workstation pc;
    Filters ran;
    // Gives the text of the logic error thrown by the frame. If the description is accepted
    // instead, the word "opened" comes back and fails the comparison with the expected message.
    const auto unsound = [&](const ReportDialog<int>& report) {
        try {
            runReport(pc.context, report);
        } catch (const std::logic_error& fault) {
            return std::string(fault.what());
        }
        return std::string("opened");
    };
    // Starts from a sound report with a single job field and changes it in one respect, so that
    // the message can be put down to that change.
    const auto with = [&](auto change) {
        ReportDialog<int> report = filtersReport({JobNo{}}, ran);
        change(report);
        return report;
    };
    struct Case {
        const char* what;
        ReportDialog<int> report;
        const char* said;
    };
    // In the option case the values are 0 and 2, so the second button breaks the run of numbers
    // and is the one named. In the output cases the base report already has a layout: taking it
    // away leaves none, and adding a list makes two.
    for (const Case& c : std::vector<Case>{
             {"a filter twice", filtersReport({JobNo{}, ToDate{"To"}, JobNo{}}, ran),
              "PrnFilters: shows the job twice"},
             {"a tick box twice", filtersReport({TickBox{Tick{1}, "A"}, TickBox{Tick{1}, "B"}}, ran),
              "PrnFilters: shows tick box 1 twice"},
             {"an option out of its place",
              filtersReport({OptionButtons{"Sort By:", {{0, "Order No."}, {2, "Supplier"}}}}, ran),
              "PrnFilters: the option \"Supplier\" is not in its place"},
             {"a question about a party it lacks", with([](auto& report) { report.dialog.unlessParty = "Sure?"; }),
              "PrnFilters: asks about the party but shows none"},
             {"no output", with([](auto& report) { report.layout = {}; }), "PrnFilters: gives 0 outputs"},
             {"two outputs", with([](auto& report) { report.list = [](auto&, auto&) { return office::Sheet{}; }; }),
              "PrnFilters: gives 2 outputs"},
             {"a second button without its sheet",
              with([](auto& report) { report.dialog.second = SecondRun{.caption = "Summarise"}; }),
              "PrnFilters: a second run button and its sheet go together"},
             {"a list to chart without its file name", with([](auto& report) {
                  // The layout is removed first so that the file does not stand beside another
                  // output, and the fault left is the lack of a file name.
                  report.layout = {};
                  report.file = [](auto&, auto&) { return office::Sheet{}; };
              }),
              "PrnFilters: a list to chart and the name of its file go together"},
         })
        EXPECT_THAT(unsound(c.report), HasSubstr(c.said)) << c.what;
}

} // namespace
} // namespace borvantis::reports
