// The report's rows as the practice log copies them out of the store: each
// carries its day key, the trash flag, and the store's summary of all the
// report's events on its day, shared by that day's rows.
#include <gtest/gtest.h>

#include "practice/log/PracticeLogReport.h"
#include "practice/log/tests/PracticeLogFixture.h"

namespace tickora::testing {
namespace {

using PracticeLogReportRowsTest = PracticeLogFixture;

TEST_F(PracticeLogReportRowsTest, RowsCarryTheirDayAndTheDaysSummary) {
    auto scales = preset("Scales");
    auto etude = preset("Etude");
    auto trash = Preset::getOrCreateTrashPresetInMoc(*view);
    const std::vector<PracticeEvent::Ptr> events = {
        log(scales, at("2024-03-18 09:00:00"), 60), log(etude, at("2024-03-19 10:00:00"), 300),
        log(scales, at("2024-03-18 18:00:00"), 120), log(trash, at("2024-03-19 11:00:00"), 30)};
    const auto rows = PracticeLogReport::reportEvents(events);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].dayKey, "20240318");
    EXPECT_EQ(rows[0].dayKey, rows[2].dayKey);
    EXPECT_NE(rows[0].dayKey, rows[1].dayKey);
    EXPECT_TRUE(rows[3].isTrashPreset);
    EXPECT_FALSE(rows[0].isTrashPreset);
    ASSERT_TRUE(rows[0].daySummary);
    EXPECT_EQ(rows[0].daySummary, rows[2].daySummary);
    ASSERT_EQ(rows[0].daySummary->size(), 1u);
    EXPECT_EQ(rows[0].daySummary->front().at("name").toString(), "Scales");
    EXPECT_EQ(rows[0].daySummary->front().at("totalTime").toInt(), 180);
    ASSERT_TRUE(rows[1].daySummary);
    EXPECT_GE(rows[1].daySummary->size(), 1u);
}

}  // namespace
}  // namespace tickora::testing
