/*
 * Drives the cost code list and the trade picker by their captions, as a user would, on a test
 * workstation with its own database and printers. Each Driver is given the call that opens the
 * form, and expectFinished closes the conversation before results are read.
 */
#include "suppliers/forms/cost_codes.h"
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "tables/suppliers.h"

#include <gmock/gmock.h>

namespace borvantis::suppliers {
namespace {

using test::Driver;
using test::GridSteps;

class CostCodesForm : public testing::Test {
protected:
    CostCodesForm()
    {
        // Codes are held right-aligned in three characters, hence the leading space; the grid
        // shows them trimmed.
        for (const auto& [code, descrip] : {std::pair{" 10", "Roofing"}, {" 42", "Brickwork"}, {" 99", "Asbestos"}})
            addCode(pc.db(), BVTCCOD, {.code = code, .descrip = descrip});
    }

    test::Workstation pc;
};

TEST_F(CostCodesForm, PreviewsTheListAndThenStandsOnTheFirstCode)
{
    Driver user([&] { runCostCodes(pc.context); });
    GridSteps grid(user);
    grid.select("Brickwork");
    user.click("Add Cost Code");
    // The proposal follows the selected row, 42 + 1, and not the highest code, 99.
    EXPECT_EQ(user.value("Code"), "43");
    user.click("Quit");
    user.click("Preview");
    user.expectForm("Print Preview - Cost Codes");
    user.click("Print");
    user.click("Close");
    EXPECT_EQ(grid.cell("Code"), "10");
    user.click("Close");
    user.expectFinished();
    ASSERT_EQ(pc.printers.jobs.size(), 1U);
    EXPECT_THAT(test::textOf(pc.printers.jobs.front().document, "CostCodes"), testing::HasSubstr("42 Brickwork"));
}

TEST_F(CostCodesForm, TheTradePickerStartsOnTheTradeGivenAndGivesTheOneChosen)
{
    // Written by the form's call through the reference, so it is compared only after
    // expectFinished.
    std::optional<Code> chosen;
    Driver user([&] { chosen = selTrade(pc.context, " 42"); });
    GridSteps grid(user);
    EXPECT_EQ(grid.headings(), QStringList({"Cost Code", "Description"}));
    EXPECT_EQ(grid.cell("Description"), "Brickwork");
    user.click("Select Cost Code");
    user.expectFinished();
    EXPECT_EQ(chosen, Code(" 42"));
}

} // namespace
} // namespace borvantis::suppliers
