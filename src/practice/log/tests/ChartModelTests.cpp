// The practice charts' numbers: bar counts, the y range over the visible
// maximum, label thinning, tap-label placement, zoom, paging and dragging, and
// the series read from the engine over a real store.
#include <gtest/gtest.h>

#include "practice/goals/model/GoalManager.h"
#include "practice/log/ChartModel.h"
#include "practice/log/tests/PracticeLogFixture.h"

namespace tickora::testing {
namespace {

// Builds one bar per entry, with the id "b<i>", the label "bar <i>" and the entry as its total
// seconds; later tests read the label "bar 1" back from a tap on index 1.
std::vector<ChartModel::Bar> barsOf(const std::vector<std::int64_t>& seconds) {
    std::vector<ChartModel::Bar> bars;
    for (std::size_t i = 0; i < seconds.size(); ++i)
        bars.push_back({"b" + std::to_string(i), "bar " + std::to_string(i), seconds[i]});
    return bars;
}

// Gives count bars of equal time, for tests where only the number of bars matters.
std::vector<ChartModel::Bar> evenBars(std::size_t count, std::int64_t seconds = 60) {
    return barsOf(std::vector<std::int64_t>(count, seconds));
}

// Each case sets the tempo filter to 30–250 BPM with a bucket width, and the bar count is (250 -
// 30) / bucket + 1 in whole buckets: width 1 gives 221, 5 gives 44 + 1 = 45, 10 gives 22 + 1 = 23.
// A width of 0 gives no bars rather than dividing by zero.
TEST(ChartModelTest, TempoBarsCountBucketsOverTheFilterRange) {
    struct Case {
        std::int64_t bucket;
        double bars;
    } cases[] = {{1, 221}, {5, 45}, {10, 23}, {0, 0}};
    ChartModel model;
    for (const Case& c : cases) {
        model.setTempoRange(30, 250, c.bucket);
        EXPECT_EQ(model.barCountForChartNumber(ChartModel::kTempoChart), c.bars) << c.bucket;
    }
}

// With a highest bar of 3500 seconds at index 1, the y range runs from 0 to 4500, and that bar
// becomes the tapped one. The second redraw returns 0.5 when the new highest bar, 1750, is half
// the previous 3500. An empty series leaves a y range of zero length.
TEST(ChartModelTest, TheYRangeLeavesRoomAboveTheHighestVisibleBar) {
    ChartModel model;
    model.setSeries(ChartModel::kPresetChart, barsOf({1200, 3500, 600}));
    EXPECT_EQ(model.redrawGraph(ChartModel::kPresetChart), 0) << "the first drawing grows from nothing";
    EXPECT_EQ(model.yRange(ChartModel::kPresetChart), (ChartModel::Range{0, 4500}));
    EXPECT_EQ(model.maxValueIndexForChartNumber(ChartModel::kPresetChart), 1);
    EXPECT_EQ(model.tappedIndex(ChartModel::kPresetChart), 1) << "the highest bar is labelled";
    model.setSeries(ChartModel::kPresetChart, barsOf({1750, 700}));
    EXPECT_DOUBLE_EQ(model.redrawGraph(ChartModel::kPresetChart), 0.5);
    model.setSeries(ChartModel::kPresetChart, {});
    model.redrawGraph(ChartModel::kPresetChart);
    EXPECT_EQ(model.yRange(ChartModel::kPresetChart).length, 0);
}

// A zoomed window of 10 bars from index 5 covers bars 5 to 14. The 5000 at index 0 falls outside
// it, so the maximum is the last bar's 900 at index 14.
TEST(ChartModelTest, AZoomedWindowReachingTheLastBarCountsIt) {
    ChartModel model;
    std::vector<std::int64_t> seconds(15, 10);
    seconds[14] = 900;
    seconds[0] = 5000;
    model.setSeries(ChartModel::kPresetChart, barsOf(seconds));
    model.setZoomForChartNumber(ChartModel::kPresetChart, true);
    model.setStartIndexForChartNumber(ChartModel::kPresetChart, 5);
    model.redrawGraph(ChartModel::kPresetChart);
    EXPECT_EQ(model.maxValueForChartNumber(ChartModel::kPresetChart), 900);
    EXPECT_EQ(model.maxValueIndexForChartNumber(ChartModel::kPresetChart), 14);
    model.setStartIndexForChartNumber(ChartModel::kPresetChart, 20);  // past the end: the last 10
    EXPECT_EQ(model.calcMaxForChartNumber(ChartModel::kPresetChart, true), 900);
}

// Label thinning is checked per chart length. With 60 date bars, bar 2 is labelled and bar 3 is
// not. With 200 tempo bars, bar 16 is labelled and bar 4 is not. With 29 preset bars, bar 3 keeps
// its label. Zooming the date chart labels bar 53.
TEST(ChartModelTest, LongSeriesNameAboutTwentyFiveBars) {
    ChartModel model;
    model.setSeries(ChartModel::kDateChart, evenBars(60));
    model.setSeries(ChartModel::kTempoChart, evenBars(200));
    model.setSeries(ChartModel::kPresetChart, evenBars(29));
    EXPECT_TRUE(model.labelShownForBar(ChartModel::kDateChart, 2));
    EXPECT_FALSE(model.labelShownForBar(ChartModel::kDateChart, 3));
    EXPECT_TRUE(model.labelShownForBar(ChartModel::kTempoChart, 16));
    EXPECT_FALSE(model.labelShownForBar(ChartModel::kTempoChart, 4));
    EXPECT_TRUE(model.labelShownForBar(ChartModel::kPresetChart, 3));
    model.setZoomForChartNumber(ChartModel::kDateChart, true);
    EXPECT_TRUE(model.labelShownForBar(ChartModel::kDateChart, 53));
}

// The chart's total reads the same practice as the goals read it: whole
// minutes played (3m49s is "3m" in both), seconds under a minute.
TEST(ChartModelTest, PractisedTimeReadsAsTheGoalsReadIt) {
    // 215 s (3m35s) and 229 s (3m49s) both drop their seconds to "3m", and 4850 s (1h20m50s) reads
    // "1h20m". Only positive times are compared with the goal manager's text.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "(0s)"}, {45, "(45s)"}, {215, "(3m)"}, {229, "(3m)"}, {4850, "(1h20m)"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(ChartModel::totalTimeText(seconds), text) << seconds;
        if (seconds > 0) {
            EXPECT_EQ("(" + GoalManager::timeDisplayForSecs(seconds) + ")", text) << seconds;
        }
    }
}

// Bar 0 has no time, so tapping it returns no label, yet it still becomes the tapped index. Index
// 10 is one past the ten bars.
TEST(ChartModelTest, TapsLabelBarsWithTimeAndKeepTheLabelInside) {
    ChartModel model;
    model.setSeries(ChartModel::kPresetChart, barsOf({0, 4850, 60, 60, 60, 60, 60, 60, 60, 60}));
    EXPECT_FALSE(model.tapBar(ChartModel::kPresetChart, 0)) << "no time, no label";
    EXPECT_EQ(model.tappedIndex(ChartModel::kPresetChart), 0) << "the marker still moves";
    EXPECT_FALSE(model.tapBar(ChartModel::kPresetChart, 10)) << "out of bounds";
    const auto label = model.tapBar(ChartModel::kPresetChart, 1);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->label, "bar 1");
    EXPECT_EQ(label->value, "1h20m");  // whole minutes played
    // 10 bars over 1000 pixels: a bar is 100 pixels wide.
    EXPECT_DOUBLE_EQ(model.tapLabelAnchorX(ChartModel::kPresetChart, 5, 60, 1000), 5.5);
    // Anchors are in bar units: the middle of bar 5 is 5.5. A 60-pixel label at either end is held
    // 0.75 bars in from that edge, at 0.75 and 9.25, rather than on the end bar's middle.
    EXPECT_DOUBLE_EQ(model.tapLabelAnchorX(ChartModel::kPresetChart, 0, 60, 1000), 0.75)
        << "pulled in from the left";
    EXPECT_DOUBLE_EQ(model.tapLabelAnchorX(ChartModel::kPresetChart, 9, 60, 1000), 9.25)
        << "pulled in from the right";
}

// A chart of 9 bars gets no zoom button, and a chart of 25 gets one but no paging buttons until it
// is zoomed. Each page moves the 10-bar window by 10: from 0 to 10, then to 20, where the window
// reaches bar 25's end and "next" turns off. Paging back from 5 stops at 0.
TEST(ChartModelTest, ZoomPagesAndDragsStayWithinTheBars) {
    ChartModel model;
    constexpr int chart = ChartModel::kPresetChart;
    model.setSeries(chart, evenBars(25));
    model.setSeries(ChartModel::kDateChart, evenBars(31));
    model.setSeries(ChartModel::kPlaylistChart, evenBars(9));
    EXPECT_FALSE(model.zoomButtonShown(ChartModel::kPlaylistChart)) << "fewer than 10 bars";
    EXPECT_TRUE(model.zoomButtonShown(chart));
    EXPECT_FALSE(model.pagingButtonsShown(chart));

    model.toggleZoom(chart);
    EXPECT_TRUE(model.pagingButtonsShown(chart));
    EXPECT_EQ(model.startIndexForChartNumber(chart), 0);
    EXPECT_EQ(model.moveChart(chart, true), (ChartModel::Range{10, 10}));
    EXPECT_EQ(model.moveChart(chart, true).location, 20);
    EXPECT_FALSE(model.nextEnabled(chart));
    EXPECT_TRUE(model.previousEnabled(chart));
    model.setStartIndexForChartNumber(chart, 5);
    EXPECT_EQ(model.moveChart(chart, false).location, 0);
    EXPECT_FALSE(model.previousEnabled(chart));

    model.setZoomForChartNumber(ChartModel::kDateChart, true);
    EXPECT_EQ(model.xRange(ChartModel::kDateChart), (ChartModel::Range{21, 10})) << "the last 10 days";

    // Dragging is measured against a 1000-pixel width showing 10 bars, so 250 pixels is 2.5 bars.
    // The window location keeps the fraction, 2.5, while the start index truncates it to 2. A drag
    // far past the end, marked as finished, clamps to 25 - 10 = 15. A drag to the right from 0
    // stays at 0.
    model.panGraph(chart, +400, 1000, false);  // right: towards the first bars
    EXPECT_EQ(model.xRange(chart).location, 0);
    model.panGraph(chart, -250, 1000, false);
    EXPECT_DOUBLE_EQ(model.xRange(chart).location, 2.5);
    EXPECT_EQ(model.startIndexForChartNumber(chart), 2);
    model.panGraph(chart, -5000, 1000, true);
    EXPECT_EQ(model.startIndexForChartNumber(chart), 15) << "count - 10";
    EXPECT_EQ(model.xRange(chart).location, 15);

    // Resetting the zoom returns the x range to the whole series, 0 to 25.
    model.resetZoom();
    EXPECT_FALSE(model.zoomedInForChart(chart));
    EXPECT_EQ(model.xRange(chart), (ChartModel::Range{0, 25}));
}

// Runs chart tests over the fixture's real store and engine.
class ChartModelStoreTest : public PracticeLogFixture {};

// The two Groove sessions, 1200 s and 600 s, add up to one preset bar of 1800 s. The model is
// loaded only after the engine's filtered refresh has called back, which pumpUntil waits for.
// Switching presetFilterType to 1 and reloading hides the playlist chart.
TEST_F(ChartModelStoreTest, SeriesComeFromTheEngineAndTheLoadedPresetHidesThePlaylistChart) {
    auto groove = preset("Groove");
    log(groove, at("2024-03-19 10:00:00"), 1200, 120);
    log(groove, at("2024-03-20 10:00:00"), 600, 100);
    save();
    setUpFilter(0);
    db().chartFilterStartDate = at("2024-03-01 00:00:00");
    db().chartFilterEndDate = at("2024-03-20 23:00:00");
    bool done = false;
    db().refreshTotalSecondsUsingFilters([&] { done = true; });
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    ChartModel model;
    model.loadFromDatabaseManager(db());
    ASSERT_EQ(model.seriesCount(ChartModel::kPresetChart), 1);
    EXPECT_EQ(model.bars(ChartModel::kPresetChart)[0].label, "Groove");
    EXPECT_EQ(model.bars(ChartModel::kPresetChart)[0].totalSeconds, 1800);
    ASSERT_GE(model.seriesCount(ChartModel::kDateChart), 2);
    EXPECT_EQ(model.bars(ChartModel::kDateChart).back().label, "20 Mar");
    EXPECT_FALSE(model.chartHidden(ChartModel::kPlaylistChart));
    db().presetFilterType = 1;
    model.loadFromDatabaseManager(db());
    EXPECT_TRUE(model.chartHidden(ChartModel::kPlaylistChart));
}

}  // namespace
}  // namespace tickora::testing
