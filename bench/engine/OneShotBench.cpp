// Single sounds on the one-shot lane, in an offline render:
//
// - request to first sample: a sound asked for by name through the sample
//   player (name to file, the path checks, the decoded record from the cache and
//   the request on the ring), then the next callback. Reports the main thread's
//   cost of the request, and where in that callback the sound's first sample
//   lands. A device adds the wait for its next callback: at most one block.
// - the render cost of eight one-shots overlapping at all times over the
//   heaviest pattern, against the same pattern alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "WorstPattern.h"
#include "engine/SamplePlayer.h"
#include "engine/SamplerEngine.h"
#include "platform/Paths.h"
#include "platform/audio/AudioFile.h"

using namespace tickora;
using namespace tickora::engine;
using namespace tickora::engine::bench;

namespace {

constexpr float kMarker = 0.5f;

void writeSound(const std::filesystem::path& path, std::size_t frames) {
    std::vector<float> samples(frames);
    for (std::size_t k = 0; k < frames; ++k) samples[k] = float((k * 13) % 100) / 400.0f + 0.1f;
    samples[0] = kMarker;
    AudioFile::writeWav(path, samples.data(), samples.size(), 1);
}

void BM_OneShotRequestToFirstSample(benchmark::State& state) {
    TemporaryDirectory folder;
    writeSound(folder.path() / "voice_1.wav", 4410);
    writeSound(folder.path() / kTapTempoSoundFile, 4410);
    AudioEngine engine;
    engine.state().channelCount = 2;
    auto unit = std::make_unique<OfflineAudioOutputUnit>(kCallbackFrames);
    OfflineAudioOutputUnit* offline = unit.get();
    engine.useOutputUnit(std::move(unit));
    engine.audioUnitSystemStart();
    SamplerEngine sampler(engine.oneShots(), folder.path());
    SamplePlayer player(sampler);
    player.playSoundWithName("voice_1");  // decoded once, before timing
    std::vector<float> out(kCallbackFrames * 2);
    offline->pull(out.data(), kCallbackFrames);

    double requestSeconds = 0.0, firstFrames = 0.0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        player.playSoundWithName("voice_1");
        requestSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        offline->pull(out.data(), kCallbackFrames);
        std::size_t k = 0;
        while (k < kCallbackFrames && out[2 * k] < kMarker) ++k;
        firstFrames += double(k);
    }
    const double n = double(state.iterations());
    state.counters["request_us"] = requestSeconds / n * 1e6;
    state.counters["first_sample_frame_in_next_callback"] = firstFrames / n;
    state.counters["device_wait_ms_at_most"] = double(kCallbackFrames) / 44.1;
}

void BM_RenderWorstPatternWithOneShots(benchmark::State& state) {
    const int overlapping = int(state.range(0));
    auto sampleBanks = banks();
    AudioEngine engine;
    OfflineAudioOutputUnit* offline = playWorstPattern(engine, *sampleBanks);
    OwnedSample oneShot(sampleFramesFromFloats(std::vector<float>(3 * 44100, 0.05f)));
    OneShotLane& lane = engine.oneShots();
    // Sounds of three seconds, each started again as soon as it ends.
    auto keepSounding = [&] {
        for (int i = int(lane.voicesSounding()); i < overlapping; ++i)
            lane.post({OneShotRequest::Kind::play, std::uint32_t(100 + i), 1, &oneShot.buffer(), 0.5f});
    };

    constexpr std::size_t kCallbacks = 86;  // about one second of audio per iteration
    constexpr std::size_t kFrames = kCallbacks * kCallbackFrames;
    std::vector<float> out(kFrames * 2);
    offline->pull(out.data(), kFrames);
    double sounding = 0.0, samples = 0.0;
    for (auto _ : state) {
        for (std::size_t c = 0; c < kCallbacks; ++c) {
            keepSounding();
            offline->pull(out.data() + 2 * c * kCallbackFrames, kCallbackFrames);
            sounding += double(lane.voicesSounding());
            ++samples;
        }
        benchmark::DoNotOptimize(out.data());
    }
    reportRenderSpeed(state, double(kFrames));
    state.counters["one_shots_sounding"] = sounding / samples;
}

}  // namespace

BENCHMARK(BM_OneShotRequestToFirstSample)->Unit(benchmark::kMicrosecond);
// oneshots:0 is the pattern alone, for comparison.
BENCHMARK(BM_RenderWorstPatternWithOneShots)
    ->ArgName("oneshots")
    ->Arg(0)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
