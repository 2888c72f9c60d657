#include "PracticeLogFixture.h"
#include "platform/objectstore/PersistentContainer.h"
#include "platform/objectstore/SqliteStore.h"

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

class PracticeLogRecalculationCostTest : public PracticeLogFixture {};

// A playlist filter costs a few statements however long the playlist: its
// presets are read as identifiers, not loaded item by item.
TEST_F(PracticeLogRecalculationCostTest, PlaylistTypesRecalculateWithinFifteenStatements) {
    auto practiced = playlist("Fifty items");
    std::int64_t counted = 0;
    for (int i = 0; i < 50; ++i) {
        auto copy = playlistCopy(practiced, "Item " + std::to_string(i));
        copy->met0()->setDefaultValuesForMetronomeWithTimeSigTop(4, 4);
        log(copy, at("2024-03-01 10:00:00").addingTimeInterval(3600.0 * i), 60 + i);
        counted += 60 + i;
    }
    // A section header's preset has no pattern: its events are not the playlist's.
    log(playlistCopy(practiced, "Section"), at("2024-03-19 10:00:00"), 600);
    log(preset("Elsewhere"), at("2024-03-19 11:00:00"), 900);
    save();
    AppData::data().setCurrentlyLoadedSetlist(practiced);
    GoalManager::shared().submittedPlaylistToFilterOn = practiced;
    const SqliteStore& store = CoreDataManager::sharedManager().persistentContainer()->store();
    for (std::int32_t type : {2, 7}) {
        SCOPED_TRACE(type);
        setUpFilter(type);
        // Once the session's one-time look-ups are made (the loaded items, the
        // daily log, the system labels) and the saves' after-work has run.
        recalculate();
        settle();
        const std::uint64_t before = store.statementCount();
        recalculate();
        EXPECT_LE(store.statementCount() - before, 15u);
        EXPECT_EQ(totalOf(kStatsKey_TargetPeriod), counted);
    }
}

}  // namespace
}  // namespace tickora::testing
