// The statistics page's main-thread work: the rows of both views worked out from
// the engine's totals (target under 5 ms), and the daily journal's reload over
// ten years of entries, 3,650 of them, in a real store file (target under 50 ms).
#include <benchmark/benchmark.h>

#include <chrono>

#include "main/state/AppData.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/objectstore/PersistentContainer.h"
#include "practice/log/DailyJournalModel.h"
#include "practice/log/DatabaseManager.h"
#include "practice/log/LogStatisticsModel.h"
#include "store/CoreDataManager.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {
namespace {

constexpr int kJournalDays = 3650;
// Seconds in a day.
constexpr double kDay = 86400;

// Builds a period array holding the current record, then the previous one. The daily average is
// total / 7 in integer division, so 7200 gives 1028.
Value records(std::int64_t current, std::int64_t previous) {
    auto record = [](std::int64_t total) {
        return Value(Dictionary{{kStatsKey_periodTotalSeconds, Value(total)},
                                {kStatsKey_periodAverageTimePerDay, Value(total / 7)},
                                {kStatsKey_periodString, Value(std::string("Previous"))},
                                {kStatsKey_periodStartDate, Value(Date(0))},
                                {kStatsKey_periodEndDate, Value(Date(1000))}});
    };
    return Value(Array{record(current), record(previous)});
}

// Builds the journal store once. The manual main queue and the temporary root are set up before
// the view context is first asked for here, so the entries go into a store file under that
// directory.
struct JournalStore {
    TemporaryDirectory dir;
    std::shared_ptr<ManualMainQueue> mainQueue;
    std::unique_ptr<ScopedCurrentDate> now;

    JournalStore() {
        mainQueue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
        const Date today = Date::fromTimeIntervalSince1970(1733961600);  // 2024-12-12 00:00 UTC
        // The clock is pinned at 20:00 on that day. It is held for the store's lifetime, so every
        // reload sees the same "now".
        now = std::make_unique<ScopedCurrentDate>(today.addingTimeInterval(20 * 3600));
        auto view = CoreDataManager::sharedManager().viewContext();
        auto preset = AppData::data().dailyLogPreset();
        for (int day = 0; day < kJournalDays; ++day) {
            // Day d is today − d × 86400 seconds, so the entries go back 3,649 days from today.
            // The view context is saved once, after all of them.
            auto entry = PracticeEvent::getDailyPracticeLogEventForDate(today.addingTimeInterval(-day * kDay), *view);
            entry->setPreset(preset);
            entry->setNote("Scales, then the groove at 120 for ten minutes.");
        }
        if (!view->save()) std::abort();
        DatabaseManager::sharedInstance().presetFilterType = kFilterDailyJournal;
    }
};

void BM_ReloadGoalAndStatsCells(benchmark::State& state) {
    DatabaseManager& db = DatabaseManager::sharedInstance();
    db.presetFilterType = kFilterEverything;
    // The totals are seeded by hand, so the benchmark times only the rows worked out from them and
    // no query.
    db.summaryTimeStatsForCurrentFilterSettings =
        Dictionary{{kStatsKey_TargetPeriod, records(360000, 0)}, {kStatsKey_1day, records(1800, 600)},
                   {kStatsKey_7days, records(7200, 3600)},       {kStatsKey_30days, records(18000, 9000)},
                   {kStatsKey_365days, records(360000, 1)}};
    auto goal = Goal::make();
    goal->openGoalPeriod = 7;
    goal->minsPerOpenGoalPeriod = 140;
    goal->hoursForTarget = 200;
    goal->bpmGoal = 160;
    Goal::setGoalForFilter(goal);
    LogStatisticsModel model(db, nullptr);
    bool goalView = false;
    for (auto _ : state) {
        // The goal view and the stats view alternate, so the rows of both views are worked out.
        goalView = !goalView;
        Goal::setViewUserDefined(goalView);
        model.reloadGoalCells();
        model.reloadStatsCells();
        model.updateGoalButtonTitle();
        benchmark::DoNotOptimize(model.summaryRow(4).goalLabel);
    }
    // Clears the goal, so later benchmarks do not see it.
    Goal::setGoalForFilter(nullptr);
}
BENCHMARK(BM_ReloadGoalAndStatsCells)->Unit(benchmark::kMillisecond);

void BM_JournalReloadWith3650Entries(benchmark::State& state) {
    // Static, so the 3,650 entries are built once, on the first call and before the timed loop.
    static JournalStore store;
    DailyJournalModel journal(DatabaseManager::sharedInstance(), nullptr, nullptr);
    for (auto _ : state) {
        journal.reloadCollectionView();
        // Runs the work the reload left on the main queue. Every iteration checks that all the
        // entries came back.
        store.mainQueue->runPending();
        if (journal.dailyLogPracticeEvents().size() != std::size_t(kJournalDays)) state.SkipWithError("entries");
    }
    state.counters["entries"] = double(journal.dailyLogPracticeEvents().size());
}
BENCHMARK(BM_JournalReloadWith3650Entries)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tickora
