// The playlist transport's two deadlines. The engine's end-of-item event comes
// 20,000 frames (0.45 s) before the item ends, and the next item must be in the
// spare holder well before that: the event to the loaded holder should take
// under 20 ms in a playlist of 1,000 items. A spoken cue is made when it is due,
// so its first sample should be ready within 100 ms.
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

void BM_EndOfItemEventToNextItemInSpareHolder(benchmark::State& state) {
    DevLogCapture quiet;
    auto mainQueue = ManualMainQueue::install();
    TemporaryDirectory dir;
    Paths::setRootForTesting(dir.path());
    CoreDataManager::resetSharedManagerForTesting();
    AppData::resetForTesting();
    TKState::resetForTesting();
    LibraryScreenServices::resetForTesting();
    AppDataServices services;
    services.isPlaying = [] { return TKState::isPlaying(); };
    LibraryScreenServices::addPlaylistStateEntries(services);
    AppDataServices::install(std::move(services));
    {
        auto view = CoreDataManager::sharedManager().viewContext();
        auto playlist = Setlist::createSetlistWithName("Long", *view);
        const auto items = state.range(0);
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

        engine::AudioEngine engine;
        engine.useOutputUnit(std::make_unique<OfflineAudioOutputUnit>(512));
        auto mvc = std::make_unique<MainViewController>(engine);
        auto library = std::make_unique<LibraryViewController>(*mvc, AppData::data(), std::make_unique<SilentVoice>());
        library->viewDidLoad();
        mvc->setDelegate(library.get());
        AppData& app = AppData::data();
        app.setCurrentlyLoadedSetlist(playlist);
        library->loading().loadSetlistSong(playlist->setlistSongs().front());
        library->controls().toggleStartStop();
        mainQueue->runPending();

        for (auto _ : state) {
            app.playCalledByAutoAdvance = true;
            library->aboutToReachEndOfLastPattern();
            state.PauseTiming();
            mainQueue->runPending();
            state.ResumeTiming();
        }
        state.counters["items"] = double(items);
        mvc->transport().toggleStartStop();
        mainQueue->advance(1.0);
        library.reset();
        mvc.reset();
    }
    LibraryScreenServices::resetForTesting();
    AppDataServices::resetForTesting();
    TKState::resetForTesting();
    AppData::resetForTesting();
    CoreDataManager::resetSharedManagerForTesting();
    Paths::setRootForTesting({});
}
BENCHMARK(BM_EndOfItemEventToNextItemInSpareHolder)->Arg(1000)->Unit(benchmark::kMillisecond);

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
