// The practice-log screen over the shared large log (LargePracticeLog.h): a change of filter type until the
// statistics are shown, with the longest stretch the main thread was busy, and
// a PDF report of a year (about 10,000 events), written off the main thread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "../LargePracticeLog.h"
#include "../QtBenchApplication.h"
#include "../StatisticsShownPort.h"
#include "backup/views/HtmlPdfConverter.h"
#include "main/state/AppData.h"
#include "main/state/TKState.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/objectstore/PersistentContainer.h"
#include "practice/log/DatabaseManager.h"
#include "practice/log/PracticeLogModel.h"
#include "practice/log/PracticeLogReport.h"
#include "practice/log/views/PracticeLogReportViewer.h"
#include "store/CoreDataManager.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "ui/helpers/CurrentDate.h"
#include "store/StoreServices.h"

namespace tickora {
namespace {

constexpr int kEvents = bench::LargePracticeLog::kEvents;
constexpr double kDay = bench::LargePracticeLog::kDay;
using Clock = std::chrono::steady_clock;
using LargeLog = bench::LargePracticeLog;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The shared log, behind the Qt application the report's viewer needs, with
// its first playlist loaded (the "loaded playlist" type reads it).
LargeLog& largeLog() {
    static LargeLog& log = []() -> LargeLog& {
        bench::application();
        static LargeLog made;
        auto view = CoreDataManager::sharedManager().viewContext();
        AppData::data().setCurrentlyLoadedSetlist(std::static_pointer_cast<Setlist>(view->objectWithID(made.playlist)));
        if (!view->save()) std::abort();
        return made;
    }();
    return log;
}

// Runs the main queue until `done`, and keeps the longest single turn.
template <class Done>
double pumpMeasuringTurns(LargeLog& log, Done done) {
    double longest = 0;
    while (!done()) {
        const auto start = Clock::now();
        const std::size_t ran = log.mainQueue->runPending();
        if (ran)
            longest = std::max(longest, millisecondsSince(start));
        else
            std::this_thread::yield();
    }
    return longest;
}

void BM_TypeChangeUntilStatisticsShown(benchmark::State& state) {
    LargeLog& log = largeLog();
    bench::StatisticsShownPort port;
    PracticeLogModel model(port, 0);
    model.viewDidLoad(true, 1280);
    pumpMeasuringTurns(log, [&] { return port.shown; });
    double longestCall = 0, longestTurn = 0;
    std::int32_t type = 0;
    for (auto _ : state) {
        type = type == 0 ? 2 : 0;
        port.shown = false;
        const auto start = Clock::now();
        model.presetFilterChanged(type);
        longestCall = std::max(longestCall, millisecondsSince(start));
        longestTurn = std::max(longestTurn, pumpMeasuringTurns(log, [&] { return port.shown; }));
    }
    // The change itself, and the longest turn of the main queue until the statistics show.
    state.counters["changeMs"] = longestCall;
    state.counters["longestTurnMs"] = longestTurn;
    state.counters["events"] = kEvents;
}
BENCHMARK(BM_TypeChangeUntilStatisticsShown)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// The part of a type change that must run on the main thread: the type's ranges
// (tempo and dates) read from the view context.
void BM_TypeRangesOnMainThread(benchmark::State& state) {
    largeLog();
    DatabaseManager& db = DatabaseManager::sharedInstance();
    std::int32_t type = 0;
    double ranges = 0, goal = 0, recalc = 0;
    for (auto _ : state) {
        type = type == 0 ? 2 : 0;
        db.presetFilterType = type;
        db.resetFilterPredicates();
        const auto start = Clock::now();
        benchmark::DoNotOptimize(db.calcMaxRangesForCurrentPFS());
        ranges = std::max(ranges, millisecondsSince(start));
        const auto goalStart = Clock::now();
        db.updateCurrentFilterGoal();
        goal = std::max(goal, millisecondsSince(goalStart));
        const auto recalcStart = Clock::now();
        db.recalculate();
        recalc = std::max(recalc, millisecondsSince(recalcStart));
        state.PauseTiming();
        db.waitForWorker();
        largeLog().mainQueue->runPending();
        state.ResumeTiming();
    }
    state.counters["rangesMs"] = ranges;
    state.counters["goalMs"] = goal;
    state.counters["recalculateCallMs"] = recalc;
}
BENCHMARK(BM_TypeRangesOnMainThread)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// A plain table, escaped by the store's own escaper, stands in for the report's writer.
std::string escaped(const std::string& text) { return StoreServices::escapedRichText(text); }

void BM_ReportOfAYear(benchmark::State& state) {
    LargeLog& log = largeLog();
    DatabaseManager& db = DatabaseManager::sharedInstance();
    db.presetFilterType = 0;
    db.minBPM = 1;
    db.maxBPM = 999;
    db.filterEndDate = CurrentDate::now();
    db.filterStartDate = db.filterEndDate.addingTimeInterval(-365 * kDay);
    db.resetFilterPredicates();
    std::size_t rows = 0;
    PracticeLogServices services;
    services.htmlForEvents = [&rows](const std::vector<PracticeLogReportEvent>& events, const Dictionary&,
                                     bool, bool, bool, bool) {
        rows = events.size();
        std::string html = "<html><body><table>";
        for (const auto& e : events)
            html += "<tr><td>" + escaped(e.presetName) + "</td><td>" + std::to_string(e.bpm) + "</td><td>" +
                    std::to_string(e.seconds) + "</td><td>" + escaped(e.note) + "</td></tr>";
        return html + "</table></body></html>";
    };
    services.pdfFromHtml = &HtmlPdfConverter::writePdf;
    PracticeLogServices::install(services);
    double mainThread = 0;
    for (auto _ : state) {
        bool done = false;
        const auto start = Clock::now();
        PracticeLogReport::make(db, "All Durations", true, false,
                                [&](std::optional<std::filesystem::path> path, std::optional<Error>) {
                                    if (!path) std::abort();
                                    done = true;
                                });
        mainThread = std::max(mainThread, millisecondsSince(start));
        mainThread = std::max(mainThread, pumpMeasuringTurns(log, [&] { return done; }));
    }
    state.counters["events"] = static_cast<double>(rows);
    state.counters["mainThreadLongestMs"] = mainThread;
}
BENCHMARK(BM_ReportOfAYear)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tickora
