// The heaviest pattern the engine allows, shared by the render benchmarks: two
// lines of 32nd notes at 200 BPM, every other note an accented roll of eight
// strokes, hi-hats on both hands and konnakol in the five choke voices, the
// spoken count layer on, over samples two seconds long so every voice stays busy.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/AudioEngine.h"
#include "platform/audio/OfflineAudioOutputUnit.h"

namespace tickora::engine::bench {

constexpr std::size_t kSampleFrames = 2 * 44100;
constexpr std::size_t kCallbackFrames = 512;  // what a device asks for at a time

inline void fill(SampleBank& bank, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        std::vector<float> frames(kSampleFrames);
        for (std::size_t k = 0; k < frames.size(); ++k) frames[k] = float((k * 7 + i) % 200) / 400.0f - 0.25f;
        bank.append(sampleFramesFromFloats(frames));
    }
}

inline std::unique_ptr<SampleBanks> banks() {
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

inline StaticLoadedMetronome thirtySeconds(std::int64_t bars) {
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

// Makes `engine` play the pattern into a new offline unit, which it returns.
inline OfflineAudioOutputUnit* playWorstPattern(AudioEngine& engine, const SampleBanks& sampleBanks) {
    engine.state().channelCount = 2;
    engine.state().masterVolume = 1.0f;
    engine.setStaticSounds(sampleBanks);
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
    return offline;
}

// Seconds of audio rendered per second of work, and the time of one frame.
inline void reportRenderSpeed(benchmark::State& state, double framesPerIteration) {
    const double frames = double(state.iterations()) * framesPerIteration;
    state.counters["x_realtime"] = benchmark::Counter(frames / 44100.0, benchmark::Counter::kIsRate);
    state.counters["ns_per_frame"] =
        benchmark::Counter(frames * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace tickora::engine::bench
