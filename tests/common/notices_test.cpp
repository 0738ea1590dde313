/*
 * Raises three notices one after another under a Driver and checks the wording and caption of
 * each, in the order of the calls.
 */
#include "common/forms/notices.h"
#include "support/common/workstation.h"

#include <gtest/gtest.h>

namespace borvantis::test {
namespace {

TEST(Notices, FileProblemsNameWhatFailed)
{
    Workstation pc;
    bool told = false;
    Driver user([&] {
        copyErr(pc.context, "/data/A1/BVTCONT.DBF", "/backup/A1/");
        delErr(pc.context);
        told = chkExit(pc.context);
    });
    EXPECT_EQ(user.expectMessage("Problem Copying File - It may be In Use, or the Destination Path may be invalid:\n"
                                 "SOURCE [/data/A1/BVTCONT.DBF]\nDESTINATION [/backup/A1/]"),
              "Error");
    EXPECT_EQ(user.expectMessage("Problem Deleting File - It may be Read-Only"), "Error");
    EXPECT_EQ(user.expectMessage("Sorry, You Must Exit Borvantis 'Normally'"), "Apology");
    user.expectFinished();
    // chkExit returns true once its apology is answered; told starts false, so only that return
    // can set it.
    EXPECT_TRUE(told);
}

} // namespace
} // namespace borvantis::test
