// The chart screen opened from the practice log: registered in place of the
// placeholder, the four charts at 1280 × 800 under the header, a tap label that
// stays inside its chart, zoom and paging through the buttons, the grouping
// menu reloading the tempo chart, and the playlist chart hidden for the loaded
// preset alone.
#include <gtest/gtest.h>

#include <QTest>

#include "PracticeLogScreenFixture.h"
#include "practice/log/views/ChartViewController.h"

namespace tickora::testing {
namespace {

// The fixture has two presets practised over thirteen March days, so the date chart has enough
// days to zoom.
class ChartScreenTest : public PracticeLogScreenFixture {
  protected:
    void SetUp() override {
        PracticeLogScreenFixture::SetUp();
        // Registering the chart controller makes toggling the chart view present it instead of the
        // placeholder.
        ChartViewController::registerScreen();
        auto groove = preset("Groove");
        auto scales = preset("Scales");
        // Twelve days of March with practice, so that the date chart can zoom.
        for (int day = 1; day <= 12; ++day) {
            char when[32];
            // day + 5 gives the dates 6 to 17 March. Odd days go to Groove and even days to
            // Scales, with durations from 720 to 2040 seconds and tempos from 85 to 140.
            std::snprintf(when, sizeof when, "2024-03-%02d 10:00:00", day + 5);
            log(day % 2 ? groove : scales, at(when), 600 + day * 120, 80 + day * 5);
        }
        // With this event, Groove totals 11420 s (7920 + 3500) against 8640 s for Scales. That
        // makes Groove the highest preset bar.
        log(groove, at("2024-03-19 10:00:00"), 3500, 132);
        save();
        db().defaultSetup();
    }
    ChartViewController* openCharts(std::int32_t type = kFilterEverything) {
        openScreen(type, 1280, 800, false);
        mainQueue->advance(2);
        settle();
        screen->toggleChartView();
        settle();
        // The chart controller is presented over the window, so it is read as the top presented
        // controller. Any other type leaves null.
        auto charts = std::dynamic_pointer_cast<ChartViewController>(uitest::topPresented(window.get()));
        if (!charts) return nullptr;
        // Six steps of 0.3 s let the work queued while the charts open run before anything is
        // measured.
        for (int i = 0; i < 6; ++i) {
            mainQueue->advance(0.3);
            settle();
        }
        return charts.get();
    }
};

TEST_F(ChartScreenTest, FourChartsUnderTheHeaderWithTheHighestBarLabelled) {
    ChartViewController* charts = openCharts();
    ASSERT_NE(charts, nullptr) << "the charts replace the placeholder";
    // The total-time label's text opens with a parenthesis.
    EXPECT_EQ(charts->mainTotalTimeLabel()->text().left(1), "(");
    // Before any choice is made, the tempo grouping is 1 bpm.
    EXPECT_EQ(charts->tempoGroupingButton()->title(), "Grouping: 1 bpm");
    const QRect header = inWindow(charts->headerView());
    const QRect scroll = inWindow(charts->scrollView()->viewport());
    EXPECT_TRUE(window->rect().contains(header));
    EXPECT_FALSE(header.intersects(scroll));
    // Each chart must be visible and no wider than the scroll viewport. A zoom button is checked
    // against its chart only while it is shown.
    for (int i = 0; i < ChartModel::kCharts; ++i) {
        PracticeChartView* chart = charts->chartView(i);
        EXPECT_TRUE(chart->isVisible()) << i;
        EXPECT_LE(chart->width(), scroll.width()) << i;
        const QRect zoom = charts->zoomButton(i)->geometry();
        if (charts->zoomButton(i)->isVisible()) {
            EXPECT_TRUE(chart->rect().contains(zoom)) << i;
        }
    }
    PracticeChartView* presets = charts->chartView(ChartModel::kPresetChart);
    // Before any tap, the preset chart labels its highest bar, Groove, and the label must lie
    // inside the plot.
    ASSERT_TRUE(presets->tapLabel());
    EXPECT_EQ(presets->tapLabel()->label, "Groove");
    EXPECT_TRUE(presets->plotRect().contains(presets->tapLabelRect()));
    EXPECT_TRUE(uitest::saveScreenshot(window.get(), uitest::screenshotPath("charts-1280x800.png")));
}

TEST_F(ChartScreenTest, ZoomShowsTheLastTenDaysAndPagesBack) {
    ChartViewController* charts = openCharts();
    ASSERT_NE(charts, nullptr);
    constexpr int date = ChartModel::kDateChart;
    const std::int64_t days = charts->model().seriesCount(date);
    // Zoom shows ten days, so the series needs at least ten.
    ASSERT_GE(days, 10);
    EXPECT_TRUE(charts->zoomButton(date)->isVisible());
    EXPECT_FALSE(charts->prevButton(date)->isVisible());
    QTest::mouseClick(charts->zoomButton(date), Qt::LeftButton);
    settle();
    EXPECT_TRUE(charts->model().zoomedInForChart(date));
    // Zooming starts at the last ten days. For example, with 13 days the start index is 3.
    EXPECT_EQ(charts->model().startIndexForChartNumber(date), days - 10);
    EXPECT_TRUE(charts->prevButton(date)->isVisible());
    // At the newest page, "next" is disabled.
    EXPECT_FALSE(charts->nextButton(date)->isEnabled());
    charts->scrollView()->ensureWidgetVisible(charts->chartView(date));
    settle();
    EXPECT_TRUE(
        uitest::saveScreenshot(window.get(), uitest::screenshotPath("charts-date-zoomed-1280x800.png")));
    const double before = charts->model().xRange(date).location;
    QTest::mouseClick(charts->prevButton(date), Qt::LeftButton);
    settle();
    // "Previous" moves back ten days, floored at 0. For example, from 3 it goes to max(0, 13 − 20)
    // = 0.
    EXPECT_EQ(charts->model().startIndexForChartNumber(date), std::max<std::int64_t>(0, days - 20));
    // While the page turns, the date chart is recorded as the one scrolling. After 0.25 s the x
    // range lies between its old place and the new start.
    EXPECT_EQ(charts->plotSpaceBeingScrolled(), date);
    mainQueue->advance(0.25);
    settle();
    const double midway = charts->model().xRange(date).location;
    EXPECT_LT(midway, before);
    EXPECT_GT(midway, double(charts->model().startIndexForChartNumber(date))) << "the range slides";
    mainQueue->advance(0.3);
    settle();
    // After another 0.3 s the slide has ended: −1 marks that no chart is scrolling, and the range
    // rests on the new start index.
    EXPECT_EQ(charts->plotSpaceBeingScrolled(), -1);
    EXPECT_EQ(charts->model().xRange(date).location, double(charts->model().startIndexForChartNumber(date)));
    // Once it has paged back there are later days, so "next" is enabled again.
    EXPECT_TRUE(charts->nextButton(date)->isEnabled());
}

TEST_F(ChartScreenTest, TappingABarMovesTheLabelAndGroupingReloadsTheTempoChart) {
    ChartViewController* charts = openCharts();
    ASSERT_NE(charts, nullptr);
    PracticeChartView* tempo = charts->chartView(ChartModel::kTempoChart);
    const std::int64_t before = charts->model().seriesCount(ChartModel::kTempoChart);
    // Index 2 of the grouping menu is 10 bpm. Four steps of 0.3 s let the tempo chart reload.
    charts->chooseGrouping(2);  // 10 bpm
    for (int i = 0; i < 4; ++i) {
        mainQueue->advance(0.3);
        settle();
    }
    EXPECT_EQ(charts->tempoGroupingButton()->title(), "Grouping: 10 bpm");
    // Coarser groups merge tempos into fewer bars. The fixture's tempos from 85 to 140 fall into
    // fewer 10-bpm groups than 1-bpm ones.
    EXPECT_LT(charts->model().seriesCount(ChartModel::kTempoChart), before);

    PracticeChartView* presets = charts->chartView(ChartModel::kPresetChart);
    const QRect plot = presets->plotRect();
    // Two presets: the second bar is the right half of the plot.
    QTest::mouseClick(presets, Qt::LeftButton, {},
                      QPoint(plot.left() + plot.width() * 3 / 4, plot.center().y()));
    settle();
    ASSERT_TRUE(presets->tapLabel());
    // The click at three quarters of the plot's width falls in the second of the two bars, which
    // is index 1.
    EXPECT_EQ(charts->model().tappedIndex(ChartModel::kPresetChart), 1);
    EXPECT_TRUE(plot.contains(presets->tapLabelRect()));
    EXPECT_TRUE(tempo->isVisible());
}

TEST_F(ChartScreenTest, TheLoadedPresetAloneHidesThePlaylistChartAndCloseReturns) {
    ChartViewController* charts = openCharts(1);
    ASSERT_NE(charts, nullptr);
    // For this filter type the playlist chart is hidden.
    EXPECT_FALSE(charts->chartView(ChartModel::kPlaylistChart)->isVisible());
    QTest::mouseClick(charts->closeButton(), Qt::LeftButton);
    settle();
    // A further second of queued work lets the dismissal finish, after which the charts are no
    // longer presented.
    mainQueue->advance(1);
    settle();
    EXPECT_EQ(std::dynamic_pointer_cast<ChartViewController>(uitest::topPresented(window.get())), nullptr);
}

}  // namespace
}  // namespace tickora::testing
