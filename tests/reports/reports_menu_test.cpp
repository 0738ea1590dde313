/*
 * Drives the reports menu and two of its dialogs as a user would, by button captions and keys. The
 * menu test opens one report after another and checks that Esc leads back to the menu. The other
 * two run their dialogs on a workstation of their own: one checks how a typed year is tidied and
 * where the liability limit falls, the other that the trade directory goes directly to its
 * preview.
 */
#include "reports/forms/prn_liabilities.h"
#include "reports/forms/prn_trade_directory.h"
#include "reports/forms/reports_menu.h"
#include "support/common/workstation.h"
#include "tables/contracts.h"

#include <gmock/gmock.h>

namespace borvantis::reports {
namespace {

using test::Driver;

// The captions hold a line break, with the register's name on the first line. They must match the
// buttons exactly, because the driver finds a button by its whole text.
const QString contractReviews = "Sub-Contract / Services Orders\nContract Review Summary";
const QString orderReviews = "Materials / Plant Orders\nContract Review Summary";

TEST(ReportsMenu, LeadsToEachReportAndNamesTheReviewsRegistersAgainAfterEach)
{
    test::Workstation pc;
    pc.context.viewOnly = true; // reports only read, so the view-only user has every one
    Driver user([&] { reportsMenu(pc.context); });
    EXPECT_TRUE(user.has(contractReviews));
    EXPECT_TRUE(user.has(orderReviews));
    // Button and dialog often differ in wording, so both are listed. All of them are opened from
    // one running menu, which also shows that leaving a report does not end the menu or disturb
    // the next choice.
    for (const auto& [button, dialog] : std::vector<std::pair<QString, QString>>{
             {"Retentions Held", "Retentions Held Report"},
             {"Outstanding Liabilities", "Outstanding Liability Report"},
             {"Costs Report", "Costs Report"},
             {"Costs By Cost Code Report", "Costs By Cost Code Report"},
             {"Trade Directory", "Trade Directory"},
             {"CITB Report", "CITB Payments Report"},
             {"Supplier / Sub-Contract Allocation Report", "Supplier / Sub-Contract Allocation Report"},
             {"H & S Assessment Summary", "H & S Assessment Summary"},
             {"Supplier Narratives Report", "Supplier / Sub-Contractor Narratives"},
             {"Variations by Job Export", "Variations By Job No."},
             {"Order Items by Job No. (For O&M Manuals)", "Order Items By Job No. for O&M Manuals"},
             {contractReviews, "Contract Review Summary - Contracts"},
             {orderReviews, "Contract Review Summary - Orders"},
             {"Job/Project Material/Plant Report", "Job/Project  Materials/Plant Report"},
             {"Supplier QA Status Summary", "Supplier QA Status Summary"},
             {"Vendor QA Status Summary", "Vendor QA Status Summary"},
             {"Despatch Note Summary", "Despatch Note Summary"},
             {"Tender Enquiry Summary", "Tender Enquiry Summary"},
             {"Tender Enquiry Vendor Summary", "Tender Enquiry Vendor Summary"},
         }) {
        SCOPED_TRACE(button.toStdString());
        user.click(button);
        user.expectForm(dialog);
        user.press(Qt::Key_Escape);
        user.expectForm("Reports");
        // Looked for after each report and not just at the start, so a caption that loses its
        // register name on the way back is caught at the report that caused it.
        EXPECT_TRUE(user.has(contractReviews));
    }
    user.press(Qt::Key_Escape);
    user.expectFinished();
}

TEST(LiabilitiesDialog, TakesTheYearAsTwoDigitsAndSaysWhenNothingIsOwed)
{
    test::Workstation pc;
    // The contract names neither job nor supplier, which is why the printed report is expected to
    // say "No job" and "Not approved".
    test::add(pc.db(), BVTCONT, {.code = test::number(1), .letValue = 25.00_d});
    Driver user([&] { prnLiabilities(pc.context); });
    EXPECT_EQ(user.value("Only list liabilities in excess of"), "25.00");
    EXPECT_EQ(user.value("Only list jobs in Financial Year"), "26");
    // A single digit is padded to two, so 5 becomes 05, while zero in either form empties the
    // field. The last pair leaves 24 in place, so the runs below are made for that year; the
    // contract, having no job, is listed all the same.
    for (const auto& [typed, kept] :
         std::vector<std::pair<QString, QString>>{{"5", "05"}, {"00", ""}, {"0", ""}, {"", ""}, {"24", "24"}}) {
        user.fill("Only list jobs in Financial Year", typed);
        EXPECT_EQ(user.value("Only list jobs in Financial Year"), kept) << typed.toStdString();
    }
    // Owing 25 exactly is not owing more than 25, and nothing is asked before it is known.
    user.click("Preview / Print Report");
    user.expectMessage("Nothing To Report");
    // Lowering the limit by a penny brings the 25.00 contract in. Now that there is something to
    // print, the copies are asked for.
    user.fill("Only list liabilities in excess of", "24.99");
    user.click("Preview / Print Report");
    user.expectForm("No. Of Copies Required");
    user.click("Print");
    user.expectForm("Outstanding Liability Report");
    ASSERT_EQ(pc.printers.jobs.size(), 1U);
    EXPECT_THAT(test::textOf(pc.printers.jobs.back().document, "Liabilities"),
                testing::AllOf(testing::HasSubstr("Outstanding Liabilities by Job"), testing::HasSubstr("No job"),
                               testing::HasSubstr("Over £24.99"), testing::HasSubstr("Not approved")));
    user.click("Quit");
    user.expectFinished();
}

TEST(TradeDirectoryDialog, PreviewsAtNormalSizeWithoutAskingForCopies)
{
    test::Workstation pc;
    Driver user([&] { prnTradeDirectory(pc.context); });
    // The second pass shows that closing the preview leaves the dialog ready for another run and
    // that the next preview opens at normal size as well. The preview is expected directly after
    // the click, with no copies dialog between.
    for (int run = 0; run < 2; ++run) {
        user.click("Preview / Print Report");
        user.expectForm("Preview");
        EXPECT_FALSE(user.window()->isMaximized()) << "read beside other work";
        user.press(Qt::Key_Escape);
        user.expectForm("Trade Directory");
    }
    user.click("Quit");
    user.expectFinished();
}

} // namespace
} // namespace borvantis::reports
