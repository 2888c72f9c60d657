// The wrap-up's season bounds, its automatic showing, the teaser's keys, the
// teaser's description check and saving with its confirmation after the write.
#include <gtest/gtest.h>

#include "platform/data/UserDefaults.h"
#include "practice/goals/stats/YearlyStatsHelpers.h"
#include "practice/goals/stats/YearlyWrapModel.h"
#include "store/tests/EntitiesFixture.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora::testing {
namespace {

class YearlyWrapTest : public EntitiesFixture {
  protected:
    void TearDown() override {
        now_.reset();
        EntitiesFixture::TearDown();
    }
    void setNow(const std::string& when) {
        now_.reset();
        // The old date override is reset before the new one is made, so the two never overlap.
        now_ = std::make_unique<ScopedCurrentDate>(at(when));
    }
    std::unique_ptr<ScopedCurrentDate> now_;
};

TEST_F(YearlyWrapTest, WrapUpYearSeasonBoundsAreInstants) {
    // Each bound is bracketed: 00:00 on 5 Dec, 31 Dec, 1 Jan and 14 Feb is inside, one second
    // later on the closing days is not.
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"2025-12-04 23:59:00", std::nullopt}, {"2025-12-05 00:00:00", 2025}, {"2025-12-31 00:00:00", 2025},
        {"2025-12-31 00:00:01", std::nullopt}, {"2026-01-01 00:00:00", 2025}, {"2026-02-14 00:00:00", 2025},
        {"2026-02-14 00:00:01", std::nullopt}, {"2026-07-01 12:00:00", std::nullopt}};
    for (const auto& [when, year] : cases) EXPECT_EQ(YearlyStatsHelpers::wrapUpYear(at(when)), year) << when;
}

// Walks through autoDisplayYearlyWrap's gates in their order, one state change at a time.
TEST_F(YearlyWrapTest, AutoDisplayFollowsOpenedYearCounterAndPause) {
    auto& defaults = UserDefaults::standardUserDefaults();
    int shown = 0;
    auto show = [&](int year) { shown = year; };
    setNow("2025-07-01 12:00:00");
    // July is outside both seasons.
    EXPECT_FALSE(YearlyStatsHelpers::autoDisplayYearlyWrap(show));
    setNow("2025-12-20 12:00:00");
    // Nothing practised in the season's year: nothing to show by itself (last
    // year's practice does not count).
    log(preset("Scales"), at("2024-12-31 23:00:00"), 600);
    ASSERT_TRUE(view->save());
    EXPECT_FALSE(YearlyStatsHelpers::autoDisplayYearlyWrap(show));
    EXPECT_EQ(shown, 0);
    // An event at exactly 00:00 on 1 January is inside 2025.
    log(preset("Etude"), at("2025-01-01 00:00:00"), 60);
    ASSERT_TRUE(view->save());
    EXPECT_TRUE(YearlyStatsHelpers::autoDisplayYearlyWrap(show));  // counter 0, no date
    EXPECT_EQ(shown, 2025);
    // One Not Now 4 days 23 hours ago truncates to 4 days, short of the 5-day pause.
    defaults.setInteger(1, YearlyStatsHelpers::kNotNowTimesClickedKey);
    defaults.setObject(Value(CurrentDate::now().addingTimeInterval(-(4 * 86400 + 23 * 3600))),
                       YearlyStatsHelpers::kNotNowDateClickedKey);
    EXPECT_FALSE(YearlyStatsHelpers::autoDisplayYearlyWrap(show));
    defaults.setObject(Value(CurrentDate::now().addingTimeInterval(-5 * 86400)), YearlyStatsHelpers::kNotNowDateClickedKey);
    EXPECT_TRUE(YearlyStatsHelpers::autoDisplayYearlyWrap(show));
    // A value that is not a date counts as 0 seconds, so with one Not Now the pause still holds.
    defaults.setObject(Value("not a date"), YearlyStatsHelpers::kNotNowDateClickedKey);
    EXPECT_FALSE(YearlyStatsHelpers::autoDisplayYearlyWrap(show));
    // Three Not Now block it whatever the date.
    defaults.setInteger(3, YearlyStatsHelpers::kNotNowTimesClickedKey);
    defaults.setObject(Value(CurrentDate::now().addingTimeInterval(-50 * 86400)), YearlyStatsHelpers::kNotNowDateClickedKey);
    EXPECT_FALSE(YearlyStatsHelpers::autoDisplayYearlyWrap(show));
    // After clearing, marking 2025 as opened blocks it by the year key alone.
    YearlyStatsHelpers::clearAutoShownKey();
    YearlyStatsHelpers::markAsAutoShownForYearlyWrapWithYear(2025);
    EXPECT_TRUE(YearlyStatsHelpers::didAutoShowYearlyWrapWithYear(2025));
    EXPECT_FALSE(YearlyStatsHelpers::autoDisplayYearlyWrap(show));
}

TEST_F(YearlyWrapTest, NotNowCountsAndKeepsADateYoungerThanADay) {
    setNow("2025-12-20 12:00:00");
    bool dismissed = false;
    // No renderer and no saver: no card is made and only the keys and `dismiss` matter.
    YearlyWrapModel model(YearlyStats{}, {}, {});
    model.dismiss = [&] { dismissed = true; };
    model.notNow();
    auto& defaults = UserDefaults::standardUserDefaults();
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(defaults.integerForKey(YearlyStatsHelpers::kNotNowTimesClickedKey), 1);
    const auto first = defaults.objectForKey(YearlyStatsHelpers::kNotNowDateClickedKey).toDate();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, at("2025-12-20 12:00:00"));
    // 23 hours later the count rises but the first date is kept, as less than a day has passed.
    setNow("2025-12-21 11:00:00");
    model.notNow();
    EXPECT_EQ(defaults.integerForKey(YearlyStatsHelpers::kNotNowTimesClickedKey), 2);
    EXPECT_EQ(defaults.objectForKey(YearlyStatsHelpers::kNotNowDateClickedKey).toDate(), first);
}

TEST_F(YearlyWrapTest, OpenStoresTheYearAndLeavesTheTeaser) {
    YearlyStats stats;
    stats.year = 2025;
    YearlyWrapModel model(stats, {}, {});
    model.openWrapUp();
    EXPECT_FALSE(model.showPreScreen);
    EXPECT_TRUE(YearlyStatsHelpers::didAutoShowYearlyWrapWithYear(2025));
}

TEST_F(YearlyWrapTest, SavedConfirmationWaitsForTheWriteAndFailuresSaySo) {
    // The saver keeps the completion, so the test decides when the write finishes.
    std::function<void(std::optional<std::string>)> finish;
    int writes = 0;
    YearlyWrapModel model(
        std::nullopt, [](const YearlyStats&) { return std::vector<unsigned char>{1, 2, 3}; },
        [&](const std::vector<unsigned char>&, std::function<void(std::optional<std::string>)> done) {
            ++writes;
            finish = std::move(done);
        });
    // Built without a record, the model has no image and the saver is never called.
    model.saveToPhotos();  // no image yet: nothing
    EXPECT_EQ(writes, 0);
    // setStats renders the bytes {1, 2, 3}, giving saveToPhotos something to write.
    model.setStats(YearlyStats{});
    model.saveToPhotos();
    EXPECT_EQ(writes, 1);
    // No alert before the write reports back.
    EXPECT_FALSE(model.alertItem().has_value());
    finish(std::nullopt);
    ASSERT_TRUE(model.alertItem().has_value());
    EXPECT_EQ(model.alertItem()->title, "✅ Saved to Photos");
    model.dismissAlert();
    model.saveToPhotos();
    // The second write fails, and its text gives the failed title.
    finish(std::string("The Pictures folder is read-only."));
    ASSERT_TRUE(model.alertItem().has_value());
    EXPECT_EQ(model.alertItem()->title, YearlyWrapModel::kSaveFailedTitle);
}

TEST_F(YearlyWrapTest, DescriptionTextBreaksLinesAndRefusesOverlongText) {
    EXPECT_EQ(YearlyWrapModel::descriptionText("One.\\nTwo."), "One.\nTwo.");
    EXPECT_EQ(YearlyWrapModel::descriptionText(""), "");
    // 2001 characters go over the limit; exactly 2000 pass unchanged.
    EXPECT_EQ(YearlyWrapModel::descriptionText(std::string(2001, 'a')), "???");
    EXPECT_EQ(YearlyWrapModel::descriptionText(std::string(2000, 'a')).size(), 2000u);
}

}  // namespace
}  // namespace tickora::testing
