// Time to load the sample set into the engine's banks, and the memory it takes.
// Counters: "resident_MB" is the process's resident set after a load, with the
// banks still held; "decoded_MB" is the size of the decoded 16-bit frames.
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

std::size_t framesDecoded(const tickora::engine::SampleBanks& b) {
    std::size_t frames = 0;
    for (const auto* bank :
         {&b.mainSoundBank, &b.advanceSoundBank, &b.keysBank, &b.bassBank, &b.staticVoiceCountBank,
          &b.konnakolBank, &b.konnakolDrumBank1, &b.konnakolDrumBank2, &b.countNumberBank,
          &b.partialVoiceBank, &b.andAVoiceBank, &b.tripletVoiceBank, &b.cueVoiceBank})
        frames += bank->framesDecoded();
    return frames;
}

// What a start costs: every file found and its header read, and the sounds the
// engine picks by itself (counts, cues) decoded; the rest wait for first use.
void BM_LoadAllSamples(benchmark::State& state) {
    const double before = residentMegabytes();
    double decoded = 0, after = 0;
    for (auto _ : state) {
        auto banks = std::make_unique<tickora::engine::SampleBanks>();
        tickora::sounds::EngineSampleBanksSink sink(*banks);
        tickora::sounds::SampleLoader loader(sink);
        loader.loadAllSamples();
        banks->requireSoundsTheCallbackChooses();
        decoded = double(framesDecoded(*banks) * sizeof(tickora::engine::SampleFrame)) / (1024.0 * 1024.0);
        after = residentMegabytes();
        benchmark::DoNotOptimize(banks->mainSoundBank.size());
    }
    state.counters["decoded_MB"] = decoded;
    state.counters["resident_MB"] = after;
    state.counters["resident_growth_MB"] = after - before;
}
BENCHMARK(BM_LoadAllSamples)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every sound decoded, as a library that plays them all would have them.
void BM_DecodeEverySample(benchmark::State& state) {
    double decoded = 0;
    for (auto _ : state) {
        auto banks = std::make_unique<tickora::engine::SampleBanks>();
        tickora::sounds::EngineSampleBanksSink sink(*banks);
        tickora::sounds::SampleLoader(sink).loadAllSamples();
        for (auto* bank :
             {&banks->mainSoundBank, &banks->keysBank, &banks->bassBank, &banks->staticVoiceCountBank,
              &banks->konnakolBank, &banks->konnakolDrumBank1, &banks->konnakolDrumBank2})
            for (std::size_t i = 0; i < bank->size(); ++i) bank->require(i);
        banks->requireSoundsTheCallbackChooses();
        decoded = double(framesDecoded(*banks) * sizeof(tickora::engine::SampleFrame)) / (1024.0 * 1024.0);
    }
    state.counters["decoded_MB"] = decoded;
}
BENCHMARK(BM_DecodeEverySample)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
