// The active-days picker's list changes and button states.
#include "practice/goals/model/DayOfWeekPickerModel.h"

#include <algorithm>

#include "practice/goals/model/Goal.h"

namespace tickora {
namespace {

// Linear search, so a duplicate weekday still counts as present.
bool hasDay(const std::vector<std::int64_t>& days, std::int64_t day) {
    return std::find(days.begin(), days.end(), day) != days.end();
}
// Erases only the first match, and does nothing when the day is absent.
void removeFirstDay(std::vector<std::int64_t>& days, std::int64_t day) {
    const auto found = std::find(days.begin(), days.end(), day);
    if (found != days.end()) days.erase(found);
}

}  // namespace

// Drops the paused marker -1 so that a weekday touch starts from an unpaused list.
void DayOfWeekPickerModel::unpause() { removeFirstDay(activeDays, -1); }

// Clears the list only when it is a single value of 12 or more, which is an every-X-days entry (X
// + 10 with X at least 2).
void DayOfWeekPickerModel::removeEveryXDays() {
    if (activeDays.size() == 1 && activeDays[0] >= 12) activeDays.clear();
}

void DayOfWeekPickerModel::removeEveryDay() { removeFirstDay(activeDays, 0); }

// Example: with [2,3,4,5,6,7], touching tag 1 appends 1, giving seven weekdays, so the list
// collapses to [0]. With [0], touching tag 3 gives [0,3] and then [3].
void DayOfWeekPickerModel::dayButtonTouched(int tag) {
    unpause();
    if (Goal::activeDaysTypeOf(activeDays) == ActiveDaysType::everyXDays) activeDays.clear();
    if (hasDay(activeDays, tag)) {
        // The every-day button can't be turned off by touching it again; only a weekday, pause or
        // every-X choice replaces it.
        if (tag != kEveryDayTag) removeFirstDay(activeDays, tag);
        return;
    }
    if (tag == kEveryDayTag) {
        setToEveryDay();
        return;
    }
    activeDays.push_back(tag);
    removeEveryDay();
    if (activeDays.size() == 7) setToEveryDay();
}

// Toggles pause: a list holding -1 goes back to every day, and any other list becomes [-1].
void DayOfWeekPickerModel::pauseButtonTouched() {
    if (hasDay(activeDays, -1)) setToEveryDay();
    else activeDays = {-1};
}

void DayOfWeekPickerModel::everyXDaysChosen(int index) {
    // Valid indexes are 0 to 29, one per menu title; any other index leaves the list unchanged.
    if (index < 0 || index > kLastEveryXDays - kFirstEveryXDays) return;
    activeDays = {std::int64_t(index) + 12};
}

std::vector<std::string> DayOfWeekPickerModel::everyXDaysMenuTitles() {
    std::vector<std::string> titles;
    for (int days = kFirstEveryXDays; days <= kLastEveryXDays; ++days)
        titles.push_back("Every " + std::to_string(days) + " days");
    return titles;
}

bool DayOfWeekPickerModel::isDayButtonSelected(int tag) const {
    const ActiveDaysType type = Goal::activeDaysTypeOf(activeDays);
    if (type == ActiveDaysType::specificDays) return hasDay(activeDays, tag);
    return type == ActiveDaysType::everyday && tag == kEveryDayTag;
}

bool DayOfWeekPickerModel::isPausedSelected() const {
    return Goal::activeDaysTypeOf(activeDays) == ActiveDaysType::paused;
}

bool DayOfWeekPickerModel::isEveryXDaysSelected() const {
    return Goal::activeDaysTypeOf(activeDays) == ActiveDaysType::everyXDays;
}

std::string DayOfWeekPickerModel::everyXDaysTitle() const {
    if (!isEveryXDaysSelected()) return "Every X Days";
    // The stored value minus 10 is X, so [15] reads "Every 5 Days".
    return "Every " + std::to_string(activeDays[0] - 10) + " Days";
}

}  // namespace tickora
