// The theme's stored choices and the slide-in timing, without widgets.
#include "SettingsTestFixture.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/TouchIndicator.h"
#include "settings/theme/SlideInSchedule.h"
#include "settings/theme/ThemeSettings.h"

namespace tickora::settingstest {
namespace {

using ThemeSettingsTest = SettingsFixture;

TEST_F(ThemeSettingsTest, OnlyThemesOneAndTwoSurviveTheLaunchAnythingElseIsStoredAsZero) {
    struct Case {
        std::optional<std::int64_t> stored;
        int index;
    };
    const Case cases[] = {{std::nullopt, 0}, {7, 0}, {-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 0}};
    for (const Case& c : cases) {
        if (c.stored)
            defaults().setInteger(*c.stored, kSelectedThemeKey);
        else
            defaults().removeObjectForKey(kSelectedThemeKey);
        EXPECT_EQ(ThemeSettings::selectedThemeIndex(), c.index) << c.stored.value_or(-99);
        ThemeSettings::storeSelectedThemeIndex();
        forget();  // read back from the file, as the next launch does
        EXPECT_EQ(defaults().objectForKey(kSelectedThemeKey), Value(std::int64_t(c.index)));
    }
}

TEST_F(ThemeSettingsTest, TouchesStayHiddenUntilSwitchedOnAndTheChoiceIsStoredEitherWay) {
    TouchIndicator::setGlobalMode(TouchIndicator::Mode::showAlways);  // left over from elsewhere
    EXPECT_FALSE(ThemeSettings::reapplyShowTouches());
    EXPECT_FALSE(ThemeSettings::showingTouches());
    EXPECT_EQ(defaults().objectForKey(kDefault_showTouches), Value(false));  // stored explicitly

    ThemeSettings::showTouchesWithShow(true);
    EXPECT_TRUE(ThemeSettings::showingTouches());
    EXPECT_TRUE(Preferences::shared().showTouches());
    forget();
    EXPECT_TRUE(ThemeSettings::reapplyShowTouches());  // the next launch shows them again
    ThemeSettings::showTouchesWithShow(false);
    EXPECT_FALSE(ThemeSettings::showingTouches());
}

TEST_F(ThemeSettingsTest, TheThirdCellStartsAfterATenthAndArrivesAtFourTenths) {
    const SlideInSchedule schedule(SlideInSchedule::fromRight(), 3);
    EXPECT_DOUBLE_EQ(schedule.startTime(2), 0.10);
    EXPECT_DOUBLE_EQ(schedule.endTime(2), 0.40);
    EXPECT_DOUBLE_EQ(schedule.totalDuration(), 0.40);

    const SlideState waiting = schedule.stateAt(2, 0.10);
    EXPECT_EQ(waiting.offset, (SlideOffset{30, 0}));
    EXPECT_EQ(waiting.alpha, 0);
    const SlideState moving = schedule.stateAt(2, 0.25);
    EXPECT_GT(moving.offset.x, 0);
    EXPECT_LT(moving.offset.x, 30);
    EXPECT_GT(moving.alpha, 0);
    EXPECT_LT(moving.alpha, 1);
    const SlideState arrived = schedule.stateAt(2, 0.40);
    EXPECT_EQ(arrived.offset, (SlideOffset{0, 0}));
    EXPECT_EQ(arrived.alpha, 1);
    // The first cell is already in place when the third begins to move.
    EXPECT_EQ(schedule.stateAt(0, 0.30).alpha, 1);

    // From the top, cells rise from 30 points below; from the left they come from -30.
    EXPECT_EQ(SlideInSchedule(SlideInSchedule::fromTop(), 1).stateAt(0, 0).offset, (SlideOffset{0, 30}));
    EXPECT_EQ(SlideInSchedule(SlideInSchedule::fromLeft(), 1).stateAt(0, 0).offset, (SlideOffset{-30, 0}));
    EXPECT_EQ(SlideInSchedule(SlideInSchedule::fromLeft(), 0).totalDuration(), 0);
}

}  // namespace
}  // namespace tickora::settingstest
