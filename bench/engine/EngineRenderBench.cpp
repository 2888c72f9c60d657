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
#include "engine/VoiceBlock.h"
#include "platform/audio/OfflineAudioOutputUnit.h"

using namespace tickora;
using namespace tickora::engine;

namespace {

constexpr std::size_t kSampleFrames = 2 * 44100;
constexpr std::size_t kCallbackFrames = 512;  // what a device asks for at a time

void fill(SampleBank& bank, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        std::vector<float> frames(kSampleFrames);
        for (std::size_t k = 0; k < frames.size(); ++k) frames[k] = float((k * 7 + i) % 200) / 400.0f - 0.25f;
        bank.append(std::move(frames));
    }
}

std::unique_ptr<SampleBanks> banks() {
    auto b = std::make_unique<SampleBanks>();
    fill(b->mainSoundBank, kMaxSoundIndex + 1);
    fill(b->advanceSoundBank, kAdvanceBankSize);
    fill(b->keysBank, kKeysBankSize);
    fill(b->bassBank, kBassBankSize);
    fill(b->staticVoiceCountBank, kStaticVoiceCountBankSize);
    fill(b->konnakolBank, kKonnakolBankSize);
    fill(b->konnakolDrumBank1, kKonnakolBankSize);
    fill(b->konnakolDrumBank2, kKonnakolBankSize);
    fill(b->countNumberBank, kCountNumberBankSize);
    fill(b->partialVoiceBank, kPartialVoiceBankSize);
    fill(b->andAVoiceBank, kAndAVoiceBankSize);
    fill(b->tripletVoiceBank, kTripletVoiceBankSize);
    fill(b->cueVoiceBank, kCueVoiceBankSize);
    b->monophonicHihatIndexes.set(1);
    b->monophonicHihatIndexes.set(2);
    return b;
}

StaticLoadedMetronome thirtySeconds(std::int64_t bars) {
    StaticLoadedMetronome m;
    m.numberOfNoteGroups = 16 * bars;
    for (std::int64_t g = 0; g < m.numberOfNoteGroups; ++g) {
        m.rateList.push_back(RateListEntry::notes(2));  // two 32nds in each sixteenth
        m.rateListNoteRates.push_back(1);
    }
    m.numberOf16thsInPatternValue = 16 * bars;
    m.timeSignatureTop = 4;
    m.barlineBottom = 4;
    m.containsAccents = true;
    // Note by note, stickings and accents in step: a hi-hat on each hand (their
    // choke voices), then a rolled, accented snare on hand A (eight strokes in the
    // general voices) with a konnakol syllable on hand B (the konnakol choke voice).
    // The choke notes carry no ornament, since a delayed choke stroke would wait
    // in a general voice instead of sounding.
    m.accents = {0x1, 0x8 | 0x1};
    m.rudimentA = {1, 3};
    m.rudimentB = {2, 9010};
    m.sounds[1] = {1, 100, 0};
    m.sounds[2] = {2, 100, 0};
    m.sounds[3] = {10, 100, 0};
    m.sounds[9] = {-1, 90, 20};
    m.sounds[10] = {-1, 100, 20};
    m.sounds[11] = {-2, 80, 3};
    m.sounds[12] = {-2, 80, 3};
    m.sounds[13] = {-2, 80, 3};
    m.sounds[14] = {-5, 70, 2};
    m.sounds[15] = {-5, 70, 2};
    m.lineVolumeA = 100;
    m.lineVolumeB = 100;
    m.accentVolumeLevel = 40;
    return m;
}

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
    engine.state().channelCount = 2;
    engine.state().masterVolume = 1.0f;
    engine.setStaticSounds(*sampleBanks);
    setWideMixingEnabled(state.range(1) != 0);
    if (state.range(0) != 0) {
        // Lines panned apart: every voice pays for both of its pan gains.
        EngineSettings settings;
        settings.seq0Pan = 0.2f;
        settings.seq1Pan = 0.85f;
        settings.metronomePan = 0.4f;
        engine.applySettings(settings);
    }
    auto unit = std::make_unique<OfflineAudioOutputUnit>(kCallbackFrames);
    OfflineAudioOutputUnit* offline = unit.get();
    engine.useOutputUnit(std::move(unit));
    engine.audioUnitSystemStart();

    HolderSnapshot snapshot;
    snapshot.tempo = 200.0f;
    snapshot.lines = {thirtySeconds(4), thirtySeconds(3)};
    engine.loadHolder(snapshot, false, true);
    engine.state().flashPeriod = 4;
    engine.startPlayback();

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
    const double frames = double(state.iterations()) * double(kFrames);
    // Seconds of audio rendered per second of work, and the time of one frame.
    state.counters["x_realtime"] = benchmark::Counter(frames / 44100.0, benchmark::Counter::kIsRate);
    state.counters["ns_per_frame"] =
        benchmark::Counter(frames * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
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
