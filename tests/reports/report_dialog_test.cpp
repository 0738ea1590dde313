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

class RetentionDialog : public testing::Test {
protected:
    RetentionDialog()
    {
        test::add(pc.db(), BVTSUPP, test::compliantSupplier("ACME"));
        Supplier unapproved = test::compliantSupplier("BOLT", "BOLT FIXINGS");
        unapproved.taxSeenBy = {};
        test::add(pc.db(), BVTSUPP, unapproved);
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
        const auto press = [&](const QString& picture) {
            if (!byKeys)
                return user.click(picture);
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

    user.press(Qt::Key_F7);
    user.type("Find (by Ref.)", "BOLT");
    user.click("Select Supplier");
    user.expectForm("Retentions Held Report");
    EXPECT_EQ(user.value("Supplier"), "BOLT") << "the picker offers the unapproved too";
    const std::string text = printed(user);
    EXPECT_THAT(text, HasSubstr("77/SC/4"));
    EXPECT_THAT(text, Not(HasSubstr("123/SC/1")));
    user.click("Quit");
    user.expectFinished();
}

/// A report of numbers, which counts until the user stops it, into a sheet.
ReportDialog<int> countingReport(int postEscAt)
{
    return {
        .name = "PrnCounting",
        .caption = "Counting Report",
        .fromLabel = "From Date",
        .toLabel = "To Date",
        .ticks = {"Summary Only"},
        .messageLine = true,
        .defaults = [](Filters& filters, Date today) { filters.from = today.plusDays(-7); },
        .checks = dateRangeChecks,
        .rows =
            [postEscAt](const TableFolder&, const Filters& filters, Date, Tally& tally) {
                std::vector<int> rows;
                while (tally.next() && rows.size() < 1'000'000) {
                    rows.push_back(static_cast<int>(rows.size()) + 1);
                    if (std::ssize(rows) == postEscAt)
                        QCoreApplication::postEvent(QApplication::focusWidget(),
                                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
                    if (filters.ticks[0] && rows.size() == 3)
                        break;
                }
                return rows;
            },
        .stoppable = true,
        .nothingToReport = NoData{"Sorry No Numbers found matching your criteria.", "No Data to Report On"},
        .sheet =
            [](const ReportPapers& papers, const std::vector<int>& rows) {
                office::TitledSheet sheet("Counted", "As at: " + papers.today.toText(papers.from.dateOrder));
                sheet.number(office::TitledSheet::firstRow, 1, static_cast<int>(rows.size()));
                return sheet;
            },
    };
}

TEST(ReportFrame, ChecksTheDatesBeforeARunAndFocusesTheOneAtFault)
{
    test::Workstation pc;
    Driver user([&] { runReport(pc.context, countingReport(0)); });
    EXPECT_EQ(user.value("From Date"), "08/06/2026");
    struct Case {
        QString from, to;
        QString message;
        QString focused;
    };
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
    EXPECT_EQ(user.value("Message"), "Done...");
    user.tick("Summary Only");
    user.click("Preview / Print Report");
    user.expectForm("Counting Report");
    user.click("Quit");
    user.expectFinished();

    const QString folder = pc.context.places.tempDir;
    ASSERT_EQ(pc.desktop.opened, QStringList({folder + "Counting Report.xlsx", folder + "Counting Report (2).xlsx"}));
    EXPECT_TRUE(QFile::exists(pc.desktop.opened[0])) << "the first is left for the user who has it open";
    const QString rows =
        test::outputOf("/usr/bin/python3",
                       {"-c", "import openpyxl, sys; print(openpyxl.load_workbook(sys.argv[1])['Sheet1']['A8'].value)",
                        pc.desktop.opened[0]});
    EXPECT_GE(rows.trimmed().toInt(), 5) << "the rows counted up to Esc";
    EXPECT_LT(rows.trimmed().toInt(), 1'000'000) << "Esc stopped the count";
}

TEST(ReportFrame, SaysSoWhenNothingIsFound)
{
    test::Workstation pc;
    ReportDialog<int> empty = countingReport(0);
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

} // namespace
} // namespace borvantis::reports
