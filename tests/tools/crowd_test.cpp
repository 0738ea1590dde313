#include "crowd/crowd.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace borvantis::test {
namespace {

// A short crowded day: real processes on one database, some killed at random moments, then every check.
TEST(CrowdedDay, KilledWorkstationsLeaveNoDoubledNumberOrphanOrLostSave)
{
    const QTemporaryDir folder;
    const crowd::Outcome outcome = crowd::runCrowd(
        folder.path(),
        {.processes = 4, .length = std::chrono::seconds(4), .seed = 8, .killEvery = std::chrono::milliseconds(300)});
    EXPECT_TRUE(outcome.faults.isEmpty()) << outcome.faults.join('\n').toStdString();
    EXPECT_GT(outcome.kills, 0);
    EXPECT_GT(outcome.acknowledged, 20) << "the crowd did too little to prove anything";
}

} // namespace
} // namespace borvantis::test
