// What playing costs: the program started as a user would, told to play by the
// desktop entry's "Start" link, the default preset playing at its tempo with
// the display on (offscreen, and with no sound device the output is the silent
// one paced by the clock). The processor time it uses over ten seconds of
// playing, as a share of one core, should stay under 3 %; idle is measured the
// same way for comparison. A first start without a sound device opens the
// "Audio Error" notice over the window, which stays open here as nobody
// answers it; a later start says nothing, so the whole screen plays in sight.
#include <benchmark/benchmark.h>

#include "LaunchProcess.h"

namespace {

using namespace tickora::bench;

constexpr double kSettleSeconds = 4.0;  // the samples decode and the first paints settle
constexpr double kMeasureSeconds = 10.0;

// `startsBefore`: times the program is started and ended on the same home first.
double shareOfOneCore(const std::vector<std::string>& arguments, int startsBefore = 0) {
    const auto home =
        std::filesystem::temp_directory_path() / ("tickora-playing-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(home);
    for (int start = 0; start < startsBefore; ++start) {
        RunningProgram earlier = spawnProgram(home);
        if (earlier.ok() && waitForLine(earlier, "--> viewDidAppear")) runFor(earlier, 1.0);
        endProgram(earlier);
    }
    RunningProgram running = spawnProgram(home, arguments);
    double share = -1;
    if (running.ok() && waitForLine(running, "--> viewDidAppear")) {
        runFor(running, kSettleSeconds);
        const double before = processorSeconds(running.pid);
        runFor(running, kMeasureSeconds);
        share = (processorSeconds(running.pid) - before) / kMeasureSeconds * 100.0;
    }
    endProgram(running);
    std::filesystem::remove_all(home);
    return share;
}

void report(benchmark::State& state, const std::vector<std::string>& arguments, int startsBefore = 0) {
    for (auto _ : state) {
        const double share = shareOfOneCore(arguments, startsBefore);
        if (share < 0) {
            state.SkipWithError("the main screen never appeared");
            return;
        }
        state.counters["percent_of_one_core"] = share;
    }
}

void BM_PlayingTheDefaultPreset(benchmark::State& state) {
    report(state, {"tickora://transport/start"});
}
void BM_PlayingTheDefaultPresetOnALaterStart(benchmark::State& state) {
    report(state, {"tickora://transport/start"}, 1);
}
void BM_Idle(benchmark::State& state) {
    report(state, {});
}

BENCHMARK(BM_PlayingTheDefaultPreset)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_PlayingTheDefaultPresetOnALaterStart)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Idle)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
