/*
 * Works the materials register and its picker through a simulated user, on three categories, one
 * vendor and one link set up afresh for each test. The register is taken through printing, adding
 * and deleting in one session. The picker is opened once for each starting code and returns the
 * code chosen.
 */
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "tables/vendors.h"
#include "vendors/forms/materials.h"

#include <gmock/gmock.h>

namespace borvantis::vendors {
namespace {

using test::Driver;
using test::GridSteps;

class MaterialsForm : public testing::Test {
protected:
    MaterialsForm()
    {
        // Codes are three characters wide and padded on the left. Their order differs from that of
        // the descriptions, so the tests can tell which one a grid follows.
        for (const auto& [code, descrip] : {std::pair{"  1", "Timber"}, {" 12", "Aggregates"}, {" AB", "Scaffold"}})
            addCode(pc.db(), BVTMATL, {.code = code, .descrip = descrip});
        test::add(pc.db(), BVTVEND, {.code = "JEWSON", .desc = "Jewson Ltd"});
        test::add(pc.db(), BVTVMAT, {.material = " 12", .vendor = "JEWSON"});
    }

    test::Workstation pc;
};

TEST_F(MaterialsForm, AsksWhichListToPreviewAndSaysWhenACategoryIsDeleted)
{
    Driver user([&] { runMaterials(pc.context); });
    GridSteps grid(user);
    for (const auto& [answer, caption] :
         {std::pair{"Yes", "Print Preview - Materials Directory"}, {"No", "Print Preview - Plant / Materials"}}) {
        // Chosen again in each round, because closing the preview puts the grid back on the first
        // code.
        grid.select("Scaffold");
        user.click("Preview");
        // Yes prints the directory by vendor and No the plain list; both answers lead to a
        // preview.
        EXPECT_EQ(user.expectMessage("Do you want a 'Materials Directory'", answer), "Materials Directory");
        user.expectForm(caption);
        user.click("Close");
        EXPECT_EQ(grid.cell("Code"), "1");
    }

    // A code of letters proposes "1", which is taken; the link of a deleted category stays.
    grid.select("Scaffold");
    user.click("Add Plant / Materials");
    EXPECT_EQ(user.value("Code"), "1");
    user.click("Save");
    EXPECT_EQ(user.expectMessage("Sorry - Plant / Material Already exists"), "Error");
    user.click("Quit");
    grid.select("Aggregates");
    user.click("Delete Plant / Material");
    EXPECT_EQ(user.expectMessage("Are You Sure", "Yes"), "Delete Plant / Material");
    EXPECT_EQ(user.expectMessage("Plant / Material"), "Done");
    EXPECT_EQ(grid.column("Code"), QStringList({"1", "AB"}));
    // The link to the deleted category is still counted, as deleting does not clear up after
    // itself.
    EXPECT_EQ(pc.db()[BVTVMAT].count(), 1U);
    user.click("Close");
}

TEST_F(MaterialsForm, ThePickerStartsOnTheCategoryGivenOrTheLowestCode)
{
    std::optional<Code> chosen;
    // An unknown code such as 77 falls back to the lowest code, Timber, and not to Aggregates,
    // which heads the list because it is sorted by description.
    for (const auto& [startAt, current, code] :
         {std::tuple{" AB", "Scaffold", " AB"}, {" 77", "Timber", "  1"}, {"", "Timber", "  1"}}) {
        Driver user([&] { chosen = selMaterial(pc.context, startAt); });
        GridSteps grid(user);
        EXPECT_EQ(grid.column("Description"), QStringList({"Aggregates", "Scaffold", "Timber"}));
        EXPECT_EQ(grid.cell("Description"), current);
        user.click("Select Material / Plant");
        user.expectFinished();
        // The code comes back with its leading spaces, as it is stored.
        EXPECT_EQ(chosen, Code(code));
    }
}

} // namespace
} // namespace borvantis::vendors
