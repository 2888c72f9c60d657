// Render cost of the engine's callback in the heaviest pattern it allows: two
// lines of 32nd notes, every note an accented roll on both hands, bass notes and
// hi-hats in the choke voices, the spoken count layer on, all 15 voices busy.
// Reports the render speed as a multiple of real time and the nanoseconds per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/AudioEngine.h"
#include "platform/audio/OfflineAudioOutputUnit.h"

using namespace tickora;
using namespace tickora::engine;

namespace {

// Long samples, so that every voice is still sounding when it is reused.
void fill(SampleBank& bank, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        std::vector<float> frames(44100);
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
    m.accents = {0x8 | 0x1, 0x8, 0x4 | 0x1, 0x8};  // rolls of type 3 and 2, accented and not
    m.rudimentA = {1, 3};                          // hi-hat (choke) and snare
    m.rudimentB = {1003, 9010};                    // bass notes and konnakol in the choke voices
    m.sounds[1] = {1, 100, 0};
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

void BM_RenderWorstPattern(benchmark::State& state) {
    auto sampleBanks = banks();
    AudioEngine engine;
    engine.state().channelCount = 2;
    engine.state().masterVolume = 1.0f;
    engine.setStaticSounds(*sampleBanks);
    auto unit = std::make_unique<OfflineAudioOutputUnit>(512);
    OfflineAudioOutputUnit* offline = unit.get();
    engine.useOutputUnit(std::move(unit));
    engine.audioUnitSystemStart();

    HolderSnapshot snapshot;
    snapshot.tempo = 200.0f;
    snapshot.lines = {thirtySeconds(4), thirtySeconds(3)};
    engine.loadHolder(snapshot, false, true);
    engine.state().flashPeriod = 4;
    engine.startPlayback();

    constexpr std::size_t kFrames = 44100;  // one second of audio per iteration
    std::vector<float> out(kFrames * 2);
    offline->pull(out.data(), kFrames);  // warm up: every voice in use
    for (auto _ : state) {
        offline->pull(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    std::int64_t busy = 0;
    for (std::size_t v = 0; v < kVoiceCount; ++v) {
        const VoiceRecord& voice = engine.state().voices[v];
        // In use: sounding, or waiting to start as the next stroke of a roll.
        busy +=
            engine.state().voiceSamples[v] && (voice.position < 0 || voice.frameCount - voice.position > 0)
                ? 1
                : 0;
    }
    const double frames = double(state.iterations()) * double(kFrames);
    // Seconds of audio rendered per second of work, and the time of one frame.
    state.counters["x_realtime"] = benchmark::Counter(frames / 44100.0, benchmark::Counter::kIsRate);
    state.counters["ns_per_frame"] =
        benchmark::Counter(frames * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["voices_in_use"] = double(busy);
}

}  // namespace

BENCHMARK(BM_RenderWorstPattern)->Unit(benchmark::kMillisecond)->UseRealTime();
