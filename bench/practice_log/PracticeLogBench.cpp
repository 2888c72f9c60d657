// The practice log over the shared large log (LargePracticeLog.h). A recalculation of the filter,
// the chart series of the whole log and of a month, a year's statistics and
// the archiving of one year (about 10,000 events).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <future>

#include "../LargePracticeLog.h"
#include "main/state/AppData.h"
#include "main/state/TKState.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/objectstore/PersistentContainer.h"
#include "practice/goals/archive/PracticeLogArchiver.h"
#include "practice/goals/stats/YearlyStatsCalculator.h"
#include "practice/log/DatabaseManager.h"
#include "platform/objectstore/SqliteStore.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "store/Tag.h"
#include "ui/helpers/CalendarMath.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {
namespace {

// Taken from the shared log so the counter below reports the same event count that the log was
// built with.
constexpr int kEvents = bench::LargePracticeLog::kEvents;
constexpr double kDay = bench::LargePracticeLog::kDay;
using LargeLog = bench::LargePracticeLog;

// Builds the shared log once; the function-local static reference is initialised by the lambda on
// the first call only, so the filter settings below are applied once and every benchmark in this
// file starts from them.
LargeLog& largeLog() {
    static LargeLog& log = []() -> LargeLog& {
        static LargeLog made;
        DatabaseManager& db = DatabaseManager::sharedInstance();
        db.minBPM = 1;
        db.maxBPM = 999;
        // The chart range spans from the log's first day to the current date, so a recalculation
        // covers the whole log unless a benchmark narrows it.
        db.chartFilterStartDate = made.firstDay;
        db.chartFilterEndDate = CurrentDate::now();
        return made;
    }();
    return log;
}

// Types 2 and 4 each need an object to filter on: type 2 loads the log's playlist as the current
// setlist, and type 4 takes the log's label as the tag.
void selectType(std::int32_t type) {
    LargeLog& log = largeLog();
    DatabaseManager& db = DatabaseManager::sharedInstance();
    auto view = CoreDataManager::sharedManager().viewContext();
    db.presetFilterType = type;
    if (type == 2)
        AppData::data().setCurrentlyLoadedSetlist(std::static_pointer_cast<Setlist>(view->objectWithID(log.playlist)));
    if (type == 4) db.tagToFilterOn = std::static_pointer_cast<Tag>(view->objectWithID(log.label));
    // Runs last, after the setlist or tag is in place, so the rebuilt predicates see the chosen
    // object.
    db.resetFilterPredicates();
}

// The argument is the filter type (0, 2 or 4). Each iteration starts a recalculation and pumps the
// main queue until its completion sets the flag.
void BM_Recalculation(benchmark::State& state) {
    LargeLog& log = largeLog();
    DatabaseManager& db = DatabaseManager::sharedInstance();
    selectType(static_cast<std::int32_t>(state.range(0)));
    const SqliteStore& store = CoreDataManager::sharedManager().persistentContainer()->store();
    std::uint64_t statements = 0;
    for (auto _ : state) {
        bool done = false;
        const std::uint64_t before = store.statementCount();
        db.recalculate([&] { done = true; });
        log.pumpUntil([&] { return done; });
        // Only the last iteration's difference is kept; the store's counter keeps growing, so the
        // count taken before each run is subtracted.
        statements = store.statementCount() - before;
    }
    state.counters["events"] = kEvents;
    state.counters["statements"] = static_cast<double>(statements);
}
// Real time, because the work is split between the worker and the pumped main queue.
BENCHMARK(BM_Recalculation)->Arg(0)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a type change costs the main thread: the snapshot and the hand-over, not the queries.
void BM_TypeChangeOnMainThread(benchmark::State& state) {
    LargeLog& log = largeLog();
    DatabaseManager& db = DatabaseManager::sharedInstance();
    std::int32_t type = 0;
    for (auto _ : state) {
        // Alternates 0 and 2, so every call is a real change of type.
        type = type == 0 ? 2 : 0;
        selectType(type);
        db.recalculate();
        // The worker's queries and the main queue's hand-over run untimed, so the next iteration
        // starts with nothing pending.
        state.PauseTiming();
        db.waitForWorker();
        log.mainQueue->runPending();
        state.ResumeTiming();
    }
}
// Fixed iterations: each one also waits, untimed, for the whole recalculation.
BENCHMARK(BM_TypeChangeOnMainThread)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChartSeries(benchmark::State& state) {
    LargeLog& log = largeLog();
    DatabaseManager& db = DatabaseManager::sharedInstance();
    selectType(0);
    db.bucketSize = 1;
    db.chartFilterEndDate = CurrentDate::now();
    // Arg 1 gives the last 30 days (now − 30 × kDay); arg 0 gives the whole log. These dates stay
    // set on the shared manager for any later benchmark.
    db.chartFilterStartDate = state.range(0) ? db.chartFilterEndDate->addingTimeInterval(-30 * kDay) : log.firstDay;
    for (auto _ : state) {
        bool done = false;
        db.refreshTotalSecondsUsingFilters([&] { done = true; });
        log.pumpUntil([&] { return done; });
    }
    // Both counters come from the last refresh only.
    state.counters["days"] = static_cast<double>(db.graph1ViewContents.size());
    state.counters["buckets"] = static_cast<double>(DatabaseManager::sharedInstance().graphViewContents.size());
}
BENCHMARK(BM_ChartSeries)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_YearlyStatistics(benchmark::State& state) {
    LargeLog& log = largeLog();
    for (auto _ : state) {
        bool done = false;
        // A new calculator is made on each iteration, and the loop waits for its completion before
        // the next one starts.
        YearlyStatsCalculator(2023, DatabaseManager::sharedInstance()).calculateStats([&](YearlyStats) { done = true; });
        log.pumpUntil([&] { return done; });
    }
}
BENCHMARK(BM_YearlyStatistics)->Unit(benchmark::kMillisecond)->UseRealTime();

// ru_maxrss is a peak, so it never drops: a growth of 0 means the archive stayed under the
// process's earlier high-water mark.
long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Destructive, so one year per run: the oldest years in turn.
void BM_ArchiveYear(benchmark::State& state) {
    LargeLog& log = largeLog();
    // Starts at the year after the first day's year. With one iteration only that year is
    // archived, so a log whose first day falls in 2014 archives 2015.
    std::int64_t year = CalendarMath::fields(log.firstDay).year + 1;
    const long before = peakKilobytes();
    std::int64_t days = 0;
    for (auto _ : state) {
        // Starts at −1 so that a count of 0 still ends the wait. It is atomic so that the callback
        // can store it from any thread while pumpUntil reads it.
        std::atomic<std::int64_t> archived{-1};
        PracticeLogArchiver::archivePracticeEventsForYearWithYear(year++, [&](std::int64_t n) { archived = n; });
        log.pumpUntil([&] { return archived.load() >= 0; });
        days = archived.load();
    }
    state.counters["days"] = static_cast<double>(days);
    // Kilobytes over 1024 gives megabytes.
    state.counters["peak_growth_MB"] = static_cast<double>(peakKilobytes() - before) / 1024.0;
}
BENCHMARK(BM_ArchiveYear)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tickora
