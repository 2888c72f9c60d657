// What a settings assignment costs (announce, store, post, schedule the file
// write), and how many file writes a fader moving through 1,000 assignments in
// one second causes once the user defaults coalesce them.
#include <benchmark/benchmark.h>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/data/UserDefaults.h"
#include "preferences/Preferences.h"

namespace tickora {
namespace {

// A level: stores a float and posts kNC_panChanged, the costliest common kind.
void BM_PreferencesAssignLevel(benchmark::State& state) {
    DevLogCapture quiet;
    TemporaryDirectory temp;
    UserDefaults defaults("bench", PersistentDomain::Options{temp.path() / "bench.plist", nullptr, 0.5});
    Preferences prefs(defaults, Preferences::defaultsResourcePath());
    auto subscriber = prefs.seq0Pan.sink([](const float&) {});
    float v = 0.0f;
    for (auto _ : state) {
        v = v >= 1.0f ? 0.0f : v + 0.001f;
        prefs.seq0Pan = v;
    }
}
BENCHMARK(BM_PreferencesAssignLevel)->Unit(benchmark::kMicrosecond);

// A switch: stores a boolean and posts nothing.
void BM_PreferencesAssignSwitch(benchmark::State& state) {
    DevLogCapture quiet;
    TemporaryDirectory temp;
    UserDefaults defaults("bench", PersistentDomain::Options{temp.path() / "bench.plist", nullptr, 0.5});
    Preferences prefs(defaults, Preferences::defaultsResourcePath());
    bool on = false;
    for (auto _ : state) {
        on = !on;
        prefs.isHapticOn = on;
    }
}
BENCHMARK(BM_PreferencesAssignSwitch)->Unit(benchmark::kMicrosecond);

// 1,000 assignments spread over one second of virtual time.
void BM_PreferencesThousandAssignmentsInASecond(benchmark::State& state) {
    DevLogCapture quiet;
    auto queue = ManualMainQueue::install();
    std::shared_ptr<DispatchQueue> main(&DispatchQueue::main(), [](DispatchQueue*) {});
    TemporaryDirectory temp;
    std::size_t writes = 0;
    for (auto _ : state) {
        UserDefaults defaults("burst", PersistentDomain::Options{temp.path() / "burst.plist", main, 0.5});
        Preferences prefs(defaults, Preferences::defaultsResourcePath());
        const auto before = defaults.persistentDomain().fileWriteCount();
        for (int i = 0; i < 1000; ++i) {
            prefs.volumeLimitingFactor = 0.5f + static_cast<float>(i) / 2000.0f;
            queue->advance(0.001);
        }
        queue->advance(1.0);
        writes = defaults.persistentDomain().fileWriteCount() - before;
    }
    state.counters["file_writes_per_1000_assignments"] = static_cast<double>(writes);
}
BENCHMARK(BM_PreferencesThousandAssignmentsInASecond)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tickora
