// From the start of the `tickora` process to its main screen on view, on a
// fresh library in a temporary folder each time: the time, the resident memory
// then (anonymous and file-backed apart) and 3 s later, once the samples have
// loaded behind it, and how many libraries that only the video player needs
// were mapped at the main screen (none, when the web engine and OpenGL wait
// for their first use).
#include <benchmark/benchmark.h>

#include "LaunchProcess.h"

namespace {

using namespace tickora::bench;

void BM_ProcessStartToMainScreen(benchmark::State& state) {
    const auto home =
        std::filesystem::temp_directory_path() / ("tickora-launch-bench-" + std::to_string(getpid()));
    LaunchResult last;
    for (auto _ : state) {
        std::filesystem::remove_all(home);
        last = launchToMainScreen(home, 3.0);
        if (last.seconds < 0) {
            state.SkipWithError("the main screen never appeared");
            break;
        }
        state.SetIterationTime(last.seconds);
    }
    std::filesystem::remove_all(home);
    reportMemory(state, last);
}
BENCHMARK(BM_ProcessStartToMainScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
