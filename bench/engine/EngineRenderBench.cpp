// Render cost of the engine's callback in the heaviest pattern it allows: two
// lines of 32nd notes at 200 BPM, every other note an accented roll of eight
// strokes, hi-hats on both hands and konnakol in the five choke voices, the
// spoken count layer on. Samples last two seconds, so a voice is always still
// sounding when it is reused: all 15 voices are busy all the time (a roll keeps
// its next stroke waiting in a general voice, so one or two of those wait
// rather than sound at any moment).
//
// Run with the default, centred pans and with the lines panned apart, and
// without the processor's wide instructions.
//
// Reports the render speed as a multiple of real time, the nanoseconds per
// frame, and how many voices were in use at the end of each callback (on average and at least).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/AudioEngine.h"
#include "WorstPattern.h"
#include "engine/VoiceBlock.h"
#include "platform/audio/OfflineAudioOutputUnit.h"

using namespace tickora;
using namespace tickora::engine;

namespace {

using namespace tickora::engine::bench;

struct VoiceUse {
    int sounding = 0;
    int waiting = 0;  // the next stroke of a roll, waiting for its frame
};

VoiceUse voiceUse(const EngineState& st) {
    VoiceUse use;
    for (std::size_t v = 0; v < kVoiceCount; ++v) {
        const VoiceRecord& voice = st.voices[v];
        if (!st.voiceSamples[v]) continue;
        if (voice.position < 0 && voice.frameCount != 0)
            ++use.waiting;
        else if (voice.position >= 0 && voice.frameCount - voice.position > 0)
            ++use.sounding;
    }
    return use;
}

void BM_RenderWorstPattern(benchmark::State& state) {
    auto sampleBanks = banks();
    AudioEngine engine;
    setWideMixingEnabled(state.range(1) != 0);
    if (state.range(0) != 0) {
        // Lines panned apart: every voice pays for both of its pan gains.
        EngineSettings settings;
        settings.seq0Pan = 0.2f;
        settings.seq1Pan = 0.85f;
        settings.metronomePan = 0.4f;
        engine.applySettings(settings);
    }
    OfflineAudioOutputUnit* offline = playWorstPattern(engine, *sampleBanks);

    constexpr std::size_t kCallbacks = 86;  // about one second of audio per iteration
    constexpr std::size_t kFrames = kCallbacks * kCallbackFrames;
    std::vector<float> out(kFrames * 2);
    offline->pull(out.data(), kFrames);  // warm up: every voice in use
    double sounding = 0, busy = 0, samples = 0;
    int fewestBusy = int(kVoiceCount);
    for (auto _ : state) {
        for (std::size_t c = 0; c < kCallbacks; ++c) {
            offline->pull(out.data() + 2 * c * kCallbackFrames, kCallbackFrames);
            // Fifteen loads per callback: too cheap to need pausing the clock.
            const VoiceUse use = voiceUse(engine.state());
            sounding += use.sounding;
            busy += use.sounding + use.waiting;
            fewestBusy = std::min(fewestBusy, use.sounding + use.waiting);
            ++samples;
        }
        benchmark::DoNotOptimize(out.data());
    }
    reportRenderSpeed(state, double(kFrames));
    state.counters["voices_busy"] = busy / samples;
    state.counters["voices_busy_min"] = fewestBusy;
    state.counters["voices_sounding"] = sounding / samples;
}

}  // namespace

// panned:0 keeps every sound centred (the default pans); panned:1 pans the lines
// apart. wide:0 mixes without AVX, as on a processor that lacks it.
BENCHMARK(BM_RenderWorstPattern)
    ->ArgNames({"panned", "wide"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
