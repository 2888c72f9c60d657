// Time to decode every sample into the engine's banks, and the memory they take.
// Counters: "resident_MB" is the process's resident set after a load, with the
// banks still held; "decoded_MB" is the size of the decoded float frames.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <fstream>
#include <memory>

#include "engine/SampleBanks.h"
#include "sounds/EngineSampleBanksSink.h"
#include "sounds/SampleLoader.h"

namespace {

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_LoadAllSamples(benchmark::State& state) {
    const double before = residentMegabytes();
    double decoded = 0, after = 0;
    for (auto _ : state) {
        auto banks = std::make_unique<tickora::engine::SampleBanks>();
        tickora::sounds::EngineSampleBanksSink sink(*banks);
        tickora::sounds::SampleLoader loader(sink);
        loader.loadAllSamples();
        decoded = double(loader.bytesDecoded()) / (1024.0 * 1024.0);
        after = residentMegabytes();
        benchmark::DoNotOptimize(banks->mainSoundBank.size());
    }
    state.counters["decoded_MB"] = decoded;
    state.counters["resident_MB"] = after;
    state.counters["resident_growth_MB"] = after - before;
}
BENCHMARK(BM_LoadAllSamples)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
