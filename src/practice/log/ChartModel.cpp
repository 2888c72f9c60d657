// The practice charts' numbers and zoom state.
#include "practice/log/ChartModel.h"

#include <algorithm>
#include <cmath>

#include "platform/DevLog.h"
#include "practice/log/DatabaseManager.h"
#include "ui/helpers/DateFormatter.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {
namespace {

// Returns the string itself, the decimal digits of an integer, and empty text for any other kind
// of value, including the default Value a missing field yields.
std::string textOf(const Value& value) {
    if (value.isString()) return *value.asString();
    if (value.isInteger()) return std::to_string(value.toInt());
    return {};
}

// Parses the raw day key and reformats it as date and month. When parsing fails the key is
// returned unchanged, so an odd section title still shows as text rather than vanishing.
std::string dayText(const std::string& key) {
    const auto day = DateFormatter::dateFormatterRawFacade().dateFromString(key);
    return day ? DateFormatter::dateFormatterWithDateAndMonthFacade().stringFromDate(*day) : key;
}

}  // namespace

// The titles are ordered to match kTempoChart through kPlaylistChart. Any chart number outside 0
// to kCharts - 1 gets an empty string instead of reading past the array.
const char* ChartModel::chartTitle(int chart) {
    static const char* const titles[] = {"Practice Time v Tempo", "Practice Time v Date",
                                         "Practice Time v Preset", "Practice Time v Playlist"};
    return chart >= 0 && chart < kCharts ? titles[chart] : "";
}

// Uses the same index order and the same out-of-range rule as chartTitle.
const char* ChartModel::xAxisTitle(int chart) {
    static const char* const titles[] = {"BPM", "Day", "Preset", "Playlist"};
    return chart >= 0 && chart < kCharts ? titles[chart] : "";
}

const std::vector<ChartModel::PeriodItem>& ChartModel::periodItems() {
    // Each item pairs a menu title with a day count, and "All" carries 0. Built once on first call
    // and shared by reference afterwards.
    static const std::vector<PeriodItem> items = {{"All", 0},      {"Day", 1},    {"3 Day", 3},
                                                  {"Week", 7},     {"Month", 31}, {"30 Days", 30},
                                                  {"90 Days", 90}, {"Year", 365}};
    return items;
}

// These bucket sizes feed groupingTitle and the tempo range's bucketSize.
const std::vector<std::int64_t>& ChartModel::groupingItems() {
    static const std::vector<std::int64_t> items = {1, 5, 10};
    return items;
}

std::string ChartModel::groupingTitle(std::int64_t bucketSize) {
    return "Grouping: " + std::to_string(bucketSize) + " bpm";
}

// Anything under one second, negatives included, shows as "(0s)" without calling the formatter;
// 4800 seconds goes through practisedTimeFormatted and gets wrapped in parentheses.
std::string ChartModel::totalTimeText(std::int64_t totalSeconds) {
    return "(" +
           (totalSeconds < 1 ? std::string("0s")
                             : timeHelperFunctions::practisedTimeFormatted(totalSeconds)) +
           ")";
}

// ---------------------------------------------------------------- data

std::vector<ChartModel::Bar> ChartModel::barsFromSeries(int chart, const Array& series) {
    // Entries that are not dictionaries are skipped, so the result can have fewer bars than the
    // series has entries. Bars keep the series order.
    std::vector<Bar> bars;
    bars.reserve(series.size());
    for (const Value& entry : series) {
        const Dictionary* record = entry.asDictionary();
        if (!record) continue;
        Bar bar;
        // A missing key yields a default Value, which textOf turns into empty text, so an
        // incomplete record still becomes a bar.
        const auto field = [record](const char* key) {
            const auto found = record->find(key);
            return found == record->end() ? Value() : found->second;
        };
        bar.totalSeconds = field("totalSeconds").toInt();
        switch (chart) {
            case kTempoChart:
                bar.label = textOf(field("bpm"));
                // For example, bpm 120 gives the label "120" under the bar and "120bpm" in the tap
                // label.
                bar.tapLabel = bar.label + "bpm";
                break;
            case kDateChart:
                // The date chart's records carry a raw day key, which dayText turns into the shown
                // day.
                bar.label = bar.tapLabel = dayText(textOf(field("dateCreatedSectionTitle")));
                break;
            case kPresetChart:
                bar.label = bar.tapLabel = textOf(field("presetName"));
                break;
            // Reached by the playlist chart and by any other chart number; it reads the setlist
            // name.
            default:
                bar.label = bar.tapLabel = textOf(field("setlistName"));
                break;
        }
        bars.push_back(std::move(bar));
    }
    return bars;
}

// Sets the tempo range before the series, because barCountForChartNumber derives the tempo chart's
// width from it. Zoom, start index and drag location are left as they were.
void ChartModel::loadFromDatabaseManager(const DatabaseManager& engine) {
    setTempoRange(engine.minBPM, engine.maxBPM, engine.bucketSize);
    setSeries(kTempoChart, barsFromSeries(kTempoChart, engine.graphViewContents));
    setSeries(kDateChart, barsFromSeries(kDateChart, engine.graph1ViewContents));
    setSeries(kPresetChart, barsFromSeries(kPresetChart, engine.graph2ViewContents));
    setSeries(kPlaylistChart, barsFromSeries(kPlaylistChart, engine.graph3ViewContents));
    // The playlist chart is hidden exactly when the engine's filter type is 1 and shown for any
    // other value.
    playlistChartHidden_ = engine.presetFilterType == 1;
}

void ChartModel::setSeries(int chart, std::vector<Bar> bars) {
    // Invalid chart numbers are ignored and the stored series is left unchanged.
    if (valid(chart)) bars_[std::size_t(chart)] = std::move(bars);
}

void ChartModel::setTempoRange(std::int64_t minBpm, std::int64_t maxBpm, std::int64_t bucketSize) {
    minBpm_ = minBpm;
    maxBpm_ = maxBpm;
    bucketSize_ = bucketSize;
}

const std::vector<ChartModel::Bar>& ChartModel::bars(int chart) const {
    // A static empty vector, so an invalid chart still gets a reference that outlives the call.
    static const std::vector<Bar> none;
    return valid(chart) ? bars_[std::size_t(chart)] : none;
}

std::int64_t ChartModel::seriesCount(int chart) const {
    return std::int64_t(bars(chart).size());
}

double ChartModel::barCountForChartNumber(int chart) const {
    if (!valid(chart)) return 0;
    if (chart == kTempoChart)
        return bucketSize_ > 0 ? double((maxBpm_ + bucketSize_ - minBpm_) / bucketSize_) : 0;
    return double(seriesCount(chart));
}

// ---------------------------------------------------------------- drawing

std::int64_t ChartModel::calcMaxForChartNumber(int chart, bool zoomedIn) const {
    // When zoomed, the window is 10 bars from the start index, clamped at 0. A start at or past
    // the last bar moves the window to the final 10 bars: with 25 bars and start 24, it scans bars
    // 15 to 24. An empty series, or one whose bars all have 0 seconds, gives 0.
    const auto& all = bars(chart);
    const std::int64_t count = std::int64_t(all.size());
    std::int64_t first = 0, end = count;
    if (zoomedIn) {
        first = std::max<std::int64_t>(0, startIndexForChartNumber(chart));
        if (first >= count - 1) first = std::max<std::int64_t>(0, count - std::int64_t(kZoomedBarCount));
        end = std::min<std::int64_t>(count, first + std::int64_t(kZoomedBarCount));
    }
    std::int64_t maximum = 0;
    for (std::int64_t i = first; i < end; ++i) maximum = std::max(maximum, all[std::size_t(i)].totalSeconds);
    return maximum;
}

// Stores the new maximum and then looks for the highest visible bar. The comparison is strict, so
// on a tie the earliest bar wins. Because highest starts at -1, a bar with 0 seconds still
// qualifies. The tap marker moves to that bar. Going from a maximum of 600 to 1200 returns 2.0. An
// invalid chart returns 1, meaning no scaling.
double ChartModel::redrawGraph(int chart) {
    if (!valid(chart)) return 1;
    const std::size_t c = std::size_t(chart);
    const std::int64_t previous = maxValue_[c];
    maxValue_[c] = calcMaxForChartNumber(chart, zoomed_[c]);
    std::int64_t highest = -1;
    maxValueIndex_[c] = 0;
    for (std::int64_t i = 0; i < seriesCount(chart); ++i)
        if (isBarVisible(chart, i) && bars_[c][std::size_t(i)].totalSeconds > highest) {
            highest = bars_[c][std::size_t(i)].totalSeconds;
            maxValueIndex_[c] = i;
        }
    tapped_[c] = maxValueIndex_[c];
    if (previous <= 0 || maxValue_[c] <= 0) return 0;
    return double(maxValue_[c]) / double(previous);
}

std::int64_t ChartModel::maxValueForChartNumber(int chart) const {
    return valid(chart) ? maxValue_[std::size_t(chart)] : 0;
}

std::int64_t ChartModel::maxValueIndexForChartNumber(int chart) const {
    return valid(chart) ? maxValueIndex_[std::size_t(chart)] : 0;
}

ChartModel::Range ChartModel::xRange(int chart) const {
    if (!valid(chart)) return {};
    const std::size_t c = std::size_t(chart);
    // While a drag or page animation sets a fractional location it takes precedence; otherwise the
    // integer start index is used.
    const double location = dragLocation_[c].value_or(double(start_[c]));
    // Unzoomed, the length is the whole chart: 221 for tempo 30 to 250 at bucket 1, or the bar
    // count for the other charts.
    return {location, zoomed_[c] ? kZoomedBarCount : barCountForChartNumber(chart)};
}

ChartModel::Range ChartModel::yRange(int chart) const {
    // The top sits above the tallest bar by a third-and-a-half fraction of it: a maximum of 3500
    // gives 4500. An invalid chart gives {0, 0}.
    return {0, maxDrawnValueForMax(double(maxValueForChartNumber(chart)))};
}

bool ChartModel::isBarVisible(int chart, std::int64_t index) const {
    // Unzoomed charts show every bar. Zoomed charts show only indices from start up to, but not
    // including, start + 10.
    if (!zoomedInForChart(chart)) return true;
    const std::int64_t start = startIndexForChartNumber(chart);
    return index >= start && index < start + std::int64_t(kZoomedBarCount);
}

bool ChartModel::labelShownForBar(int chart, std::int64_t index) const {
    const std::int64_t count = seriesCount(chart);
    // Zoomed charts and charts with fewer than 30 bars name every bar.
    if (zoomedInForChart(chart) || count < kThinningThreshold) return true;
    // For 60 bars, every 60 / 25 = 2nd bar is named (indices 0, 2, 4 and so on), giving 30 names.
    // For exactly 30 bars, every bar is named.
    const std::int64_t every = count / kLabelsWanted;
    return every <= 0 || index % every == 0;
}

// ---------------------------------------------------------------- tapping

std::int64_t ChartModel::tappedIndex(int chart) const {
    return valid(chart) ? tapped_[std::size_t(chart)] : 0;
}

// The marker moves to the given index even when that index is out of range or the bar is empty. A
// label is returned only for an in-range bar with at least one second, paired with the formatted
// time.
std::optional<ChartModel::TapLabel> ChartModel::tapBar(int chart, std::int64_t index) {
    if (!valid(chart)) return std::nullopt;
    tapped_[std::size_t(chart)] = index;
    if (index < 0 || index >= seriesCount(chart)) {
        devlog("Tried to annotate out of bounds");
        return std::nullopt;
    }
    const Bar& bar = bars_[std::size_t(chart)][std::size_t(index)];
    if (bar.totalSeconds < 1) return std::nullopt;
    return TapLabel{bar.tapLabel, timeHelperFunctions::practisedTimeFormatted(bar.totalSeconds)};
}

double ChartModel::pixelXLocationForBarIndex(int chart, double index, double graphWidth) const {
    const Range range = xRange(chart);
    // Converts bar units to pixels relative to the plot's left edge. Zoomed at start 20 on a
    // 300-pixel plot, index 25 lands at (25 - 20) / 10 * 300 = 150. A zero-length range gives 0.
    return range.length > 0 ? (index - range.location) / range.length * graphWidth : 0;
}

double ChartModel::barIndexAtXViewLocation(int chart, double pixel, double graphWidth) const {
    const Range range = xRange(chart);
    // The inverse of pixelXLocationForBarIndex. A zero or negative width returns the range's
    // location.
    return graphWidth > 0 ? range.location + pixel / graphWidth * range.length : range.location;
}

double ChartModel::tapLabelAnchorX(int chart, std::int64_t index, double halfWidth, double graphWidth) const {
    // Measures from just left of the bar's centre, in pixels, to test whether the label would
    // spill past either edge.
    const double p = pixelXLocationForBarIndex(chart, double(index) + 0.45, graphWidth);
    // With halfWidth 40 and the bar at 30 pixels, 40 + 10 - 30 = 20 > 0, so the centre is pinned
    // at 55 pixels and converted back to bar units.
    if (halfWidth + 10 - p > 0) return barIndexAtXViewLocation(chart, halfWidth + 15, graphWidth);
    // Mirrors the left-edge test at the right edge, keeping 15 pixels between the label and the
    // plot's right side.
    if (halfWidth + p + 15 - graphWidth > 0)
        return barIndexAtXViewLocation(chart, graphWidth - halfWidth - 15, graphWidth);
    // When the label fits, it is centred on the bar.
    return double(index) + 0.5;
}

// ---------------------------------------------------------------- zoom, paging, dragging

bool ChartModel::zoomedInForChart(int chart) const {
    // An invalid chart counts as unzoomed.
    return valid(chart) && zoomed_[std::size_t(chart)];
}

// Zooming or unzooming resets the start to 0, except that zooming the date chart jumps to its last
// 10 days: 45 bars gives start 35, and fewer than 10 bars gives 0.
void ChartModel::setZoomForChartNumber(int chart, bool on) {
    if (!valid(chart)) return;
    const std::size_t c = std::size_t(chart);
    zoomed_[c] = on;
    // The zoomed date chart opens on its latest days.
    start_[c] = chart == kDateChart && on
                    ? std::max<std::int64_t>(0, std::int64_t(barCountForChartNumber(chart) - kZoomedBarCount))
                    : 0;
    // Dropping the drag location makes xRange follow the new start right away.
    dragLocation_[c].reset();
}

std::int64_t ChartModel::startIndexForChartNumber(int chart) const {
    return valid(chart) ? start_[std::size_t(chart)] : 0;
}

void ChartModel::setStartIndexForChartNumber(int chart, std::int64_t start) {
    // The start is stored as given, with no clamping to the series.
    if (valid(chart)) start_[std::size_t(chart)] = start;
}

bool ChartModel::zoomButtonShown(int chart) const {
    // The control shows from 10 bars up; 10 bars already qualify. This counts stored bars, even on
    // the tempo chart.
    return !(kZoomedBarCount > double(seriesCount(chart)));
}

bool ChartModel::pagingButtonsShown(int chart) const {
    return zoomButtonShown(chart) && zoomedInForChart(chart);
}

bool ChartModel::previousEnabled(int chart) const {
    return startIndexForChartNumber(chart) > 0;
}

bool ChartModel::nextEnabled(int chart) const {
    // With 25 bars, start 10 allows a next page (20 < 25) but start 20 does not (30 ≥ 25).
    return kZoomedBarCount + double(startIndexForChartNumber(chart)) < double(seriesCount(chart));
}

ChartModel::Range ChartModel::moveChart(int chart, bool toRight) {
    if (!valid(chart)) return {};
    const std::size_t c = std::size_t(chart);
    // A page moves exactly one zoomed window of 10 bars.
    std::int64_t start = start_[c] + (toRight ? 1 : -1) * std::int64_t(kZoomedBarCount);
    // An unzoomed chart, or a step back past the first bar, lands on 0. From start 5, paging back
    // gives 0.
    if (!zoomed_[c] || start < 0) start = 0;
    start_[c] = start;
    dragLocation_[c].reset();
    return xRange(chart);
}

// Dragging right (positive dx) moves the window toward earlier bars. On a 300-pixel plot, a
// 60-pixel drag moves it by 60 * 10 / 300 = 2 bars. Any drag switches the chart into zoomed mode.
void ChartModel::panGraph(int chart, double dx, double width, bool ended) {
    if (!valid(chart) || width <= 0) return;
    const std::size_t c = std::size_t(chart);
    double location = xRange(chart).location - dx * kZoomedBarCount / width;
    zoomed_[c] = true;
    location = std::max(0.0, location);
    const double count = barCountForChartNumber(chart);
    // Compares using the whole part of the location. With 45 bars, 35.4 stays, because 35 + 10 is
    // not more than 45, while 36.2 snaps back to 35.
    if (std::floor(location) + kZoomedBarCount > count) location = count - kZoomedBarCount;
    if (ended) {
        // On release the start snaps to the nearest bar, so 12.6 becomes 13, and the drag location
        // is cleared so the range rests on a whole bar.
        start_[c] = std::int64_t(std::lround(location));
        dragLocation_[c].reset();
    } else {
        // During the drag the start is the truncated location (12 for 12.6), while the fractional
        // location drives the drawn range.
        start_[c] = std::int64_t(location);
        dragLocation_[c] = location;
    }
}

void ChartModel::resetZoom() {
    // Each chart goes through setZoomForChartNumber, so each also has its start reset to 0 and its
    // drag location cleared.
    for (int chart = 0; chart < kCharts; ++chart) setZoomForChartNumber(chart, false);
}

}  // namespace tickora
