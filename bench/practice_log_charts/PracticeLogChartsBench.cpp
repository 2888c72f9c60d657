// Painting a practice chart on the main thread: ten years of day bars (3,650)
// unzoomed, and one frame of a drag over the zoomed chart, each a full repaint
// of a 1280 × 380 chart into an image.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "../QtBenchApplication.h"
#include "practice/log/ChartModel.h"
#include "practice/log/views/PracticeChartView.h"

namespace tickora {
namespace {

// Ten years of day bars.
constexpr int kDays = 3650;

// Every bar carries the same labels. Values run from 300 to 5299: day 0 → 300, day 135 → 300 +
// 4995 = 5295, day 136 → 300 + (5032 mod 5000) = 332.
std::vector<ChartModel::Bar> dayBars() {
    std::vector<ChartModel::Bar> bars;
    for (int day = 0; day < kDays; ++day)
        bars.push_back({"12 Dec", "12 Dec", std::int64_t(300 + (day * 37) % 5000)});
    return bars;
}

// The painter ends when it leaves scope, so each frame is finished before the image is painted
// again.
void paint(PracticeChartView& view, QImage& image) {
    QPainter painter(&image);
    view.render(&painter);
}

void BM_RedrawOf3650DayBars(benchmark::State& state) {
    // The Qt application must exist before any widget is made.
    bench::application();
    ChartModel model;
    model.setSeries(ChartModel::kDateChart, dayBars());
    PracticeChartView view(model, ChartModel::kDateChart, QColor(50, 95, 163));
    view.resize(1280, 380);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        model.redrawGraph(ChartModel::kDateChart);
        // The tap label is set on the highest bar, so every repaint also draws the label.
        view.setTapLabel(
            model.tapBar(ChartModel::kDateChart, model.maxValueIndexForChartNumber(ChartModel::kDateChart)));
        paint(view, image);
    }
}
BENCHMARK(BM_RedrawOf3650DayBars)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DragFrameOfZoomedChart(benchmark::State& state) {
    bench::application();
    ChartModel model;
    model.setSeries(ChartModel::kDateChart, dayBars());
    model.setZoomForChartNumber(ChartModel::kDateChart, true);
    PracticeChartView view(model, ChartModel::kDateChart, QColor(50, 95, 163));
    view.resize(1280, 380);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    double dx = -7;
    for (auto _ : state) {
        model.panGraph(ChartModel::kDateChart, dx, view.plotRect().width(), false);
        // When the visible start index reaches 0, the sign flips, so the drag bounces off that
        // edge instead of repainting the same frame.
        if (model.startIndexForChartNumber(ChartModel::kDateChart) == 0) dx = -dx;
        paint(view, image);
    }
}
BENCHMARK(BM_DragFrameOfZoomedChart)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tickora
