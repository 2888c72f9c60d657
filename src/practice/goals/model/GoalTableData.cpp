/*
 * Sorts goals into the five dashboard sections for the weekday being viewed, and supplies their
 * counts, headers, removal and order. sectionForGoal is the one placement rule, and
 * collectionForGoal and removeGoalFromSection both go through it. A goal's section therefore
 * follows from its schedule, owner type, goal type and progress flags as they stand at the moment
 * of the call. Section numbers 0 to 4 are the GoalSection values, and collectionForSection maps
 * them to five shared collections that the table owns and clears in place.
 */
#include "practice/goals/model/GoalTableData.h"

#include <algorithm>

#include "platform/Locale.h"
#include "ui/helpers/CalendarMath.h"
#include "ui/helpers/CurrentDate.h"
#include "ui/helpers/DateExtensions.h"

namespace tickora {

namespace {

// Compares owner names with the locale-aware standard compare. Goals with equal names keep their
// relative order under stable_sort.
bool byName(const GoalPtr& a, const GoalPtr& b) {
    return Locale::localizedStandardCompare(a->ownerName, b->ownerName) < 0;
}

// Manual order puts the lower sortIndex first, and goals with the same index fall back to name
// order.
bool byManualOrder(const GoalPtr& a, const GoalPtr& b) {
    if (a->sortIndex != b->sortIndex) return a->sortIndex < b->sortIndex;
    return byName(a, b);
}

bool byOwnerDate(const GoalPtr& a, const GoalPtr& b) {
    return a->ownerDateCreated < b->ownerDateCreated;
}

// Puts the least complete first, so percentOfDayComplete rises down the section.
bool byDayComplete(const GoalPtr& a, const GoalPtr& b) {
    return a->percentOfDayComplete < b->percentOfDayComplete;
}

}  // namespace

GoalTableData::GoalTableData() {
    // Weekday runs 1 Sunday to 7 Saturday, so the selected day starts on today and isViewingToday
    // holds until another day is picked.
    dayIndexForToday = CalendarMath::fields(CurrentDate::now()).weekday;
    selectedDayIndex = dayIndexForToday;
}

void GoalTableData::removeAllGoals() {
    // Empties each section's list in place; the five collection pointers stay the same objects.
    for (std::int64_t s = 0; s < kNumberOfSections; ++s) collectionForSection(s)->items.clear();
}

GoalSection GoalTableData::sectionForGoal(const Goal& goal) const {
    // For a chosen weekday, the goal must be scheduled on the next date with that weekday.
    // isScheduledForDate reads only the goal's cached offsets, so that list must be current.
    if (selectedDayIndex != 0) {
        const auto day = DateExtensions::nextOccurrenceOfWeekday(static_cast<int>(selectedDayIndex));
        if (!day || !goal.isScheduledForDate(*day)) return GoalSection::inactive;
    } else if (std::find(goal.activeDays.begin(), goal.activeDays.end(), 0) == goal.activeDays.end()) {
        // The every-day view shows as active only the goals set for every day.
        return GoalSection::inactive;
    }

    // This is the section for an active goal: the all-practice goal goes to general, hours-target
    // and tempo goals go to target, and every other goal goes to today.
    GoalSection natural = GoalSection::today;
    if (goal.ownerFilterType == PracticeFilterSettings::allPractice)
        natural = GoalSection::general;
    else if (const std::int64_t type = goal.goalType(); type == Goal::kHoursTarget || type == Goal::kTempoGoal)
        natural = GoalSection::target;

    // On another day, a goal that has reached its target drops to inactive, and the day's progress
    // is not weighed.
    if (!isViewingToday()) return goal.reachedTarget ? GoalSection::inactive : natural;
    // Today, a goal whose target is reached shows as completed only if it reached it today;
    // otherwise it stays among the targets.
    if (goal.hoursForTarget > 0 && goal.reachedTarget)
        return goal.reachedTargetToday ? GoalSection::completedToday : GoalSection::target;
    // Otherwise a day at 1.0 (100 percent) or more counts as completed today.
    return goal.percentOfDayComplete >= 1.0f ? GoalSection::completedToday : natural;
}

// The numbers match GoalSection. Any other number gives null, which numberOfGoalsInSection counts
// as zero.
GoalCollectionPtr GoalTableData::collectionForSection(std::int64_t section) const {
    switch (section) {
        case 0: return generalGoal;
        case 1: return todaysGoals;
        case 2: return targetGoals;
        case 3: return todaysCompletedGoals;
        case 4: return inactiveGoals;
        default: return nullptr;
    }
}

GoalCollectionPtr GoalTableData::collectionForGoal(const Goal& goal) const {
    return collectionForSection(static_cast<std::int64_t>(sectionForGoal(goal)));
}

std::int64_t GoalTableData::numberOfGoalsInSection(std::int64_t section) const {
    const auto collection = collectionForSection(section);
    return collection ? static_cast<std::int64_t>(collection->items.size()) : 0;
}

std::string GoalTableData::titleForSection(std::int64_t section) const {
    // An empty section gets an empty title.
    if (numberOfGoalsInSection(section) == 0) return {};
    switch (section) {
        case 0: return kGeneralHeader;
        // When another day is viewed, the today section is titled with that weekday's name.
        case 1: return isViewingToday() ? kTodayHeader : Goal::dayNameForNumber(selectedDayIndex, false);
        case 2: return kTargetHeader;
        case 3: return kCompletedTodayHeader;
        case 4: return kInactiveHeader;
        default: return {};
    }
}

std::optional<GoalIndexPath> GoalTableData::removeGoalFromSection(const GoalPtr& goal) {
    if (!goal) return std::nullopt;
    // The section is worked out again from the goal's present values, so the goal must be removed
    // before those values change. If it now maps to another section, it is not found and none is
    // returned.
    const auto section = static_cast<std::int64_t>(sectionForGoal(*goal));
    auto& items = collectionForSection(section)->items;
    // Matches by pointer, so an equal goal held in another object is not found.
    const auto it = std::find(items.begin(), items.end(), goal);
    if (it == items.end()) return std::nullopt;
    // The row is read before the erase, so it is the index the goal had while shown.
    const auto row = static_cast<std::int64_t>(it - items.begin());
    items.erase(it);
    return GoalIndexPath{row, section};
}

void GoalTableData::sortSections(GoalsSortBy sortBy) {
    // Manual order is used for any sortBy not named below.
    bool (*order)(const GoalPtr&, const GoalPtr&) = byManualOrder;
    switch (sortBy) {
        case GoalsSortBy::name: order = byName; break;
        case GoalsSortBy::date: order = byOwnerDate; break;
        case GoalsSortBy::complete: order = byDayComplete; break;
        default: break;
    }
    // The general section keeps its order, and stable_sort keeps equal goals where they were.
    for (const auto& collection : {todaysGoals, todaysCompletedGoals, targetGoals, inactiveGoals})
        std::stable_sort(collection->items.begin(), collection->items.end(), order);
}

}  // namespace tickora
