#include "PracticeLogFixture.h"

namespace tickora::testing {
namespace {

class PracticeLogRaceTest : public PracticeLogFixture {};

// The screen changes the filter while a recalculation runs: only the newest
// result reaches the fields, and the older one's completion never runs.
TEST_F(PracticeLogRaceTest, AFilterChangeDuringARecalculationDropsTheOlderResult) {
    auto groove = preset("Groove");
    for (int day = 0; day < 30; ++day)
        log(groove, at("2024-02-20 10:00:00").addingTimeInterval(86400.0 * day), 60);
    auto empty = playlist("Empty");
    save();
    GoalManager::shared().submittedPlaylistToFilterOn = empty;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        setUpFilter(0);
        bool olderPublished = false;
        bool newerPublished = false;
        db().recalculate([&] { olderPublished = true; });
        if (round % 2) db().waitForWorker();  // the older result may be ready or still running
        db().presetFilterType = 7;
        db().resetFilterPredicates();
        db().recalculate([&] { newerPublished = true; });
        ASSERT_TRUE(pumpUntil([&] { return newerPublished; }));
        db().waitForWorker();
        mainQueue->runPending();
        EXPECT_FALSE(olderPublished);
        EXPECT_EQ(totalOf(kStatsKey_TargetPeriod), 0);
        EXPECT_TRUE(db().datesWithEventsForCalendarView.empty());
    }
}

}  // namespace
}  // namespace tickora::testing
