// The four practice charts without widgets: practice time per tempo bucket, per
// day, per preset and per playlist, each as bars over the chart range of the
// shared engine. The model holds every number the charts draw (bar counts, the
// visible maximum and the y range above it, which bars carry a name, where a
// tap label sits) and the zoom state: a zoomed chart shows 10 bars, pages by 10
// and can be dragged, never before its first bar nor past its last.
//
// Coordinates: bar k spans [k, k + 1) on the x axis; a chart's x range says
// which part of that axis fills the plot's width, its y range which seconds
// fill its height.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace tickora {

class DatabaseManager;

class ChartModel {
  public:
    static constexpr int kCharts = 4;
    static constexpr int kTempoChart = 0, kDateChart = 1, kPresetChart = 2, kPlaylistChart = 3;
    static constexpr double kZoomedBarCount = 10;
    // Above this many bars an unzoomed chart names only about 25 of them.
    static constexpr std::int64_t kThinningThreshold = 30;
    static constexpr std::int64_t kLabelsWanted = 25;

    struct Bar {
        std::string label;     // under the bar
        std::string tapLabel;  // in the tap label, before the time
        std::int64_t totalSeconds = 0;
    };
    struct Range {
        double location = 0;
        double length = 0;
        bool operator==(const Range&) const = default;
    };
    struct PeriodItem {
        const char* title;
        std::int64_t dayChunkSize;
    };

    static const char* chartTitle(int chart);
    static const char* xAxisTitle(int chart);
    static const std::vector<PeriodItem>& periodItems();
    static const std::vector<std::int64_t>& groupingItems();      // 1, 5, 10 bpm
    static std::string groupingTitle(std::int64_t bucketSize);    // "Grouping: 5 bpm"
    static std::string totalTimeText(std::int64_t totalSeconds);  // "(1h20m)", "(0s)"
    static double maxDrawnValueForMax(double maximum) { return maximum + maximum / 3.5; }

    // ---------------------------------------------------------------- data
    // Takes the engine's four series and tempo range; zoom and start stay.
    void loadFromDatabaseManager(const DatabaseManager& engine);
    void setSeries(int chart, std::vector<Bar> bars);
    void setTempoRange(std::int64_t minBpm, std::int64_t maxBpm, std::int64_t bucketSize);
    static std::vector<Bar> barsFromSeries(int chart, const Array& series);
    const std::vector<Bar>& bars(int chart) const;
    std::int64_t seriesCount(int chart) const;
    // The tempo chart counts buckets over the filter's tempo range; the others their bars.
    double barCountForChartNumber(int chart) const;

    // ---------------------------------------------------------------- drawing
    // Works out the visible maximum and labels the highest visible bar, as each
    // redraw does; returns the grow animation's start scale (new over previous
    // maximum; 0 when either is 0, so the first drawing grows from nothing).
    double redrawGraph(int chart);
    std::int64_t calcMaxForChartNumber(int chart, bool zoomedIn) const;
    std::int64_t maxValueForChartNumber(int chart) const;
    std::int64_t maxValueIndexForChartNumber(int chart) const;
    Range xRange(int chart) const;
    Range yRange(int chart) const;
    bool isBarVisible(int chart, std::int64_t index) const;
    // Whether the bar gets its name under it (thinning of long series).
    bool labelShownForBar(int chart, std::int64_t index) const;
    bool chartHidden(int chart) const { return chart == kPlaylistChart && playlistChartHidden_; }
    void setPlaylistChartHidden(bool hidden) { playlistChartHidden_ = hidden; }

    // ---------------------------------------------------------------- tapping
    std::int64_t tappedIndex(int chart) const;
    // Moves the marker to the bar; the label's two parts when the bar has time.
    struct TapLabel {
        std::string label;
        std::string value;
    };
    std::optional<TapLabel> tapBar(int chart, std::int64_t index);
    // Where the tap label's centre goes on the x axis, kept inside the plot:
    // `halfWidth` and `graphWidth` in pixels.
    double tapLabelAnchorX(int chart, std::int64_t index, double halfWidth, double graphWidth) const;
    double pixelXLocationForBarIndex(int chart, double index, double graphWidth) const;
    double barIndexAtXViewLocation(int chart, double pixel, double graphWidth) const;

    // ---------------------------------------------------------------- zoom, paging, dragging
    bool zoomedInForChart(int chart) const;
    void setZoomForChartNumber(int chart, bool on);
    void toggleZoom(int chart) { setZoomForChartNumber(chart, !zoomedInForChart(chart)); }
    std::int64_t startIndexForChartNumber(int chart) const;
    void setStartIndexForChartNumber(int chart, std::int64_t start);
    // Fewer than 10 bars: no zoom control at all.
    bool zoomButtonShown(int chart) const;
    bool pagingButtonsShown(int chart) const;
    bool previousEnabled(int chart) const;
    bool nextEnabled(int chart) const;
    // Pages by one window; returns the x range to move to.
    Range moveChart(int chart, bool toRight);
    // A drag of `dx` pixels over a plot `width` pixels wide; `ended` on release.
    void panGraph(int chart, double dx, double width, bool ended);
    // The x-range location shown while the view animates a page move; none
    // shows the start index again.
    void setAnimatedLocation(int chart, std::optional<double> location) {
        if (valid(chart)) dragLocation_[std::size_t(chart)] = location;
    }
    // A full reload: every chart unzoomed at its first bar.
    void resetZoom();

  private:
    bool valid(int chart) const { return chart >= 0 && chart < kCharts; }

    std::array<std::vector<Bar>, kCharts> bars_;
    std::int64_t minBpm_ = 0, maxBpm_ = 0, bucketSize_ = 1;
    std::array<bool, kCharts> zoomed_{};
    std::array<std::int64_t, kCharts> start_{};
    // The x-range location while a drag moves it (fractional bars).
    std::array<std::optional<double>, kCharts> dragLocation_{};
    std::array<std::int64_t, kCharts> maxValue_{};
    std::array<std::int64_t, kCharts> maxValueIndex_{};
    std::array<std::int64_t, kCharts> tapped_{};
    bool playlistChartHidden_ = false;
};

}  // namespace tickora
