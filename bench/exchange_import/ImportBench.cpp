// The library importer on a real store file: 10,000 new presets in one file,
// and a practice log of 200,000 events over 2,000 presets (200 chunk jobs).
// The main queue is driven by hand, as in the tests; store jobs run on the
// worker pool. Reports records per second and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "../ImportBenchStore.h"
#include "exchange/import/ZEFImporter.h"
#include "main/state/AppData.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"

namespace tickora {
namespace {

// Peak resident size over the process's whole life, in MB from the kilobytes ru_maxrss gives on
// Linux; since it never falls, the second benchmark's figure can hold the first benchmark's peak.
double peakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ImportTenThousandPresets(benchmark::State& state) {
    constexpr int kPresets = 10000;
    for (auto _ : state) {
        // Timing is paused while the store and the 10,000 export records are built, so only
        // store.run of the importer is measured.
        state.PauseTiming();
        Store store;
        Array records;
        for (int i = 0; i < kPresets; ++i)
            records.emplace_back(*store.preset("Preset " + std::to_string(i), 100000 + i)->getArchiveDictForExport());
        store.view().reset();
        auto importer = ZEFImporter::create();
        importer->importSource = TKDataSourceOrDestination::backup;
        importer->presetsToImport = std::move(records);
        state.ResumeTiming();
        store.run(importer);
        // Every record has its own name and number, so anything but exactly 10,000 newly imported
        // presets marks the run as failed.
        if (importer->presetImportStats()->newlyImported != kPresets) state.SkipWithError("presets missing");
    }
    // The rate is kPresets times the iterations over the elapsed time: one iteration of 4 s would
    // show 2,500 presets/s.
    state.counters["presets/s"] = benchmark::Counter(kPresets, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak RSS MB"] = peakRssMegabytes();
}
// Wall time, as the store jobs run on worker threads that the main thread's CPU time would not
// count.
BENCHMARK(BM_ImportTenThousandPresets)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_ImportTwoHundredThousandEvents(benchmark::State& state) {
    constexpr int kEvents = 200000;
    constexpr int kPresets = 2000;
    for (auto _ : state) {
        state.PauseTiming();
        Store store;
        // The presets are made and saved before the events, which refer to them; a failed save
        // stops the program.
        for (int i = 0; i < kPresets; ++i) store.preset("Log " + std::to_string(i), 200000 + i);
        if (!store.view().save()) std::abort();
        Array records;
        records.reserve(kEvents);
        // Event i names the preset date 200000 + i % 2000, the number preset i % 2000 was made
        // with, so event 2005 goes with "Log 5"; its time stamp is i minutes after 1.6e9 s, so no
        // two events share one.
        for (int i = 0; i < kEvents; ++i)
            records.emplace_back(Dictionary{
                {kArchivePracticeEventPresetDate, Value(Date::fromTimeIntervalSince1970(200000 + i % kPresets))},
                {kArchivePracticeEvent,
                 Value(Dictionary{{"timeStamp", Value(Date::fromTimeIntervalSince1970(1.6e9 + i * 60.0))},
                                  {"seconds", Value(std::int64_t{120})}})}});
        auto importer = ZEFImporter::create();
        importer->importSource = TKDataSourceOrDestination::backup;
        importer->practiceEventsToImport = std::move(records);
        state.ResumeTiming();
        store.run(importer);
        if (importer->practiceEventImportStats()->newlyImported != kEvents) state.SkipWithError("events missing");
    }
    state.counters["events/s"] = benchmark::Counter(kEvents, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak RSS MB"] = peakRssMegabytes();
}
BENCHMARK(BM_ImportTwoHundredThousandEvents)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace tickora
