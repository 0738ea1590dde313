/*
 * Works the three code registers and the type picker through a simulated user, then compares the
 * grid and the database with what was clicked. The registers share one workstation and run one
 * after another, each in a block of its own so that its driver is gone before the next form opens.
 * The picker hands its choice back through an optional, which is empty when the user backs out.
 */
#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"
#include "variations/forms/variation_codes.h"

#include <gmock/gmock.h>

namespace borvantis::variations {
namespace {

using test::Driver;
using test::GridSteps;

TEST(VariationCodeForms, EachRegisterSetsItsOwnColumnsInPlace)
{
    test::Workstation pc;
    addCode(pc.db(), BVTVTYP, {.code = "VO", .descrip = "Variation Order"});
    addCode(pc.db(), BVTCAUS, {.code = "DC", .descrip = "Design Change"});
    addCode(pc.db(), BVTITYP, {.code = "CL", .descrip = "Client"});
    {
        Driver user([&] { runVariationTypes(pc.context); });
        GridSteps grid(user);
        EXPECT_EQ(grid.headings(), QStringList({"Code", "Description", "Prefix", "Committed", "Final Account"}));
        // Typed in lower case on purpose: the rows below show that the prefix is kept as a
        // capital.
        grid.edit("Prefix", "v");
        grid.click("Committed");
        grid.click("Final Account");
        // The add form is opened straight after the ticks, so the rows read afterwards also prove
        // that the edits made in the grid outlast it.
        user.click("Add Code");
        user.expectForm("Add Variation Type");
        user.type("Type", "SI");
        user.click("Save");
        // Rows stand in code order, so the new SI comes before VO although it was added later. It
        // starts with a blank prefix and both ticks off.
        EXPECT_EQ(grid.rows(), QStringList({"SI|Variation Order||false|false", "VO|Variation Order|V|true|true"}));
        user.click("Close");
    }
    {
        Driver user([&] { runVariationCauses(pc.context); });
        GridSteps grid(user);
        grid.click("Client");
        user.click("Add Code");
        user.expectForm("Add Variation Cause");
        // The add form opens holding the code of the row the grid stood on.
        EXPECT_EQ(user.value("Cause"), "DC");
        user.click("Quit");
        user.click("Close");
    }
    {
        Driver user([&] { runInitiatorTypes(pc.context); });
        GridSteps grid(user);
        grid.click("Agreed");
        user.click("Add Code");
        user.expectForm("Add Initiator Type");
        user.click("Quit");
        user.click("Close");
    }
    // The ticks were set in the grid and the add form was then quit, so they must have been stored
    // without a Save.
    EXPECT_TRUE(pc.db()[BVTCAUS].first()->client);
    EXPECT_TRUE(pc.db()[BVTITYP].first()->agreed);
}

TEST(VariationTypePicker, LeavesFinalAccountTypesOutAndStartsOnTheTypeGiven)
{
    test::Workstation pc;
    addCode(pc.db(), BVTVTYP, {.code = "DW", .descrip = "Dayworks"});
    // The flag is what marks a type as a final account and keeps it out of the picker.
    addCode(pc.db(), BVTVTYP, {.code = "FA", .descrip = "Final Account", .flag = true});
    addCode(pc.db(), BVTVTYP, {.code = "VO", .descrip = "Variation Order"});
    std::optional<Stored<VariationType>> chosen;
    // FA exists but is not offered, so asking for it falls back to DW, the first row, instead of
    // failing.
    for (const auto& [startAt, current] : {std::pair{"VO", "VO"}, {"FA", "DW"}, {"", "DW"}}) {
        Driver user([&] { chosen = selectVType(pc.context, startAt); });
        GridSteps grid(user);
        EXPECT_EQ(grid.column("Type"), QStringList({"DW", "VO"}));
        EXPECT_EQ(grid.cell("Type"), current) << startAt;
        user.click("Ok");
        user.expectFinished();
        EXPECT_EQ(chosen.value().code, current);
    }
    Driver user([&] { chosen = selectVType(pc.context); });
    // The loop left a type in the optional, so finding it empty afterwards proves that Escape
    // returns nothing, not that the variable was left untouched.
    user.press(Qt::Key_Escape);
    user.expectFinished();
    EXPECT_FALSE(chosen);
}

} // namespace
} // namespace borvantis::variations
