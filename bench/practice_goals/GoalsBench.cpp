// Goals over a large log: 50 preset goals over 100,000 practice events spread
// across ten years, on a real store file in a temporary folder. A processing
// pass sums each goal's practice off the main thread (two aggregate sums per
// goal: today and since the start); the start-up streak sync reduces 3,650
// practice days to their day titles with one aggregate fetch and walks them once.
#include <benchmark/benchmark.h>

#include <future>

#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "practice/goals/model/GoalManager.h"
#include "practice/goals/model/StreakCalculator.h"
#include "store/CoreDataManager.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "ui/helpers/CurrentDate.h"

namespace tickora {
namespace {

// kDays is ten years of days; kDay is seconds in a day.
constexpr int kGoals = 50;
constexpr int kEvents = 100000;
constexpr int kDays = 3650;
constexpr double kDay = 86400;

struct GoalsLog {
    TemporaryDirectory dir;
    std::shared_ptr<ManualMainQueue> mainQueue;
    // Fixes the current date for as long as the log lives, 20 hours after the start of today, so
    // every calculation sees the same day.
    std::unique_ptr<ScopedCurrentDate> now;
    Date firstDay;

    GoalsLog() {
        mainQueue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
        const Date today = Date::fromTimeIntervalSince1970(1733961600);  // 2024-12-12 00:00 UTC
        now = std::make_unique<ScopedCurrentDate>(today.addingTimeInterval(20 * 3600));
        // firstDay is kDays - 1 days before today, so the 3650 days end with today.
        firstDay = today.addingTimeInterval(-(kDays - 1) * kDay);
        auto& store = CoreDataManager::sharedManager();
        auto context = store.persistentContainer()->newBackgroundContext();
        // Every insert happens in one background context and is written with one save.
        context->performAndWait([&] {
            Goal goal;
            goal.minsPerOpenGoalPeriod = 30;
            goal.openGoalPeriod = 1;
            const std::string json = goal.goalAsJSONString().value();
            std::vector<Preset::Ptr> presets;
            for (int g = 0; g < kGoals; ++g) {
                auto p = Preset::newInstanceInManagedObjectContext(*context);
                p->setName("Exercise " + std::to_string(g));
                p->setDateCreated(Date::fromTimeIntervalSince1970(1000000 + g));
                p->setGoalJSONString(json);
                presets.push_back(p);
            }
            for (int i = 0; i < kEvents; ++i) {
                // Spreads events evenly: day = i * 3650 / 100000, rounded down, in 64-bit
                // arithmetic. i = 0 falls on day 0 and i = 99999 on day 3649, today; each day gets
                // 27 or 28 events.
                const int day = static_cast<int>(static_cast<long long>(i) * kDays / kEvents);
                // Starts run from 8 h to 8 h plus 26 * 600 s after the day's start, each 300 s
                // long, so no event crosses into the next day.
                const Date start = firstDay.addingTimeInterval(day * kDay + 8 * 3600 + (i % 27) * 600);
                auto e = PracticeEvent::newInstanceInManagedObjectContext(*context);
                e->setTimeStamp(start);
                e->setTimeStampEnd(start.addingTimeInterval(300));
                e->setSecondsValue(300);
                e->setBpmValue(static_cast<std::int16_t>(60 + i % 120));
                // Events are spread round-robin: event i belongs to preset i % 50.
                e->setPresetName(presets[i % kGoals]->name());
                e->setPreset(presets[i % kGoals]);
            }
            if (!context->save()) std::abort();
        });
        // Creates the shared manager, and settle lets its start-up work finish; anything but
        // exactly 50 goals aborts.
        GoalManager::shared();
        settle();
        if (GoalManager::shared().allGoals().size() != kGoals) std::abort();
    }
    // Four rounds of draining the global worker queue and then the main queue, since work on each
    // can post to the other.
    void settle() {
        auto& global = static_cast<WorkerQueue&>(DispatchQueue::global());
        for (int i = 0; i < 4; ++i) {
            global.drain();
            mainQueue->runPending();
        }
    }
};

GoalsLog& goalsLog() {
    static GoalsLog log;
    return log;
}

void BM_GoalPass(benchmark::State& state) {
    GoalsLog& log = goalsLog();
    GoalManager& manager = GoalManager::shared();
    for (auto _ : state) {
        // Force-all makes every iteration recompute every goal.
        manager.setUpdateWithForceAll(true);
        std::promise<void> done;
        manager.refreshAllGoalStatsWithCompletion([&] { done.set_value(); });
        // Blocks until the pass calls its completion; what it posted to the main queue is then run
        // untimed.
        done.get_future().wait();
        state.PauseTiming();
        log.mainQueue->runPending();
        state.ResumeTiming();
    }
    state.counters["goals"] = kGoals;
    state.counters["events"] = kEvents;
}
// Process CPU time is the worker's: the calling thread only waits.
BENCHMARK(BM_GoalPass)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_FullStreakSync(benchmark::State& state) {
    // Builds the log before timing if no other benchmark has yet.
    goalsLog();
    auto context = CoreDataManager::sharedManager().persistentContainer()->newBackgroundContext();
    Streak streak;
    for (auto _ : state) {
        context->performAndWait([&] {
            // Selects practice from the distant past up to the fixed now, within the streak BPM
            // limits.
            const Predicate all = PracticePredicate::practiceEventsFrom(
                Goal::distantPast(), CurrentDate::now(), StreakCalculator::kMinBPM, StreakCalculator::kMaxBPM);
            streak = StreakCalculator::streakFromDateStrings(StreakCalculator::dateStringsFromPredicate(all, *context));
        });
    }
    // Every one of the 3650 days has practice, so the longest streak must equal kDays; anything
    // else fails the run.
    if (streak.longest != kDays) state.SkipWithError("wrong streak");
    state.counters["days"] = kDays;
}
BENCHMARK(BM_FullStreakSync)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tickora
