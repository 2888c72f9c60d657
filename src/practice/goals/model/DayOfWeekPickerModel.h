// The active-days picker's rules without widgets: one active-days list (0 every
// day, 1…7 Sunday…Saturday, −1 paused, X + 10 every X days) changed by the
// picker's buttons, and which of its ten buttons show as selected. The widget
// (views/DayOfWeekPicker) draws the buttons and sends the list to its delegate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tickora {

struct DayOfWeekPickerModel {
    // Button tags: every day 0, Sunday 1 … Saturday 7. The paused and every-X
    // buttons carry no weekday number.
    static constexpr int kEveryDayTag = 0;
    static constexpr int kFirstEveryXDays = 2;
    static constexpr int kLastEveryXDays = 31;

    std::vector<std::int64_t> activeDays;

    void dayButtonTouched(int tag);
    void pauseButtonTouched();
    // The every-X-days menu's entry at `index` (0 is every 2 days).
    void everyXDaysChosen(int index);
    static std::vector<std::string> everyXDaysMenuTitles();

    void setToEveryDay() { activeDays = {0}; }
    void unpause();
    void removeEveryXDays();
    void removeEveryDay();

    // What the buttons show.
    bool isDayButtonSelected(int tag) const;
    bool isPausedSelected() const;
    bool isEveryXDaysSelected() const;
    std::string everyXDaysTitle() const;
};

}  // namespace tickora
