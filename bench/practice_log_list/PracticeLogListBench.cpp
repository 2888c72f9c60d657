// The event list, the CSV export, the day-key repair and the charts' numbers
// over the shared large log (LargePracticeLog.h, 100,000 events): the list's
// first fetch grouped by day until the table is told to reload, reading a page
// of rows, the whole log as CSV, the repair of every day key, and a chart of
// 3,650 day bars redrawn and dragged.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "../LargePracticeLog.h"
#include "platform/objectstore/FetchedResultsController.h"
#include "practice/goals/archive/PracticeEventHelpers.h"
#include "practice/goals/archive/PracticeEventTitleUpdater.h"
#include "practice/log/ChartModel.h"
#include "practice/log/LogViewModel.h"

namespace tickora {
namespace {

using Clock = std::chrono::steady_clock;
using LargeLog = bench::LargePracticeLog;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

LargeLog& largeLog() {
    static LargeLog log;
    return log;
}

// The list's widget as far as the first fetch reaches it: the table's reload
// ends the measure. Nothing is edited, selected or deleted here, so every other
// call lands nowhere and no row is selected.
struct ReloadPort : LogViewPort {
    bool reloaded = false;
    void reloadTable() override { reloaded = true; }

    void segmentTitlesChanged() override {}
    void countLabelsChanged() override {}
    void showProgress(const std::string&) override {}
    void hideProgress() override {}
    void showInfoAlert(const std::string&, const std::string&) override {}
    void confirmDeletion(const std::string&, const std::string&, std::function<void()>,
                         std::function<void()>) override {}
    void editStateChanged() override {}
    void deleteButtonTitleChanged() override {}
    std::vector<IndexPath> selectedRows() const override { return {}; }
    void selectRow(const IndexPath&) override {}
    void beginUpdates() override {}
    void insertRows(const std::vector<IndexPath>&) override {}
    void deleteRows(const std::vector<IndexPath>&) override {}
    void reloadRows(const std::vector<IndexPath>&) override {}
    void insertSection(int) override {}
    void deleteSection(int) override {}
    void endUpdates() override {}
};

// From the page's load to the table's reload, with the deferred fetch run at once.
void BM_ListFirstFetchByDay(benchmark::State& state) {
    LargeLog& log = largeLog();
    DatabaseManager& db = DatabaseManager::sharedInstance();
    double rows = 0;
    for (auto _ : state) {
        ReloadPort port;
        LogViewModel model(db, nullptr);
        model.setPort(&port);
        model.viewDidLoad();
        while (!port.reloaded) {
            log.mainQueue->advance(0.02);
            log.mainQueue->runPending();
        }
        const auto start = Clock::now();
        // A page of rows: the texts of the first 20.
        int read = 0;
        for (int s = 0; s < model.numberOfSections() && read < 20; ++s)
            for (int r = 0; r < model.numberOfRowsInSection(s) && read < 20; ++r, ++read) {
                benchmark::DoNotOptimize(model.mainLine({s, r}));
                benchmark::DoNotOptimize(model.detailLine({s, r}));
            }
        rows = std::max(rows, millisecondsSince(start));
    }
    state.counters["pageOfRowsMs"] = rows;
}
BENCHMARK(BM_ListFirstFetchByDay)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CsvOfWholeLog(benchmark::State& state) {
    LargeLog& log = largeLog();
    (void)log;
    FetchRequest request(PracticeEvent::kEntityName);
    request.sortDescriptors = {SortDescriptor::by("timeStamp", false)};
    FetchedResultsController frc(request, CoreDataManager::sharedManager().viewContext());
    if (!frc.performFetch()) std::abort();
    for (auto _ : state) benchmark::DoNotOptimize(PracticeEventHelpers::exportCSV(frc));
    state.counters["events"] = double(frc.fetchedObjects().size());
}
BENCHMARK(BM_CsvOfWholeLog)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TitleRepairOfWholeLog(benchmark::State& state) {
    LargeLog& log = largeLog();
    for (auto _ : state) {
        bool done = false;
        PracticeEventTitleUpdater::resetPracticeEventSectionTitlesWithCompletionHandler(
            [&](bool) { done = true; });
        log.pumpUntil([&] { return done; });
    }
}
BENCHMARK(BM_TitleRepairOfWholeLog)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

std::vector<ChartModel::Bar> dayBars() {
    std::vector<ChartModel::Bar> bars;
    for (int day = 0; day < LargeLog::kDays; ++day)
        bars.push_back({"1 Jan", "1 Jan", std::int64_t(300 + (day * 37) % 5000)});
    return bars;
}

// The model's part of a redraw: the maximum, the highest bar and the names shown.
void BM_ChartRedrawOf3650DayBars(benchmark::State& state) {
    ChartModel model;
    model.setSeries(ChartModel::kDateChart, dayBars());
    for (auto _ : state) {
        model.redrawGraph(ChartModel::kDateChart);
        int named = 0;
        for (std::int64_t i = 0; i < model.seriesCount(ChartModel::kDateChart); ++i)
            named += model.labelShownForBar(ChartModel::kDateChart, i);
        benchmark::DoNotOptimize(named);
    }
}
BENCHMARK(BM_ChartRedrawOf3650DayBars)->Unit(benchmark::kMicrosecond);

void BM_ChartDragFrame(benchmark::State& state) {
    ChartModel model;
    model.setSeries(ChartModel::kDateChart, dayBars());
    model.setZoomForChartNumber(ChartModel::kDateChart, true);
    double dx = -3;
    for (auto _ : state) {
        model.panGraph(ChartModel::kDateChart, dx, 1200, false);
        if (model.startIndexForChartNumber(ChartModel::kDateChart) == 0) dx = -dx;
        benchmark::DoNotOptimize(model.xRange(ChartModel::kDateChart));
    }
}
BENCHMARK(BM_ChartDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tickora
