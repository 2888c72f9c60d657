// Chaining and splitting on a real store file. Chaining: 64 one-bar items
// inside a repeat section played 4 times become one item of 256 bars (target
// under 200 ms). Splitting: a preset of 256 bars of 4/4 becomes 256 bar items
// (target under 1 s). Each iteration starts from a fresh store.
#include <benchmark/benchmark.h>

#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "playlists/PlaylistItemCombiner.h"
#include "playlists/PresetSplitter.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {
namespace {

// A preset named by index with two empty metronomes, the first set to 4/4 defaults. Index -1 is
// used for the repeat markers.
std::shared_ptr<Preset> bar(ManagedObjectContext& moc, int index) {
    auto p = Preset::newInstanceInManagedObjectContext(moc);
    p->setDateCreated(Date::fromTimeIntervalSince1970(100000 + index));
    p->setName("Bar " + std::to_string(index));
    for (int i = 0; i < 2; ++i)
        p->addMetronomesObject(Metronome::createEmptyMetronomeinManagedObjectContext(moc));
    p->met0()->setDefaultValuesForMetronomeWithTimeSigTop(4, 4);
    return p;
}

// Appends an item of the given type and repeat count to the playlist and returns it, so the caller
// can collect the run in playlist order.
std::shared_ptr<SetlistSong> row(ManagedObjectContext& moc, const std::shared_ptr<Setlist>& s,
                                 std::shared_ptr<Preset> preset, std::uint16_t kind, std::uint16_t repeats) {
    auto i = SetlistSong::newInstanceInManagedObjectContext(moc);
    i->setPreset(std::move(preset));
    i->setIsSectionItemOfTypeValue(kind);
    i->setOverrideRepeatsValue(repeats);
    s->addSetlistSongsObject(i);
    return i;
}

// One fresh store per instance. dir is declared before queue and moc, so it is destroyed after the
// destructor body has reset the store.
struct FreshStore {
    FreshStore() {
        queue = ManualMainQueue::install();
        Paths::setRootForTesting(dir.path());
        CoreDataManager::resetSharedManagerForTesting();
        moc = CoreDataManager::sharedManager().viewContext();
    }
    ~FreshStore() {
        moc.reset();
        CoreDataManager::resetSharedManagerForTesting();
        Paths::setRootForTesting({});
    }
    TemporaryDirectory dir;
    std::shared_ptr<ManualMainQueue> queue;
    std::shared_ptr<ManagedObjectContext> moc;
};

void BM_Chain64ItemsRepeated4Times(benchmark::State& state) {
    for (auto _ : state) {
        // Building and saving the store is untimed; only the combine call is measured.
        state.PauseTiming();
        FreshStore store;
        auto playlist = Setlist::createSetlistInManagedObjectContext(*store.moc);
        std::vector<std::shared_ptr<SetlistSong>> run;
        auto marker = [&] { return bar(*store.moc, -1); };
        // The run is a start marker, 64 bars each repeated once and an end marker repeated 4
        // times: 66 items in playlist order.
        run.push_back(row(*store.moc, playlist, marker(), SetlistSong::kRepeatStartMarker, 0));
        for (int i = 0; i < 64; ++i) run.push_back(row(*store.moc, playlist, bar(*store.moc, i), 0, 1));
        run.push_back(row(*store.moc, playlist, marker(), SetlistSong::kRepeatEndMarker, 4));
        (void)store.moc->save();
        state.ResumeTiming();
        const auto made = PlaylistItemCombiner::combineSetlistSongs(run, playlist, "Chain");
        benchmark::DoNotOptimize(made);
        state.PauseTiming();
        // The check is paused so it costs nothing; SkipWithError marks the run as failed instead
        // of reporting a time.
        if (made.size() != 1) state.SkipWithError("expected one chained item");
        state.ResumeTiming();
    }
}
// Iterations are fixed because each one builds a whole store.
BENCHMARK(BM_Chain64ItemsRepeated4Times)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Split256Bars(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FreshStore store;
        auto playlist = Setlist::createSetlistInManagedObjectContext(*store.moc);
        auto source = bar(*store.moc, 0);
        // The rate lists of a fresh 4/4 preset describe one bar. Appending them 256 times gives
        // one metronome of 256 bars: with k groups a bar, 256k groups.
        const Value one = source->met0()->rateList();
        const Value rates = source->met0()->rateListNoteRates();
        Array manyGroups, manyRates;
        for (int b = 0; b < 256; ++b) {
            for (const auto& g : *one.asArray()) manyGroups.push_back(g);
            for (const auto& r : *rates.asArray()) manyRates.push_back(r);
        }
        source->met0()->setRateList(Value(manyGroups));
        source->met0()->setRateListNoteRates(Value(manyRates));
        (void)store.moc->save();
        state.ResumeTiming();
        PresetSplitter::splitPresetIntoSetlistSongs(*source, playlist, 0, 1);
        state.PauseTiming();
        // The split must yield one item per bar; any other count fails the run.
        if (playlist->setlistSongsCount() != 256) state.SkipWithError("expected 256 bar items");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Split256Bars)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace tickora
