// From the start of the `tickora` process to its main screen on view, on a
// fresh library in a temporary folder each time.
#include <benchmark/benchmark.h>

#include "LaunchProcess.h"

namespace {

using namespace tickora::bench;

void BM_ProcessStartToMainScreen(benchmark::State& state) {
    const auto home =
        std::filesystem::temp_directory_path() / ("tickora-launch-bench-" + std::to_string(getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(home);
        const double seconds = launchToMainScreen(home).seconds;
        if (seconds < 0) {
            state.SkipWithError("the main screen never appeared");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_ProcessStartToMainScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
