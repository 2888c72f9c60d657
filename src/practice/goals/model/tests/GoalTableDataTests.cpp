/*
 * Tests how GoalTableData files goals into its sections for the day index being viewed, and how it
 * titles and counts sections, removes a goal and sorts each section. Locale, time zone and the
 * current date are pinned to a Monday in London, so the table's dayIndexForToday is Monday and
 * headers read in English. Goals are built with Goal's own scheduling, so their next month of
 * active days is computed, not faked.
 */
#include <gtest/gtest.h>

#include "platform/Locale.h"
#include "practice/goals/model/GoalTableData.h"
#include "ui/helpers/CurrentDate.h"
#include "ui/helpers/DateFormatter.h"

namespace tickora {
namespace {

// Day indexes as the table uses them: 2 is Monday and 3 is Tuesday, while 0 is the every-day view.
constexpr std::int64_t kMonday = 2;
constexpr std::int64_t kTuesday = 3;

class GoalTableDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Locale::setCurrentIdentifier("en_GB");
        Locale::setCurrentTimeZone("Europe/London");
        // The time is parsed with the POSIX locale so the pattern reads the same under any current
        // locale.
        now = std::make_unique<ScopedCurrentDate>(
            DateFormatter("yyyy-MM-dd HH:mm:ss", DateFormatter::kPosixLocale).dateFromString("2024-03-04 10:00:00").value());
    }
    void TearDown() override {
        now.reset();
        Locale::setCurrentIdentifier("");
        Locale::setCurrentTimeZone("");
    }
    struct Setup {
        std::int64_t type = Goal::kOpenGoal;
        std::vector<std::int64_t> days{0};
        float dayComplete = 0;
        bool reached = false;
        bool reachedToday = false;
        bool general = false;
    };
    // Only the fields of the chosen type are set: open goals get 30 minutes, hours goals a 5-hour
    // target (plus a deadline for kHoursByDeadline), and tempo goals a bpm.
    // calculateActivityForNextMonth runs after activeDays so the schedule matches them.
    static GoalPtr goal(const Setup& s) {
        auto g = Goal::make();
        g->ownerFilterType = s.general ? PracticeFilterSettings::allPractice : PracticeFilterSettings::submittedPresets;
        g->activeDays = s.days;
        g->openGoalPeriod = 1;
        if (s.type == Goal::kOpenGoal) g->minsPerOpenGoalPeriod = 30;
        if (s.type == Goal::kHoursByDeadline) g->usingTargetDate = true;
        if (s.type == Goal::kHoursByDeadline || s.type == Goal::kHoursTarget) g->hoursForTarget = 5;
        if (s.type == Goal::kTempoGoal) g->bpmGoal = 150;
        g->calculateActivityForNextMonth();
        g->percentOfDayComplete = s.dayComplete;
        g->reachedTarget = s.reached;
        g->reachedTargetToday = s.reachedToday;
        return g;
    }
    std::unique_ptr<ScopedCurrentDate> now;
};

TEST_F(GoalTableDataTest, EachGoalFindsItsSectionForTheDayViewed) {
    using S = GoalSection;
    // On Monday, a goal finished today or whose target was crossed today goes to completedToday,
    // and a target reached earlier goes to target. On Tuesday a finished open goal is back in
    // today. The every-day view takes only goals due every day and not reached. Tempo goals are
    // due on no day but show as target in that view, and general goals have their own section.
    struct Case {
        const char* name;
        std::int64_t day;
        Setup setup;
        GoalSection section;
    } cases[] = {
        {"done today", kMonday, {.dayComplete = 1.0f}, S::completedToday},
        {"nearly done", kMonday, {.dayComplete = 0.99f}, S::today},
        {"target reached before", kMonday, {.type = Goal::kHoursByDeadline, .reached = true}, S::target},
        {"target crossed today", kMonday, {.type = Goal::kHoursByDeadline, .reached = true, .reachedToday = true},
         S::completedToday},
        {"deadline goal", kMonday, {.type = Goal::kHoursByDeadline}, S::today},
        {"reached, another day", kTuesday, {.type = Goal::kHoursByDeadline, .reached = true}, S::inactive},
        {"done, another day", kTuesday, {.dayComplete = 1.0f}, S::today},
        {"not on Tuesdays", kTuesday, {.days = {2, 4}}, S::inactive},
        {"paused", kMonday, {.days = {-1}}, S::inactive},
        {"every-day view", 0, {}, S::today},
        {"every-day view, reached", 0, {.reached = true}, S::inactive},
        {"every-day view, weekdays", 0, {.days = {2, 4}}, S::inactive},
        {"every-day view, empty list", 0, {.days = {}}, S::inactive},
        {"tempo goal has no schedule", kMonday, {.type = Goal::kTempoGoal}, S::inactive},
        {"tempo goal, every-day view", 0, {.type = Goal::kTempoGoal}, S::target},
        {"general goal", kMonday, {.dayComplete = 0.5f, .general = true}, S::general},
        {"general goal done", kMonday, {.dayComplete = 1.0f, .general = true}, S::completedToday},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GoalTableData table;
        // Every case relies on the pinned Monday being today's index.
        ASSERT_EQ(table.dayIndexForToday, kMonday);
        table.selectedDayIndex = c.day;
        EXPECT_EQ(table.sectionForGoal(*goal(c.setup)), c.section);
    }
}

TEST_F(GoalTableDataTest, HeadersNameOnlySectionsWithGoals) {
    GoalTableData table;
    const GoalPtr g = goal({});
    table.todaysGoals->items.push_back(g);
    table.inactiveGoals->items.push_back(goal({}));
    // Section 1 is today and 4 is inactive; 2 holds no goal and so has no title. Section 1's title
    // follows the viewed day.
    EXPECT_EQ(table.titleForSection(1), "TODAY");
    EXPECT_EQ(table.titleForSection(4), "OTHER DAYS / INACTIVE");
    EXPECT_EQ(table.titleForSection(2), "");
    table.selectedDayIndex = kTuesday;
    EXPECT_EQ(table.titleForSection(1), "Tuesday");
    table.selectedDayIndex = 0;
    EXPECT_EQ(table.titleForSection(1), "Everyday");
    // Indexes outside the sections give zero goals, no title and no collection.
    for (std::int64_t outside : {-1, 5}) {
        EXPECT_EQ(table.numberOfGoalsInSection(outside), 0);
        EXPECT_EQ(table.titleForSection(outside), "");
        EXPECT_FALSE(table.collectionForSection(outside));
    }
    // Removal finds the goal where its values put it, by identity only.
    table.selectedDayIndex = kMonday;
    EXPECT_FALSE(table.removeGoalFromSection(std::make_shared<Goal>(*g)));
    // The listed goal itself is removed from section 1, where its Monday values file it, and the
    // path of its place comes back; the inactive goal stays.
    EXPECT_EQ(table.removeGoalFromSection(g), (GoalIndexPath{0, 1}));
    EXPECT_EQ(table.numberOfGoalsInSection(1), 0);
    EXPECT_EQ(table.numberOfGoalsInSection(4), 1);
}

TEST_F(GoalTableDataTest, SortingOrdersEachSectionButTheGeneralGoal) {
    // Names, sort indexes, creation times and completion are chosen so that each sort order
    // differs.
    const auto named = [](const char* name, std::int64_t sortIndex, double created, float complete) {
        auto g = Goal::make();
        g->ownerName = name;
        g->sortIndex = sortIndex;
        g->ownerDateCreated = Date(created);
        g->percentOfDayComplete = complete;
        return g;
    };
    struct Case {
        GoalsSortBy sortBy;
        std::vector<std::string> order;
    } cases[] = {
        // The two at 0 by name (numbers compared as numbers), then the 2.
        {GoalsSortBy::manual, {"B 9", "B 10", "A 2"}},
        {GoalsSortBy::name, {"A 2", "B 9", "B 10"}},
        {GoalsSortBy::date, {"B 10", "A 2", "B 9"}},
        {GoalsSortBy::complete, {"B 10", "B 9", "A 2"}},  // a tie keeps its order
    };
    // By date the oldest comes first (10, 20, 30). By completion the lowest comes first, with the
    // two at 0.2 in their given order. The general goal section is left unsorted, so Z stays ahead
    // of A.
    for (const auto& c : cases) {
        GoalTableData table;
        table.todaysGoals->items = {named("A 2", 2, 20, 0.5f), named("B 10", 0, 10, 0.2f), named("B 9", 0, 30, 0.2f)};
        table.generalGoal->items = {named("Z", 9, 0, 0), named("A", 0, 0, 0)};
        table.sortSections(c.sortBy);
        std::vector<std::string> order;
        for (const auto& g : table.todaysGoals->items) order.push_back(g->ownerName);
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(table.generalGoal->items.front()->ownerName, "Z");
    }
}

}  // namespace
}  // namespace tickora
