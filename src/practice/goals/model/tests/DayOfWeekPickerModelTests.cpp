/*
 * Checks the weekday picker model by touching one control and reading back activeDays. Day
 * buttons, the pause button and the every-X-days menu each rewrite the list, and the selection
 * queries read it. Each test builds its own picker from a starting list, so no state is shared.
 */
#include "practice/goals/model/DayOfWeekPickerModel.h"

#include <gtest/gtest.h>

namespace tickora {
namespace {

// Each case starts from a list, touches one button by tag and expects the whole new list, with tag
// 0 as the every-day button.
TEST(DayOfWeekPickerModelTest, DayButtonsEditTheList) {
    struct Case {
        std::vector<std::int64_t> before;
        int tag;
        std::vector<std::int64_t> after;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6}, 7, {0}},  // the seventh weekday is every day
        {{-1}, 4, {4}},                // a day ends the pause
        {{15}, 2, {2}},                // a day ends every X days
        {{0}, 3, {3}},
        {{3}, 3, {}},                  // the last weekday off: shown as every day
        {{0}, 0, {0}},
        {{2, 5}, 0, {0}},
    };
    for (const Case& c : cases) {
        DayOfWeekPickerModel picker{c.before};
        picker.dayButtonTouched(c.tag);
        EXPECT_EQ(picker.activeDays, c.after) << "tag " << c.tag;
    }
    // Filling the week with tag 7 collapses the list to {0}, so only the every-day button reads as
    // selected; an empty list reads the same way.
    DayOfWeekPickerModel picker{{1, 2, 3, 4, 5, 6}};
    picker.dayButtonTouched(7);
    for (int tag = 0; tag <= 7; ++tag) EXPECT_EQ(picker.isDayButtonSelected(tag), tag == 0) << tag;
    picker.activeDays = {};
    EXPECT_TRUE(picker.isDayButtonSelected(0));
}

TEST(DayOfWeekPickerModelTest, PauseAndEveryXDays) {
    DayOfWeekPickerModel picker{{2, 4}};
    picker.pauseButtonTouched();
    EXPECT_EQ(picker.activeDays, (std::vector<std::int64_t>{-1}));
    EXPECT_TRUE(picker.isPausedSelected());
    picker.pauseButtonTouched();
    EXPECT_EQ(picker.activeDays, (std::vector<std::int64_t>{0}));

    const auto titles = DayOfWeekPickerModel::everyXDaysMenuTitles();
    ASSERT_EQ(titles.size(), 30u);
    EXPECT_EQ(titles.front(), "Every 2 days");
    EXPECT_EQ(titles.back(), "Every 31 days");
    EXPECT_EQ(picker.everyXDaysTitle(), "Every X Days");
    // Menu index 0 stores 12 and index 3 stores 15, whose title is "Every 5 Days". An index past
    // the 30 titles leaves that 15 in place.
    picker.everyXDaysChosen(0);
    EXPECT_EQ(picker.activeDays, (std::vector<std::int64_t>{12}));
    EXPECT_TRUE(picker.isEveryXDaysSelected());
    EXPECT_EQ(picker.everyXDaysTitle(), "Every 2 Days");
    picker.everyXDaysChosen(3);
    EXPECT_EQ(picker.everyXDaysTitle(), "Every 5 Days");
    picker.everyXDaysChosen(30);
    EXPECT_EQ(picker.activeDays, (std::vector<std::int64_t>{15})) << "no such entry: unchanged";
}

}  // namespace
}  // namespace tickora
