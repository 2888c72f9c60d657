// Store rates: a large import, a bulk edit, an identity lookup and a per-preset
// count over a big practice log, each on a real store file in a temporary folder.
#include <benchmark/benchmark.h>

#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/objectstore/PersistentContainer.h"
#include "store/Metronome.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/TickoraModel.h"

namespace tickora {
namespace {

// Each call makes a new container whose store file sits inside `dir`, so the directory must
// outlive the returned container.
std::unique_ptr<PersistentContainer> openStore(const TemporaryDirectory& dir) {
    auto c = std::make_unique<PersistentContainer>("Tickora", TickoraModel::model());
    c->setStoreURL(dir.path() / "Tickora.sqlite");
    c->loadPersistentStores(nullptr);
    return c;
}

// Each preset gets two metronome lines, so one preset is three new objects. Dates created run 1000
// + i, unique per preset, which the lookup benchmark depends on; tempos cycle through 60 to 199.
void insertPresets(ManagedObjectContext& ctx, int count) {
    for (int i = 0; i < count; ++i) {
        auto p = Preset::newInstanceInManagedObjectContext(ctx);
        p->setName("Preset " + std::to_string(i));
        p->setDateCreated(Date(1000.0 + i));
        p->setTempoValue(static_cast<std::int16_t>(60 + i % 140));
        for (int l = 0; l < 2; ++l) {
            auto line = Metronome::newInstanceInManagedObjectContext(ctx);
            line->setTimeSignatureTopValue(4);
            line->setRateList(Value(Array{1, 1, 1, 1}));
            line->setRateListNoteRates(Value(Array{4, 4, 4, 4}));
            p->addMetronomesObject(line);
        }
    }
}

void BM_InsertPresetsWithTwoLines(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Making the folder, store and context is left out of the timing, so only the insert and
        // the save are measured, always into an empty store.
        state.PauseTiming();
        TemporaryDirectory dir;
        auto store = openStore(dir);
        auto ctx = store->newBackgroundContext();
        state.ResumeTiming();
        ctx->performAndWait([&] {
            insertPresets(*ctx, count);
            if (!ctx->save()) state.SkipWithError("save failed");
        });
        // Context and store are released untimed, and before the temporary folder is destroyed at
        // the end of the loop body.
        state.PauseTiming();
        ctx.reset();
        store.reset();
        state.ResumeTiming();
    }
    // Three objects per preset times the iterations; kIsRate divides by elapsed time, so 10,000
    // presets give 30,000 objects per iteration.
    state.counters["objects/s"] =
        benchmark::Counter(static_cast<double>(count) * 3 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    state.counters["presets/s"] = benchmark::Counter(
        static_cast<double>(count) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InsertPresetsWithTwoLines)->Arg(10000)->Unit(benchmark::kMillisecond);

// A bulk edit: every preset of a large library changed and saved at once. Each
// save compares the rows it overwrites with what the context last saw.
void BM_UpdatePresetsAndSave(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TemporaryDirectory dir;
    auto store = openStore(dir);
    auto ctx = store->newBackgroundContext();
    // The presets are fetched once here and held, so each timed iteration only edits and saves.
    std::vector<std::shared_ptr<Preset>> presets;
    ctx->performAndWait([&] {
        insertPresets(*ctx, count);
        (void)ctx->save();
        auto all = ctx->fetch<Preset>(Preset::fetchRequest());
        if (all) presets = *all;
    });
    std::int16_t tempo = 40;
    for (auto _ : state) {
        // Each iteration sets a tempo one higher than the last, so every preset gets a value
        // different from what was last saved.
        ++tempo;
        ctx->performAndWait([&] {
            for (auto& p : presets) p->setTempoValue(tempo);
            if (!ctx->save()) state.SkipWithError("save failed");
        });
    }
    state.counters["presets/s"] = benchmark::Counter(
        static_cast<double>(count) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UpdatePresetsAndSave)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FetchPresetByDateCreated(benchmark::State& state) {
    TemporaryDirectory dir;
    auto store = openStore(dir);
    auto ctx = store->newBackgroundContext();
    ctx->performAndWait([&] {
        insertPresets(*ctx, 10000);
        (void)ctx->save();
    });
    // A second context reads what the first saved, so lookups do not come from the inserting
    // context's own objects.
    auto reader = store->newBackgroundContext();
    int i = 0;
    for (auto _ : state) {
        reader->performAndWait([&] {
            FetchRequest r = Preset::fetchRequest();
            // Stepping by 7919 modulo 10000 scatters the lookups over the library: i = 0, 1, 2
            // give dates 1000, 8919 and 6838. Since 7919 and 10000 share no factor, the first
            // 10,000 lookups each hit a different date.
            r.predicate = Predicate::equals("dateCreated", Date(1000.0 + (i++ * 7919) % 10000));
            r.fetchLimit = 1;
            auto found = reader->fetch<Preset>(r);
            // Dates are unique, so anything but exactly one match is reported as an error.
            if (!found || found->size() != 1) state.SkipWithError("not found");
            benchmark::DoNotOptimize(found);
        });
    }
}
BENCHMARK(BM_FetchPresetByDateCreated)->Unit(benchmark::kMicrosecond);

void BM_CountEventsOfOnePreset(benchmark::State& state) {
    TemporaryDirectory dir;
    auto store = openStore(dir);
    auto ctx = store->newBackgroundContext();
    std::vector<ObjectID> presets;
    ctx->performAndWait([&] {
        // 100 presets with 1,000 events each, 100,000 events in all; only the presets' object IDs
        // are kept, for use from the reader context.
        for (int p = 0; p < 100; ++p) {
            auto preset = Preset::newInstanceInManagedObjectContext(*ctx);
            presets.push_back(preset->objectID());
            for (int e = 0; e < 1000; ++e) {
                auto event = PracticeEvent::newInstanceInManagedObjectContext(*ctx);
                event->setTimeStamp(Date(e * 60.0));
                event->setSecondsValue(60);
                event->setPreset(preset);
            }
        }
        (void)ctx->save();
    });
    auto reader = store->newBackgroundContext();
    std::size_t n = 0;
    int i = 0;
    for (auto _ : state) {
        reader->performAndWait([&] {
            FetchRequest r = PracticeEvent::fetchRequest();
            // The presets are taken in turn, so successive counts query different presets.
            r.predicate = Predicate::equals("preset", presets[static_cast<std::size_t>(i++ % 100)]);
            n = *reader->countForFetchRequest(r);
        });
    }
    // Only the last count is checked; each preset was given exactly 1,000 events.
    if (n != 1000) state.SkipWithError("wrong count");
}
BENCHMARK(BM_CountEventsOfOnePreset)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tickora
