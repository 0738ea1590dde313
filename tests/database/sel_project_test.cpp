/*
 * Runs the job picker through its window and checks what selProject returns. Each test starts the
 * call in a Driver whose lambda writes the result into the fixture's picked, then reads and works
 * the grid through GridSteps. The result is read after expectFinished, when the call has returned.
 * Jobs come from the companion databases attached to the workstation, so a test shapes the list by
 * filling them, dropping a table or leaving them out.
 */
#include "database/forms/sel_project.h"

#include "support/common/workstation.h"
#include "support/forms/grid_steps.h"

#include <gmock/gmock.h>

namespace borvantis::test {
namespace {

using database::selProject;

class JobPicker : public testing::Test {
protected:
    Workstation pc;
    Companions companions{pc.db()};
    // Starts as a value that is no job number, so an expected nullopt proves that the call
    // returned and wrote it.
    std::optional<Text<10>> picked{"untouched"};
};

TEST_F(JobPicker, OnlyAConfirmedJobCanBeChosen)
{
    companions.withUsualJobs();
    Driver user([&] { picked = selProject(pc.context, number(1002)); });
    GridSteps grid(user);
    EXPECT_EQ(grid.rows(),
              QStringList({"1001|Harbour Estates Ltd|Quay Road, Bristol", "1002|Northfield Council|Mill Lane, Bath"}));
    // The number passed in decides where the grid opens, even on a job that cannot be chosen: 1002
    // is grey, the button is off and a double click leaves the form standing.
    EXPECT_EQ(grid.cell("Job No."), "1002");
    EXPECT_EQ(grid.colour(), QColor(192, 192, 192));
    EXPECT_FALSE(user.isEnabled("Select Job"));
    grid.doubleClick();
    user.expectForm("SelProject");

    grid.select("1001");
    EXPECT_EQ(grid.colour(), QColor(Qt::white));
    ASSERT_TRUE(user.isEnabled("Select Job"));
    if (const QString folder = qEnvironmentVariable("BORVANTIS_SCREENSHOTS"); !folder.isEmpty())
        user.screenshot(folder);
    user.click("Select Job");
    user.expectFinished();
    EXPECT_EQ(picked, number(1001));
}

TEST_F(JobPicker, ClosingGivesNothingWhereverItWasLeft)
{
    companions.withUsualJobs();
    companions.quennick.drop("QRVCLNT");
    Driver user([&] { picked = selProject(pc.context, number(77)); });
    GridSteps grid(user);
    EXPECT_EQ(grid.cell("Job No."), "1001") << "an unknown job opens on the first";
    EXPECT_EQ(grid.column("Client"), QStringList({"", ""})) << "without a client table the names are blank";
    grid.select("1002");
    user.click("Close");
    user.expectFinished();
    EXPECT_EQ(picked, std::nullopt);
}

TEST_F(JobPicker, AnEmptyRegisterOffersNothingAndNoRegisterShowsNothing)
{
    Driver user([&] { picked = selProject(pc.context); });
    EXPECT_TRUE(GridSteps(user).rows().isEmpty());
    EXPECT_FALSE(user.isEnabled("Select Job"));
    user.press(Qt::Key_Escape);
    user.expectFinished();
    EXPECT_EQ(picked, std::nullopt);

    Workstation alone;
    // The first half left nullopt here, so the marker is put back before the second call.
    picked = Text<10>("untouched");
    Driver nobody([&] { picked = selProject(alone.context); });
    nobody.expectFinished();
    EXPECT_EQ(picked, std::nullopt);
}

} // namespace
} // namespace borvantis::test
