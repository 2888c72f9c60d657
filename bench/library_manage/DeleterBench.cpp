// The background deleter on a real store file: 1,000 library presets with ten
// practice events each, deleted in one job, with and without keeping their
// practice time. Reported: the wall time from the call to the completion, and
// the longest single task the deletion put on the main queue (progress steps,
// the notices and the completion), which must stay short enough not to stall
// the interface.
#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

#include "library/manage/Deleter.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"

namespace tickora {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPresets = 1000;
constexpr int kEventsEach = 10;

// A main queue that this thread drains task by task, timing each one.
class TimedMainQueue : public MainQueueBackend {
  public:
    void post(Task task) override {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    void postAfter(double, Task task) override { post(std::move(task)); }
    std::unique_ptr<QueueDeadline> makeDeadline() override { return nullptr; }
    // Runs what is queued; returns how many tasks ran.
    int drain() {
        int ran = 0;
        for (;;) {
            Task task;
            {
                std::lock_guard lock(mutex_);
                if (tasks_.empty()) return ran;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            const auto start = Clock::now();
            task();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            ++ran;
        }
    }
    double longest = 0;

  private:
    std::mutex mutex_;
    std::deque<Task> tasks_;
};

// Progress steps that cost what showing a number costs, without a display.
class CountingDisplay : public DeleterProgressDisplay {
  public:
    void show(const std::string&) override { ++steps; }
    void setProgress(float) override { ++steps; }
    void dismiss() override {}
    int steps = 0;
};

void fillLibrary(ManagedObjectContext& context) {
    for (int p = 0; p < kPresets; ++p) {
        auto preset = Preset::newInstanceInManagedObjectContext(context);
        preset->setName("Preset " + std::to_string(p));
        preset->setDateCreated(Date::fromTimeIntervalSince1970(100000 + p));
        for (int l = 0; l < 2; ++l)
            preset->addMetronomesObject(Metronome::createEmptyMetronomeinManagedObjectContext(context));
        for (int e = 0; e < kEventsEach; ++e) {
            auto event = PracticeEvent::newInstanceInManagedObjectContext(context);
            event->setSecondsValue(60);
            event->setTimeStamp(Date::fromTimeIntervalSince1970(1700000000 + p * 100 + e));
            event->setPresetName(preset->name());
            event->setPreset(preset);
        }
    }
    if (!context.save()) std::abort();
}

void BM_DeleteThousandPresets(benchmark::State& state) {
    const bool keepEvents = state.range(0) != 0;
    auto queue = std::make_shared<TimedMainQueue>();
    DispatchQueue::setMainQueueBackend(queue);
    auto display = std::make_shared<CountingDisplay>();
    Deleter::setProgressDisplay(display);
    double longestTask = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TemporaryDirectory dir;
        Paths::setRootForTesting(dir.path());
        CoreDataManager::resetSharedManagerForTesting();
        auto& manager = CoreDataManager::sharedManager();
        queue->drain();
        fillLibrary(*manager.viewContext());
        std::vector<ObjectID> ids;
        for (const auto& preset : Preset::getAllNonePlaylistPresetsInManagedObjectContext(*manager.viewContext())
                                      .value_or(Preset::List{}))
            ids.push_back(preset->objectID());
        queue->drain();
        queue->longest = 0;
        state.ResumeTiming();

        bool done = false;
        Deleter::create()->deletePresetsWithIDs(ids, true, keepEvents, [&](const std::string&) { done = true; });
        while (!done) {
            if (queue->drain() == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }

        state.PauseTiming();
        longestTask = std::max(longestTask, queue->longest);
        static_cast<WorkerQueue&>(DispatchQueue::global()).drain();
        queue->drain();
        CoreDataManager::resetSharedManagerForTesting();
        Paths::setRootForTesting({});
        state.ResumeTiming();
    }
    state.counters["longest_main_task_ms"] = longestTask;
    state.counters["progress_steps"] = display->steps;
    Deleter::setProgressDisplay(nullptr);
}
BENCHMARK(BM_DeleteThousandPresets)->Arg(0)->Arg(1)->ArgName("keepEvents")->Unit(benchmark::kMillisecond)
    ->Iterations(2)->UseRealTime();

}  // namespace
}  // namespace tickora
