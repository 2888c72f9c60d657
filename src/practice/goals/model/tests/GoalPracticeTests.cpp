// Goals follow the practice log: practice logged, edited, imported from another
// context or deleted reaches the goals that count it at their next pass, while
// goals whose owners' practice did not change are still skipped.
#include "GoalsFixture.h"
#include "store/CoreDataManager.h"

namespace tickora::testing {
namespace {

class GoalPracticeTest : public GoalsFixture {
  protected:
    void SetUp() override {
        GoalsFixture::SetUp();
        setNow("2024-03-04 10:00:00");
    }
    static std::string json(std::int64_t minutesPerDay) {
        Goal goal;
        goal.minsPerOpenGoalPeriod = minutesPerDay;
        goal.openGoalPeriod = 1;
        return *goal.goalAsJSONString();
    }
    GoalPtr listed(const std::string& ownerName) {
        for (const auto& g : GoalManager::shared().allGoals())
            if (g->ownerName == ownerName) return g;
        return nullptr;
    }
    // What each goal's row says, "-" for a goal the pass skipped.
    std::map<std::string, std::string> rows() {
        std::map<std::string, std::string> out;
        for (const auto& g : GoalManager::shared().allGoals()) out[g->ownerName] = g->progressTitleForToday;
        return out;
    }
};

TEST_F(GoalPracticeTest, PracticeChangesReachTheGoalsThatCountItAndNoOthers) {
    auto scales = preset("Scales");
    scales->setGoalJSONString(json(30));
    preset("Etude")->setGoalJSONString(json(20));
    auto gig = playlist("Gig");
    auto song = playlistCopy(gig, "Song");
    song->resetToDefaults();  // an item with rhythm lines counts as practice
    gig->setGoal(json(20));
    auto other = playlist("Rehearsal");
    playlistCopy(other, "Other")->resetToDefaults();
    other->setGoal(json(15));
    GoalManager::shared().updateGoalForEverything(Goal::initWithJSONString(json(60)));
    ASSERT_TRUE(view->save());
    GoalManager& m = GoalManager::shared();
    settle();
    ASSERT_EQ(m.allGoals().size(), 5u);
    ASSERT_FALSE(m.needsUpdate());

    PracticeEvent::Ptr first;
    const Date scalesCreated = *scales->dateCreated();
    struct Step {
        const char* what;
        std::function<void()> change;
        std::map<std::string, std::string> want;
    } steps[] = {
        {"logged on a preset",
         [&] { first = log(scales, at("2024-03-04 09:00:00"), 600); },
         {{"Scales", "10m of 30m"}, {"General Practice Goal", "10m of 1h"}}},
        {"logged on a playlist's item",
         [&] { log(song, at("2024-03-04 08:00:00"), 300); },
         {{"Gig", "5m of 20m"}, {"General Practice Goal", "15m of 1h"}}},
        {"edited",
         [&] {
             first->setSecondsValue(1200);
             ASSERT_TRUE(view->save());
         },
         {{"Scales", "20m of 30m"}, {"General Practice Goal", "25m of 1h"}}},
        {"imported by another context",
         [&] {
             auto importer = CoreDataManager::sharedManager().persistentContainer()->newBackgroundContext();
             importer->performAndWait([&] {
                 auto there = Preset::getPresetCreatedOnDate(scalesCreated, *importer);
                 ASSERT_TRUE(there);
                 PracticeEvent::savePracticeEventWithPreset(*there, std::nullopt, 100, 240,
                                                            at("2024-03-04 07:04:00"));
             });
             settle();  // the save reaches the view context
         },
         {{"Scales", "24m of 30m"}, {"General Practice Goal", "29m of 1h"}}},
        {"deleted",
         [&] {
             view->deleteObject(first);
             ASSERT_TRUE(view->save());
         },
         {{"Scales", "4m of 30m"}, {"General Practice Goal", "9m of 1h"}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        for (const auto& g : m.allGoals()) g->progressTitleForToday = "-";
        step.change();
        EXPECT_TRUE(m.hasPracticeMarks());
        // The dashboard's look at the goals passes over them by itself; no pull.
        m.updateGoalsIfNeeded();
        settle();
        EXPECT_FALSE(m.needsUpdate());
        std::map<std::string, std::string> want = {
            {"Scales", "-"}, {"Etude", "-"}, {"Gig", "-"}, {"Rehearsal", "-"}};
        for (const auto& [owner, title] : step.want) want[owner] = title;
        EXPECT_EQ(rows(), want);
        EXPECT_FALSE(m.hasPracticeMarks());
    }
}

// A playlist that links another playlist counts the linked one's items, so
// practice on those items reaches its goal too.
TEST_F(GoalPracticeTest, PracticeOnALinkedPlaylistsItemReachesTheLinkingPlaylistsGoal) {
    auto set = playlist("Set");
    set->setDateCreated(since1970(5001));
    auto linking = playlist("Concert");
    linking->setDateCreated(since1970(5002));
    auto item = playlistCopy(set, "Tune");
    item->resetToDefaults();
    linking->setGoal(json(10));
    Setlist::addLinkToSetlist(*set, *linking, -1, false);
    ASSERT_TRUE(view->save());
    GoalManager& m = GoalManager::shared();
    settle();
    ASSERT_TRUE(listed("Concert"));
    ASSERT_EQ(listed("Concert")->progressTitleForToday, "0m of 10m");

    log(item, at("2024-03-04 09:00:00"), 180);
    m.refreshAllGoalStatsWithCompletion({});
    settle();
    EXPECT_EQ(listed("Concert")->progressTitleForToday, "3m of 10m");
}

// A pass that runs while practice is edited but not yet saved reads the store
// without it; the mark waits for a pass that can see the saved change.
TEST_F(GoalPracticeTest, AMarkFromUnsavedEditsOutlivesAPassThatCannotSeeThem) {
    auto scales = preset("Scales");
    scales->setGoalJSONString(json(30));
    auto event = log(scales, at("2024-03-04 09:00:00"), 600);
    GoalManager& m = GoalManager::shared();
    settle();
    ASSERT_EQ(listed("Scales")->progressTitleForToday, "10m of 30m");

    event->setSecondsValue(900);
    view->processPendingChanges();
    m.refreshAllGoalStatsWithCompletion({});
    settle();
    EXPECT_EQ(listed("Scales")->progressTitleForToday, "10m of 30m");
    EXPECT_TRUE(m.hasPracticeMarks());
    ASSERT_TRUE(view->save());
    m.refreshAllGoalStatsWithCompletion({});
    settle();
    EXPECT_EQ(listed("Scales")->progressTitleForToday, "15m of 30m");
}

}  // namespace
}  // namespace tickora::testing
