// The cost of loading the next item into the engine's spare holder while the
// engine plays. It must stay well under the shortest cycle it can be asked to
// beat: one sixteenth at 2,000 BPM, 7.5 ms.
#include <benchmark/benchmark.h>

#include "engine/AudioEngine.h"
#include "main/state/AppData.h"
#include "main/state/PresetLoader.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "store/CoreDataManager.h"
#include "store/Metronome.h"

namespace tickora {
namespace {

// A line of `groups` groups that cycle through 1 to 4 notes a sixteenth, with an
// accent and a sticking for every note.
void fillLine(Metronome& line, int groups) {
    Array rates, lengths, accents, stickings;
    for (int g = 0; g < groups; ++g) {
        const int notes = 1 + g % 4;
        rates.emplace_back(notes);
        lengths.emplace_back(1);
        for (int n = 0; n < notes; ++n) {
            accents.emplace_back(n == 0 ? 1 : 0);
            stickings.emplace_back(1 + n % 2);
        }
    }
    line.setTimeSignatureTopValue(4);
    line.setTimeSignatureBottomValue(4);
    line.setRateList(Value(std::move(rates)));
    line.setRateListNoteRates(Value(std::move(lengths)));
    line.setCustomAccents(Value(std::move(accents)));
    line.setCustomRudimentA(Value(std::move(stickings)));
}

void BM_InitializePresetIntoBackupHolder(benchmark::State& state) {
    DevLogCapture quiet;
    auto mainQueue = ManualMainQueue::install();
    TemporaryDirectory dir;
    Paths::setRootForTesting(dir.path());
    CoreDataManager::resetSharedManagerForTesting();
    AppData::resetForTesting();
    {
        auto view = CoreDataManager::sharedManager().viewContext();
        auto preset = Preset::getOrCreatePresetWithPredicate(Predicate::falsePredicate(), *view);
        preset->setDateCreated(Date::fromTimeIntervalSince1970(100000));
        preset->setTempoValue(2000);
        const int groups = static_cast<int>(state.range(0));
        fillLine(*preset->met0(), groups);
        fillLine(*preset->met1(), groups);
        AppData::data().setCurrentlyLoadedPreset(preset);

        engine::AudioEngine engine;
        PresetLoader loader(engine);
        loader.initializePreset();
        engine.startPlayback();
        for (auto _ : state) {
            loader.initializePresetIntoBackupHolder();
            state.PauseTiming();
            mainQueue->runPending();
            state.ResumeTiming();
        }
        state.counters["groups per line"] = double(groups);
    }
    AppData::resetForTesting();
    CoreDataManager::resetSharedManagerForTesting();
    Paths::setRootForTesting({});
}
BENCHMARK(BM_InitializePresetIntoBackupHolder)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tickora
