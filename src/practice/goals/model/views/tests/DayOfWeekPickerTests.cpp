// The active-days panel as drawn: the buttons show the list, touches reach the
// delegate, and all ten buttons sit inside the panel without overlapping.
#include "practice/goals/model/views/DayOfWeekPicker.h"

#include <gtest/gtest.h>

#include "platform/ui/testing/UITesting.h"

namespace tickora {
namespace {

// Keeps every list it is sent, in order, so the test can check each touch.
class RecordingDelegate : public DayOfWeekPickerDelegate {
  public:
    std::vector<std::vector<std::int64_t>> lists;
    void DayOfWeekPickerDidSetActiveDays(const std::vector<std::int64_t>& days) override { lists.push_back(days); }
};

TEST(DayOfWeekPickerTest, ButtonsShowTheListAndTouchesReachTheDelegate) {
    uitest::ensureApplication();
    auto picker = DayOfWeekPicker::instantiateObjc();
    RecordingDelegate delegate;
    picker->delegate = &delegate;
    // setActiveDays only changes the model; the buttons show it after viewWillAppear.
    picker->setActiveDays({2, 4});
    QWidget* panel = picker->view();
    // A fixed panel size makes the layout checks below give the same result on each run.
    panel->resize(560, 96);
    panel->show();
    picker->viewWillAppear(false);
    EXPECT_TRUE(picker->weekdays[1]->isSelected());
    EXPECT_TRUE(picker->weekdays[3]->isSelected());
    EXPECT_FALSE(picker->buttonEveryDay->isSelected());

    // weekdays[6] is Saturday, tag 7, appended to the list.
    picker->weekdays[6]->click();
    ASSERT_EQ(delegate.lists.size(), 1u);
    EXPECT_EQ(delegate.lists.back(), (std::vector<std::int64_t>{2, 4, 7}));
    picker->buttonPaused->click();
    EXPECT_EQ(delegate.lists.back(), (std::vector<std::int64_t>{-1}));
    EXPECT_TRUE(picker->buttonPaused->isSelected());
    // Menu index 0 sets the list to {12}, shown as "Every 2 Days".
    picker->everyXDaysChosen(0);
    EXPECT_EQ(delegate.lists.back(), (std::vector<std::int64_t>{12}));
    EXPECT_EQ(picker->buttonEveryXDays->text().toStdString(), "Every 2 Days");
    EXPECT_TRUE(picker->buttonEveryXDays->isSelected());

    ASSERT_EQ(picker->dayButtons.size(), 10u);
    // Each button must lie inside the panel and overlap none of the buttons after it.
    for (std::size_t i = 0; i < picker->dayButtons.size(); ++i) {
        const QRect rect = picker->dayButtons[i]->geometry();
        EXPECT_TRUE(panel->rect().contains(rect)) << i;
        for (std::size_t j = i + 1; j < picker->dayButtons.size(); ++j)
            EXPECT_FALSE(rect.intersects(picker->dayButtons[j]->geometry())) << i << " " << j;
    }
    EXPECT_TRUE(uitest::saveScreenshot(panel, uitest::screenshotPath("day-of-week-picker.png")));
}

}  // namespace
}  // namespace tickora
