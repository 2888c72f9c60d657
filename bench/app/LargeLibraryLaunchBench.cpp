// A long-time user's start-up: the program starts on a library of 10,000
// presets, 1,000 playlists of 50 items and 200,000 practice events over ten
// years. Its main screen should be on view within 1 s of the process's start,
// with a peak resident size under 400 MB, also once the library screen and the
// samples have loaded behind it (3 s later). The library is made once: a first
// start sets the program up as a new user's would, then the generator fills
// its store, and each timed start reads that store.
#include <benchmark/benchmark.h>

#include "../LargeLibrary.h"
#include "LaunchProcess.h"
#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"

namespace {

using namespace tickora;
using namespace tickora::bench;

std::filesystem::path largeLibraryHome() {
    static const std::filesystem::path home = [] {
        const auto made =
            std::filesystem::temp_directory_path() / ("tickora-large-library-" + std::to_string(getpid()));
        std::filesystem::remove_all(made);
        if (launchToMainScreen(made).seconds < 0) return std::filesystem::path();
        DevLogCapture quiet;
        auto queue = ManualMainQueue::install();
        Paths::setRootForTesting(made / "data" / "tickora");
        CoreDataManager::resetSharedManagerForTesting();
        LargeLibrary::fill(Date::now());
        CoreDataManager::resetSharedManagerForTesting();
        Paths::setRootForTesting({});
        return made;
    }();
    return home;
}

void BM_LargeLibraryStartToMainScreen(benchmark::State& state) {
    const auto home = largeLibraryHome();
    if (home.empty()) {
        state.SkipWithError("the first start never showed the main screen");
        return;
    }
    double peak = 0, settledPeak = 0;
    LaunchResult last;
    for (auto _ : state) {
        const LaunchResult run = launchToMainScreen(home, 3.0);
        last = run;
        if (run.seconds < 0) {
            state.SkipWithError("the main screen never appeared");
            break;
        }
        peak = std::max(peak, run.peakMegabytes);
        settledPeak = std::max(settledPeak, run.settledPeakMegabytes);
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak MB"] = peak;
    state.counters["peak MB 3 s later"] = settledPeak;
    reportMemory(state, last);
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_LargeLibraryStartToMainScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
