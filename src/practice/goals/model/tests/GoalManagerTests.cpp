/*
 * Drives the shared GoalManager against a fixture store. Presets and playlists carry goal JSON,
 * practice events are logged against them, and each test saves, lets the manager pull and process,
 * then reads the listed goals. The tests pin down the order a pass keeps, with progress filled in
 * before the completion notice. They also check how notices mark the list stale, how edits and
 * removals reach the owners, and how goal records and daily reminders come from the processed
 * goals. The clock is fixed on a Monday morning so day offsets and dates are exact.
 */
#include "GoalsFixture.h"
#include "main/state/AppData.h"
#include "main/state/MainViewNotifications.h"
#include "store/GoalRecord.h"

namespace tickora::testing {
namespace {

class GoalManagerTest : public GoalsFixture {
  protected:
    void SetUp() override {
        GoalsFixture::SetUp();
        // Monday 2024-03-04 at 10:00 anchors every "today", "yesterday" and day offset below.
        setNow("2024-03-04 10:00:00");  // a Monday
    }
    // An open goal asking minutesPerDay; the default day list {0} is every day, which the titles
    // for today rely on.
    static GoalPtr openGoal(std::int64_t minutesPerDay, std::vector<std::int64_t> days = {0}) {
        auto goal = Goal::make();
        goal->minsPerOpenGoalPeriod = minutesPerDay;
        goal->openGoalPeriod = 1;
        goal->activeDays = std::move(days);
        return goal;
    }
    // The goal lives only as JSON on the preset, so the manager sees it when it next pulls from
    // the owners.
    Preset::Ptr presetWithGoal(const std::string& name, const GoalPtr& goal) {
        auto p = preset(name);
        p->setGoalJSONString(goal->goalAsJSONString());
        return p;
    }
    // The shared manager after its first pull and pass.
    GoalManager& manager() {
        // Saving first puts the owners in the store before settle() runs the queued pull and its
        // pass.
        EXPECT_TRUE(view->save());
        GoalManager& m = GoalManager::shared();
        settle();
        return m;
    }
    // Finds a goal by owner name in the current list; nullptr when none, which the tests use to
    // check that a goal was dropped.
    GoalPtr listed(const std::string& ownerName) {
        for (const auto& g : GoalManager::shared().allGoals())
            if (g->ownerName == ownerName) return g;
        return nullptr;
    }
};

TEST_F(GoalManagerTest, APassFillsInProgressBeforeItTellsTheInterface) {
    auto scales = presetWithGoal("Scales", openGoal(30));
    auto target = Goal::make();
    target->hoursForTarget = 0;
    target->bpmGoal = 150;
    presetWithGoal("Etude", target);
    auto list = playlist("Gig");
    auto song = playlistCopy(list, "Song");
    song->resetToDefaults();  // items without rhythm lines are headers, not practice
    list->setGoal(openGoal(20)->goalAsJSONString());
    auto everything = openGoal(60);
    GoalManager::shared();  // the first pull happens on the main queue, after the tag pass
    // Set after shared() exists but before the queued pull runs, so the goal for everything joins
    // that first list, at its head.
    GoalManager::shared().updateGoalForEverything(everything);
    log(scales, at("2024-03-04 09:00:00"), 600);
    log(scales, at("2024-03-03 09:00:00"), 900);  // yesterday
    log(song, at("2024-03-04 08:00:00"), 1200);

    std::vector<std::string> seenAtNotification;
    auto token = observe(kNC_AllGoalsDidCompleteProcessing, [&](const Notification&) {
        for (const auto& g : GoalManager::shared().allGoals())
            seenAtNotification.push_back(g->ownerName + " " + g->progressTitleForToday);
    });
    GoalManager& m = manager();

    std::vector<std::string> owners;
    for (const auto& g : m.allGoals()) owners.push_back(g->ownerName);
    EXPECT_EQ(owners, (std::vector<std::string>{"General Practice Goal", "Scales", "Etude", "Gig"}));
    EXPECT_EQ(m.allGoals().front(), everything);
    EXPECT_EQ(everything->ownerDateCreated, GoalManager::goalForEverythingOwnerDate());

    // The general goal counts every event: 600 + 1200 = 1800 s today of 3600 (0.5), and 2700 with
    // yesterday's 900. Scales has 600 of 1800 today (1/3) and 1500 in all. Gig counts only its
    // item, 1200 of 1200.
    struct Want {
        const char* owner;
        const char* title;
        float dayComplete;
        std::int64_t loggedToday;
        float totalSeconds;
    } wants[] = {
        {"General Practice Goal", "30m of 1h", 0.5f, 1800, 2700},
        {"Scales", "10m of 30m", 1.0f / 3, 600, 1500},
        {"Etude", "", 0, 0, 0},  // a tempo goal has nothing due today
        {"Gig", "20m of 20m", 1.0f, 1200, 1200},
    };
    for (const auto& w : wants) {
        SCOPED_TRACE(w.owner);
        const GoalPtr g = listed(w.owner);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->progressTitleForToday, w.title);
        EXPECT_FLOAT_EQ(g->percentOfDayComplete, w.dayComplete);
        EXPECT_EQ(g->timeLoggedToday, w.loggedToday);
        EXPECT_FLOAT_EQ(g->totalTimeLoggedSinceStartDate, w.totalSeconds);
        EXPECT_EQ(g->percentOfTargetComplete, 0.0f);  // no hours target: 0, not a NaN
    }
    // The observer read the rows when the notice came, so the final Gig title shows that progress
    // was in place before the interface was told.
    ASSERT_FALSE(seenAtNotification.empty());
    EXPECT_EQ(seenAtNotification.back(), "Gig 20m of 20m");
    EXPECT_FALSE(m.needsUpdate());
}

TEST_F(GoalManagerTest, ARenameDuringAPassLeavesTheListStale) {
    presetWithGoal("Scales", openGoal(30));
    GoalManager& m = manager();
    EXPECT_FALSE(m.needsUpdate());
    const GoalPtr before = listed("Scales");

    // A pull starts a pass. The rename notice during it marks the list stale, so after settling a
    // new list is present, yet needsUpdate stays true.
    m.pullAllGoalsFromPresetsAndPlaylists();  // a pass is under way
    NotificationCenter::defaultCenter().post(kNC_PresetRenamed);
    settle();
    EXPECT_TRUE(m.needsUpdate());
    const GoalPtr during = listed("Scales");
    EXPECT_NE(during, before);

    // The next look pulls again and gives yet another goal object; the pass that follows clears
    // the flag.
    m.updateGoalsIfNeeded();
    EXPECT_NE(listed("Scales"), during);
    settle();
    EXPECT_FALSE(m.needsUpdate());
}

TEST_F(GoalManagerTest, ADeletionFromTheLibraryDropsTheDeletedOwnersGoalOnTheNextLook) {
    auto scales = presetWithGoal("Scales", openGoal(30));
    presetWithGoal("Etudes", openGoal(20));
    GoalManager& m = manager();
    ASSERT_TRUE(listed("Scales"));

    view->deleteObject(scales);
    ASSERT_TRUE(view->save());
    // The library's deleter announces every finished deletion with this notice.
    NotificationCenter::defaultCenter().post(kNC_SetlistsWereDeleted);
    // The deletion notice alone marks the list stale; the deleted owner's goal goes only when the
    // next look pulls.
    EXPECT_TRUE(m.needsUpdate());
    m.updateGoalsIfNeeded();
    settle();
    EXPECT_FALSE(listed("Scales"));
    EXPECT_TRUE(listed("Etudes"));
}

TEST_F(GoalManagerTest, EditsAreStoredInTheirOwnersAndRemovalsOnlyTakeTheListedObject) {
    auto scales = presetWithGoal("Scales", openGoal(30));
    GoalManager& m = manager();
    const GoalPtr goal = listed("Scales");
    ASSERT_TRUE(goal);

    goal->minsPerOpenGoalPeriod = 45;
    // updateGoal writes the edited goal back into its owner's JSON, where the new 45 shows up.
    m.updateGoal(goal, goal);
    EXPECT_NE(scales->goalJSONString()->find("45"), std::string::npos);

    // An equal copy is not the listed goal: nothing changes, not even the owner.
    auto copy = std::make_shared<Goal>(*goal);
    // removeGoal matches by pointer, so a copy with equal values is ignored and the owner keeps
    // its goal.
    m.removeGoal(copy);
    EXPECT_EQ(m.allGoals().size(), 1u);
    EXPECT_TRUE(scales->hasGoal());

    m.removeGoal(goal);
    EXPECT_TRUE(m.allGoals().empty());
    EXPECT_FALSE(scales->hasGoal());

    // The goal for everything comes and goes with its stored text.
    m.updateGoalForEverything(openGoal(10));
    // Setting the goal for everything only marks the list stale. Clearing it with nullptr takes it
    // off at once, and the next pull leaves the list empty.
    EXPECT_TRUE(m.needsUpdate());
    m.updateGoalForEverything(nullptr);
    EXPECT_FALSE(m.goalForEverything());
    m.updateGoalsIfNeeded();
    EXPECT_TRUE(m.allGoals().empty());
}

// The goal for everything is one object across days; its schedule must count from today.
TEST_F(GoalManagerTest, EveryPullRebuildsTheScheduleOfTheGoalForEverything) {
    GoalManager::shared().updateGoalForEverything(openGoal(30, {2, 4}));  // Mondays and Wednesdays
    GoalManager& m = manager();
    m.updateGoalsIfNeeded();
    settle();
    // On the Monday the first offset is 0, today.
    EXPECT_EQ(m.goalForEverything()->nextMonthOfActiveDays.front(), 0);
    setNow("2024-03-05 00:30:00");  // Tuesday
    m.setNeedsUpdate();
    m.updateGoalsIfNeeded();
    // Counted again from Tuesday, Mondays fall 6, 13, 20 and 27 days on and Wednesdays 1, 8, 15
    // and 22, listed week by week with Monday first.
    EXPECT_EQ(m.goalForEverything()->nextMonthOfActiveDays,
              (std::vector<std::int64_t>{6, 1, 13, 8, 20, 15, 27, 22}));
}

// A one-hour target is 3600 s. 1800 + 600 stays short; 3000 before today crosses to 4200 today;
// 3700 was already past before today. The percentage is the plain ratio, so 4200 / 3600 gives
// about 1.17.
TEST_F(GoalManagerTest, HoursTargetsTellWhenTodayCrossedThem) {
    struct Case {
        const char* name;
        std::int64_t before;
        std::int64_t today;
        bool reached;
        bool reachedToday;
    } cases[] = {
        {"not yet", 1800, 600, false, false},
        {"crossed today", 3000, 1200, true, true},
        {"reached before today", 3700, 600, true, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto goal = Goal::make();
        goal->hoursForTarget = 1;
        goal->usingTargetDate = true;
        goal->deadlineDate = at("2024-03-14 00:00:00");
        // The counter keeps each case's preset name distinct.
        auto p = presetWithGoal(std::string("Target ") + std::to_string(n++), goal);
        log(p, at("2024-03-01 09:00:00"), c.before);
        log(p, at("2024-03-04 08:00:00"), c.today);
        // Each case decodes a fresh goal from its owner's JSON and fills in the owner-dependent
        // values. It then processes the goal on the view context's queue, outside the shared list.
        auto decoded = Goal::initWithJSONString(*p->goalJSONString());
        GoalManager::shared().updateDynamicPropertiesForGoal(*decoded, *p);
        view->performAndWait([&] { GoalManager::shared().process(*decoded, *view); });
        EXPECT_EQ(decoded->reachedTarget, c.reached);
        EXPECT_EQ(decoded->reachedTargetToday, c.reachedToday);
        EXPECT_FLOAT_EQ(decoded->percentOfTargetComplete, (c.before + c.today) / 3600.0f);
    }
}

class GoalRecordsAndRemindersTest : public GoalManagerTest {
  protected:
    // Ids of one category with the reminder prefix's length cut off, which leaves the day offset
    // as the tests compare it.
    std::vector<std::string> pending(TK_Notification::Category category) {
        std::vector<std::string> ids;
        for (const auto& n : LocalNotificationManager::sharedInstance().notifications())
            if (n.category == category) ids.push_back(n.id.substr(std::string(kDailyPracticeReminderPrefix).size()));
        return ids;
    }
    // Decimal strings from "from" to "to", both ends included.
    static std::vector<std::string> range(int from, int to) {
        std::vector<std::string> out;
        for (int i = from; i <= to; ++i) out.push_back(std::to_string(i));
        return out;
    }
    // Turns daily reminders on at the given time; only its time of day matters, as the fire dates
    // on 4 March show.
    void remindAt(const char* time, bool goalDaysOnly = false) {
        auto& d = UserDefaults::standardUserDefaults();
        d.setBool(true, "notificationsDailyReminderOn");
        d.setBool(goalDaysOnly, "kDefault_notificationsDailyReminderGoalsOnly");
        d.setObject(Value(at(time)), "notificationDailyTime");
    }
    // Goals counted in the record summary for the day that lies daysAhead whole 24-hour steps from
    // now.
    std::int64_t plannedGoals(int daysAhead) {
        return GoalRecord::summaryStats(at("2024-03-04 10:00:00").addingTimeInterval(daysAhead * 86400.0), *view)
            .numberOfGoals;
    }
};

TEST_F(GoalRecordsAndRemindersTest, RemindersGoToTheDaysWithGoalsAndPlainOnesFillTheFortnight) {
    GoalManager& m = manager();
    auto goal = openGoal(30);
    // Due today and in 2 and 30 days, set directly rather than computed from activeDays.
    goal->nextMonthOfActiveDays = {0, 2, 30};
    m.setAllGoals({goal});
    remindAt("2024-01-01 18:00:00");

    EXPECT_TRUE(m.scheduleDailyReminderNotifications());
    EXPECT_EQ(pending(TK_Notification::Category::PracticeReminders), (std::vector<std::string>{"0", "2", "30"}));
    std::vector<std::string> plain = range(3, 11);
    plain.insert(plain.begin(), "1");
    // Plain reminders take the free days 1 and 3 to 11.
    EXPECT_EQ(pending(TK_Notification::Category::AutoClearable), plain);
    const auto& reminders = LocalNotificationManager::sharedInstance().notifications();
    EXPECT_EQ(reminders.front().body, "\U0001F3AF You have 1 goal to work on today!");
    EXPECT_EQ(reminders.front().soundName, "loopInc.wav");
    EXPECT_EQ(reminders.front().fireDate, at("2024-03-04 18:00:00"));
    // Exact 24-hour steps: past the change to summer time (31 March) the wall clock moves.
    EXPECT_EQ(reminders[2].fireDate, at("2024-04-03 19:00:00"));
    // Scheduling also writes planned records: one goal on days 2 and 30, none on day 1.
    EXPECT_EQ(plannedGoals(2), 1);
    EXPECT_EQ(plannedGoals(30), 1);
    EXPECT_EQ(plannedGoals(1), 0);

    LocalNotificationManager::sharedInstance().resetForTesting();
    // With reminders for goal days only, no plain reminders are made.
    remindAt("2024-01-01 18:00:00", true);
    EXPECT_TRUE(m.scheduleDailyReminderNotifications());
    EXPECT_TRUE(pending(TK_Notification::Category::AutoClearable).empty());

    // Two goals on one day share one reminder; the time of day has passed for today.
    LocalNotificationManager::sharedInstance().resetForTesting();
    auto other = openGoal(30);
    other->nextMonthOfActiveDays = {2};
    m.setAllGoals({goal, other});
    remindAt("2024-01-01 09:00:00", true);
    EXPECT_TRUE(m.scheduleDailyReminderNotifications());
    // The first reminder is now day 2's, and its body counts both goals.
    EXPECT_EQ(pending(TK_Notification::Category::PracticeReminders), (std::vector<std::string>{"2", "30"}));
    EXPECT_EQ(LocalNotificationManager::sharedInstance().notifications().front().body,
              "\U0001F3AF You have 2 goals to work on today!");

    UserDefaults::standardUserDefaults().removeObjectForKey("notificationDailyTime");
    // Without a stored time nothing is scheduled, and false comes back.
    EXPECT_FALSE(m.scheduleDailyReminderNotifications());
}

TEST_F(GoalRecordsAndRemindersTest, SavingTwiceKeepsOneRecordPerGoalAndOneSummary) {
    auto scales = presetWithGoal("Scales", openGoal(10));
    presetWithGoal("Arpeggios", openGoal(30, {3}));  // Tuesdays only: no record today
    presetWithGoal("Etude", openGoal(20));
    log(scales, at("2024-03-04 09:00:00"), 900);
    GoalManager& m = manager();

    // Forcing all goals and saving twice must update the day's records rather than add more: two
    // goal records and one summary remain.
    for (int save = 0; save < 2; ++save) {
        SCOPED_TRACE(save);
        bool done = false;
        m.setUpdateWithForceAll(true);
        m.saveGoalRecordsForTodayWithCompletion([&] { done = true; });
        ASSERT_TRUE(pumpUntil([&] { return done; }));
        ASSERT_TRUE(view->save());
    }
    const auto records = GoalRecord::allInstancesInManagedObjectContext(*view).value_or(GoalRecord::List{});
    EXPECT_EQ(records.size(), 3u);
    EXPECT_EQ(GoalRecord::summaryStats(at("2024-03-04 10:00:00"), *view), (GoalSummaryStats{2, 1, 1}));
    // Records are found by day and by the owner's creation date; 900 s against a 10-minute goal
    // counts as completed.
    auto scalesRecord = GoalRecord::existingRecord(at("2024-03-04 10:00:00"), *scales->dateCreated(), *view);
    ASSERT_TRUE(scalesRecord);
    EXPECT_EQ(scalesRecord->dayGoalSecsValue(), 900);
    EXPECT_EQ(scalesRecord->completedGoalsValue(), 1);

    // With two goals of today and one done, the reminder for later today counts one.
    remindAt("2024-01-01 09:00:00");
    EXPECT_TRUE(m.scheduleDailyReminderNotifications());
    const auto& first = LocalNotificationManager::sharedInstance().notifications().front();
    EXPECT_EQ(first.title, "\U0001F3AF You have 1 goal remaining today");
    // Though 09:00 has passed, a reminder for today still fires at 11:00 and counts the one goal
    // not yet done.
    EXPECT_EQ(first.fireDate, at("2024-03-04 11:00:00"));
}

TEST_F(GoalRecordsAndRemindersTest, ADayWithoutGoalsIsRecordedAsNothingDone) {
    GoalManager& m = manager();
    bool done = false;
    m.saveGoalRecordsForTodayWithCompletion([&] { done = true; });
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    // The summary record sits under the owner date one second before 1970. With no goals it stores
    // zero goals and a zero fraction.
    auto summary = GoalRecord::existingRecord(at("2024-03-04 10:00:00"), Date::fromTimeIntervalSince1970(-1), *view);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->dayGoalFractionCompleteValue(), 0.0f);
    EXPECT_EQ(summary->numberOfGoalsValue(), 0);
}

}  // namespace
}  // namespace tickora::testing
