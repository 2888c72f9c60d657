// The largest playlist the generator makes: a range with poly rate 20, which
// inserts 38 items (1 up to 20 and back down to 2), each a regenerated,
// copied and saved preset, into an empty playlist of a real store file. Run
// with the store's own item copy (0) and with the library's duplicate as the
// application installs it (1). The target is under a second.
#include <benchmark/benchmark.h>

#include "library/manage/PresetHelpers.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "rhythm/tools/presets/PolyrhythmHelpers.h"
#include "rhythm/tools/presets/RhythmPresetServices.h"
#include "store/CoreDataManager.h"
#include "store/Setlist.h"

namespace tickora {
namespace {

void BM_PolyrhythmRangeOfTwenty(benchmark::State& state) {
    DevLog::setSink([](const std::string&) {});
    auto queue = ManualMainQueue::install();
    RhythmPresetServices services;
    if (state.range(0) != 0)
        services.duplicatePresetIntoPlaylist = [](const std::shared_ptr<Preset>& preset,
                                                  const std::shared_ptr<Setlist>& playlist,
                                                  const std::string& name, std::int64_t index) {
            return PresetHelpers::duplicatePreset(preset, playlist, name, index, true);
        };
    RhythmPresetServices::install(services);
    std::size_t items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TemporaryDirectory dir;
        Paths::setRootForTesting(dir.path());
        CoreDataManager::resetSharedManagerForTesting();
        auto& context = *CoreDataManager::sharedManager().viewContext();
        auto playlist = Setlist::createSetlistInManagedObjectContext(context);
        (void)PolyrhythmHelpers::polyrhythmPreset();
        (void)context.save();
        state.ResumeTiming();

        PolyrhythmHelpers::createPolyrhythmsWithCreationType(
            PolyrhythmCreationType::polyrhythmRange,
            PolyRhythmStoredSettings(false, false, 4, 20, 4, 4, false), nullptr, playlist, -1);
        queue->runPending();

        state.PauseTiming();
        items = playlist->setlistSongsCount();
        CoreDataManager::resetSharedManagerForTesting();
        Paths::setRootForTesting({});
        state.ResumeTiming();
    }
    state.counters["items"] = static_cast<double>(items);
    RhythmPresetServices::install({});
}
BENCHMARK(BM_PolyrhythmRangeOfTwenty)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("libraryDuplicate")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace
}  // namespace tickora
