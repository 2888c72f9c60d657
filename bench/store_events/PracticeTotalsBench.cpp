// Practice totals over a large log: 100,000 events of one preset spread over
// 400 days, on a real store file in a temporary folder. The statistics screens
// sum a day's and a year's practice (all presets, or one preset within a tempo
// range) as one aggregate query each; logging one event saves at once.
#include <benchmark/benchmark.h>

#include "platform/Paths.h"
#include "platform/objectstore/PersistentContainer.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/TickoraModel.h"

namespace tickora {
namespace {

// With 100,000 events over 400 days each day holds 250 events, the figure BM_SumOneDay reports as
// events/day.
constexpr int kEvents = 100000;
constexpr int kDays = 400;
// Seconds in a day; every day offset here is counted from kFirstDay in these units, with no
// calendar or time-zone rules.
constexpr double kDay = 86400;
const Date kFirstDay = Date::fromTimeIntervalSince1970(1704067200);  // 2024-01-01 00:00 UTC

// Owns the temporary folder, the store on a file inside it, one background context and the one
// preset every event links to; the folder is declared first, so it is built before the store and
// destroyed after it.
struct PracticeLog {
    TemporaryDirectory dir;
    std::unique_ptr<PersistentContainer> store;
    std::shared_ptr<ManagedObjectContext> context;
    Preset::Ptr preset;
    // Seconds of every event that starts within the first 366 days, summed while filling;
    // BM_SumOneYear checks its query result against it.
    std::int64_t expectedYearSeconds = 0;

    PracticeLog() {
        store = std::make_unique<PersistentContainer>("Tickora", TickoraModel::model());
        store->setStoreURL(dir.path() / "Tickora.sqlite");
        // The store URL is set before the stores load, so the store file is created inside the
        // temporary folder.
        store->loadPersistentStores(nullptr);
        context = store->newBackgroundContext();
        // Every object is created and saved on the context's own queue, as each benchmark later
        // queries it there too.
        context->performAndWait([&] {
            preset = Preset::newInstanceInManagedObjectContext(*context);
            preset->setName("Long Tones");
            preset->setDateCreated(Date::fromTimeIntervalSince1970(1000000));
            const double spacing = kDays * kDay / kEvents;  // about every 5.8 minutes
            for (int i = 0; i < kEvents; ++i) {
                auto e = PracticeEvent::newInstanceInManagedObjectContext(*context);
                const Date start = kFirstDay.addingTimeInterval(i * spacing);
                // Durations cycle through 30 to 269 seconds.
                const int seconds = 30 + i % 240;
                e->setTimeStamp(start);
                e->setTimeStampEnd(start.addingTimeInterval(seconds));
                e->setSecondsValue(seconds);
                // Tempos cycle through 60 to 179, so the 80 to 140 range query keeps only part of
                // the events.
                e->setBpmValue(static_cast<std::int16_t>(60 + i % 120));
                e->setPresetName("Long Tones");
                e->setPreset(preset);
                // Starts are 345.6 seconds apart, so the first 91,500 events (i up to 91,499)
                // start before the 366-day bound and are counted.
                if (start < kFirstDay.addingTimeInterval(366 * kDay)) expectedYearSeconds += seconds;
            }
            // A failed save aborts, so no benchmark runs on a store that is not filled.
            if (!context->save()) std::abort();
        });
    }
};

// Built on the first call from any benchmark, before its timed loop, and shared by all of them
// afterwards, so the fill is paid once and never timed.
PracticeLog& practiceLog() {
    static PracticeLog log;
    return log;
}

void BM_SumOneDay(benchmark::State& state) {
    PracticeLog& log = practiceLog();
    int day = 0;
    for (auto _ : state) {
        // Each window opens one second after a midnight and closes one second before the next,
        // stepping through the 400 days and wrapping.
        const Date start = kFirstDay.addingTimeInterval((day++ % kDays) * kDay + 1);
        log.context->performAndWait([&] {
            benchmark::DoNotOptimize(PracticeEvent::totalLoggedPracticeTimeBetweenStartDate(
                start, start.addingTimeInterval(kDay - 2), *log.context));
        });
    }
    state.counters["events/day"] = static_cast<double>(kEvents) / kDays;
}
BENCHMARK(BM_SumOneDay)->Unit(benchmark::kMicrosecond);

void BM_SumOneYear(benchmark::State& state) {
    PracticeLog& log = practiceLog();
    std::int64_t total = 0;
    for (auto _ : state) {
        log.context->performAndWait([&] {
            // Kept past the loop so the last result can be checked once timing ends.
            total = PracticeEvent::totalLoggedPracticeTimeBetweenStartDate(
                kFirstDay, kFirstDay.addingTimeInterval(366 * kDay - 1), *log.context);
        });
    }
    if (total != log.expectedYearSeconds) state.SkipWithError("wrong total");
    // Each iteration sums 100,000 × 366 / 400 = 91,500 events; multiplied by the iteration count
    // and marked as a rate, this is reported as events per second.
    state.counters["events/s"] = benchmark::Counter(
        static_cast<double>(kEvents) * 366 / kDays * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SumOneYear)->Unit(benchmark::kMillisecond);

void BM_SumOneYearForPresetInTempoRange(benchmark::State& state) {
    PracticeLog& log = practiceLog();
    const std::vector<Preset::Ptr> presets{log.preset};
    for (auto _ : state) {
        log.context->performAndWait([&] {
            benchmark::DoNotOptimize(PracticeEvent::getTotalTimeLoggedForPresets(
                presets, kFirstDay, kFirstDay.addingTimeInterval(366 * kDay - 1), 80, 140, *log.context));
        });
    }
}
BENCHMARK(BM_SumOneYearForPresetInTempoRange)->Unit(benchmark::kMillisecond);

void BM_LogOneEvent(benchmark::State& state) {
    PracticeLog& log = practiceLog();
    int i = 0;
    for (auto _ : state) {
        log.context->performAndWait([&] {
            PracticeEvent::savePracticeEventWithPreset(
                *log.preset, std::nullopt, 100, 60, kFirstDay.addingTimeInterval(kDays * kDay + 60.0 * ++i));
        });
    }
}
BENCHMARK(BM_LogOneEvent)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tickora
