// The playlist transport's two deadlines. The engine's end-of-item event comes
// 20,000 frames (0.45 s) before the item ends, and the next item must be in the
// spare holder well before that: the event to the loaded holder should take
// under 20 ms in a playlist of 1,000 items. A spoken cue is made when it is due,
// so its first sample should be ready within 100 ms. And the playlist table's
// refresh: the numbering of every item and the time row (one run, the loops and
// the stored playlist time) should take under 5 ms together in 1,000 items.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/AudioEngine.h"
#include "library/screen/LibraryScreenServices.h"
#include "library/screen/LibraryViewController.h"
#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "main/state/MainViewController.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/audio/OfflineAudioOutputUnit.h"
#include "platform/objectstore/PersistentContainer.h"
#include "platform/objectstore/SqliteStore.h"
#include "platform/speech/SpeechSynthesizer.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"

namespace tickora {
namespace {

struct SilentVoice : SpeechSynthesizer {
    SilentVoice() : SpeechSynthesizer({}) {}
    void speakUtterance(SpeechUtterance) override {}
};

// A fresh store and state for one benchmark, with a playlist of one-bar items.
struct LibraryBenchWorld {
    explicit LibraryBenchWorld(std::int64_t items) {
        Paths::setRootForTesting(dir.path());
        CoreDataManager::resetSharedManagerForTesting();
        AppData::resetForTesting();
        TKState::resetForTesting();
        LibraryScreenServices::resetForTesting();
        AppDataServices services;
        services.isPlaying = [] { return TKState::isPlaying(); };
        LibraryScreenServices::addPlaylistStateEntries(services);
        AppDataServices::install(std::move(services));
        auto view = CoreDataManager::sharedManager().viewContext();
        playlist = Setlist::createSetlistWithName("Long", *view);
        for (std::int64_t i = 0; i < items; ++i) {
            auto p = Preset::getOrCreatePresetWithPredicate(Predicate::falsePredicate(), *view);
            p->setDateCreated(Date::fromTimeIntervalSince1970(100000 + double(i)));
            p->setName("Item " + std::to_string(i));
            p->setTempoValue(std::int16_t(80 + i % 100));
            p->setRepeatsValue(1);
            p->met0()->setDefaultValuesForMetronomeWithTimeSigTop(4, 4);
            SetlistSong::createNewSetlistSongFor(playlist, p, -1);
        }
        playlist->setAutoAdvanceValue(true);
        playlist->setAutoAdvanceContinuePlayingValue(true);
        playlist->setAutoAdvanceLoopingEnabledValue(true);
        playlist->setBpmChangeEnabledValue(true);
        playlist->setBpmChangeValue(5);
        engine.useOutputUnit(std::make_unique<OfflineAudioOutputUnit>(512));
        mvc = std::make_unique<MainViewController>(engine);
        library = std::make_unique<LibraryViewController>(*mvc, AppData::data(), std::make_unique<SilentVoice>());
        AppData::data().setCurrentlyLoadedSetlist(playlist);
    }
    ~LibraryBenchWorld() {
        library.reset();
        mvc.reset();
        playlist.reset();
        LibraryScreenServices::resetForTesting();
        AppDataServices::resetForTesting();
        TKState::resetForTesting();
        AppData::resetForTesting();
        CoreDataManager::resetSharedManagerForTesting();
        Paths::setRootForTesting({});
    }

    DevLogCapture quiet;
    std::shared_ptr<ManualMainQueue> mainQueue = ManualMainQueue::install();
    TemporaryDirectory dir;
    Setlist::Ptr playlist;
    engine::AudioEngine engine;
    std::unique_ptr<MainViewController> mvc;
    std::unique_ptr<LibraryViewController> library;
};

void BM_EndOfItemEventToNextItemInSpareHolder(benchmark::State& state) {
    LibraryBenchWorld world(state.range(0));
    auto& library = world.library;
    library->viewDidLoad();
    world.mvc->setDelegate(library.get());
    AppData& app = AppData::data();
    library->loading().loadSetlistSong(world.playlist->setlistSongs().front());
    library->controls().toggleStartStop();
    world.mainQueue->runPending();
    for (auto _ : state) {
        app.playCalledByAutoAdvance = true;
        library->aboutToReachEndOfLastPattern();
        state.PauseTiming();
        world.mainQueue->runPending();
        state.ResumeTiming();
    }
    state.counters["items"] = double(state.range(0));
    world.mvc->transport().toggleStartStop();
    world.mainQueue->advance(1.0);
}
BENCHMARK(BM_EndOfItemEventToNextItemInSpareHolder)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_NumberingAndTimeRowPerRefresh(benchmark::State& state) {
    LibraryBenchWorld world(state.range(0));
    world.playlist->setAutoAdvanceLoopNumberValue(3);
    const SqliteStore& store = CoreDataManager::sharedManager().persistentContainer()->store();
    std::uint64_t numberingStatements = 0, timeRowStatements = 0;
    for (auto _ : state) {
        const std::uint64_t before = store.statementCount();
        world.library->state().mSetlistNumberingNeedsUpdate = true;
        benchmark::DoNotOptimize(world.library->tables().setlistTableCellNumbering());
        const std::uint64_t between = store.statementCount();
        benchmark::DoNotOptimize(world.library->tables().calcSetlistTimeRowDetailsString());
        numberingStatements = between - before;
        timeRowStatements = store.statementCount() - between;
    }
    // Statements of the last refresh: what the table reads from the file each time.
    state.counters["items"] = double(state.range(0));
    state.counters["numberingStatements"] = double(numberingStatements);
    state.counters["timeRowStatements"] = double(timeRowStatements);
}
BENCHMARK(BM_NumberingAndTimeRowPerRefresh)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_FirstSpeechSample(benchmark::State& state) {
    const std::string cues[] = {"Chorus", "Verse two, bars one to eight"};
    const std::string& text = cues[std::size_t(state.range(0))];
    (void)SpeechSynthesizer::synthesize("warm up");
    for (auto _ : state) {
        auto sound = SpeechSynthesizer::synthesize(text);
        benchmark::DoNotOptimize(sound);
    }
    state.SetLabel(text);
}
BENCHMARK(BM_FirstSpeechSample)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tickora
