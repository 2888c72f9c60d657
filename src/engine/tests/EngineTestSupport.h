// Shared set-up of the engine tests: synthetic samples whose first frame encodes
// their index, rhythm lines in a few lines of code, and an offline output unit.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/AudioEngine.h"
#include "platform/audio/OfflineAudioOutputUnit.h"

namespace tickora::engine::testing {

// `frames` stored frames of `value`, which a 16-bit frame holds exactly.
inline std::vector<SampleFrame> level(float value, std::size_t frames) {
    return sampleFramesFromFloats(std::vector<float>(frames, value));
}

// A click: one frame of `value`, then silence, long enough to sound without a fade.
inline std::vector<SampleFrame> click(float value, std::size_t frames = 300) {
    std::vector<float> v(frames, 0.0f);
    v[0] = value;
    return sampleFramesFromFloats(v);
}

// The value a synthetic sample starts with: its bank and index, recognisable in
// the mix, in whole steps of a 16-bit frame.
inline float codeOf(int bank, std::size_t index) {
    return float(bank * 1000 + int(index) + 1) / 32768.0f;
}

inline void fillBank(SampleBank& bank, int code, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) bank.append(click(codeOf(code, i)));
}

// Fills every bank of `b` with fill(bank, code, size), each bank with its own code.
template <typename Fill>
void fillEveryBank(SampleBanks& b, Fill fill) {
    fill(b.mainSoundBank, 0, kMaxSoundIndex + 1);
    fill(b.advanceSoundBank, 1, kAdvanceBankSize);
    fill(b.keysBank, 2, kKeysBankSize);
    fill(b.bassBank, 3, kBassBankSize);
    fill(b.staticVoiceCountBank, 4, kStaticVoiceCountBankSize);
    fill(b.konnakolBank, 5, kKonnakolBankSize);
    fill(b.konnakolDrumBank1, 6, kKonnakolBankSize);
    fill(b.konnakolDrumBank2, 7, kKonnakolBankSize);
    fill(b.countNumberBank, 8, kCountNumberBankSize);
    fill(b.partialVoiceBank, 9, kPartialVoiceBankSize);
    fill(b.andAVoiceBank, 10, kAndAVoiceBankSize);
    fill(b.tripletVoiceBank, 11, kTripletVoiceBankSize);
    fill(b.cueVoiceBank, 12, kCueVoiceBankSize);
}

inline std::unique_ptr<SampleBanks> syntheticBanks() {
    auto b = std::make_unique<SampleBanks>();
    fillEveryBank(*b, fillBank);
    return b;
}

// A line of `groups` groups of `notesPerGroup` struck notes over `sixteenthsPerGroup`
// sixteenths, in top/bottom, playing catalogue sound `sound` on hand A at full volume.
inline StaticLoadedMetronome line(std::int64_t groups, std::int64_t notesPerGroup,
                                  std::int64_t sixteenthsPerGroup, std::int64_t sound = 5,
                                  std::int64_t top = 4, std::int64_t bottom = 4) {
    StaticLoadedMetronome m;
    m.numberOfNoteGroups = groups;
    for (std::int64_t g = 0; g < groups; ++g) {
        m.rateList.push_back(RateListEntry::notes(notesPerGroup));
        m.rateListNoteRates.push_back(sixteenthsPerGroup);
    }
    m.numberOf16thsInPatternValue = groups * sixteenthsPerGroup;
    m.timeSignatureTop = top;
    m.barlineBottom = bottom;
    m.sounds[3] = {sound, 100, 0};
    m.lineVolumeA = 100;
    m.lineVolumeB = 0;
    return m;
}

inline HolderSnapshot preset(StaticLoadedMetronome line0, StaticLoadedMetronome line1 = {},
                             float tempo = 120.0f) {
    HolderSnapshot h;
    h.tempo = tempo;
    h.lines = {std::move(line0), std::move(line1)};
    return h;
}

struct OnsetFrame {
    std::size_t frame;
    float value;
};

// Frames whose left sample is not silent: with click samples, one per sound.
inline std::vector<OnsetFrame> onsets(const std::vector<float>& stereo) {
    std::vector<OnsetFrame> out;
    for (std::size_t k = 0; k * 2 < stereo.size(); ++k)
        if (stereo[2 * k] != 0.0f) out.push_back({k, stereo[2 * k]});
    return out;
}

// An engine that plays into an offline unit with synthetic samples; master volume 1.
class TestEngine {
  public:
    explicit TestEngine(std::unique_ptr<SampleBanks> sampleBanks = syntheticBanks(),
                        std::uint32_t blockFrames = 512)
        : banks(std::move(sampleBanks)) {
        engine.state().channelCount = 2;
        engine.state().masterVolume = 1.0f;
        engine.setStaticSounds(*banks);
        auto offline = std::make_unique<OfflineAudioOutputUnit>(blockFrames);
        unit = offline.get();
        engine.useOutputUnit(std::move(offline));
        engine.audioUnitSystemStart();
    }
    std::vector<float> render(std::size_t frames) { return unit->pull(frames); }
    void play(const HolderSnapshot& snapshot) {
        engine.loadHolder(snapshot, false, true);
        engine.startPlayback();
    }
    EngineState& state() { return engine.state(); }

    std::unique_ptr<SampleBanks> banks;
    AudioEngine engine;
    OfflineAudioOutputUnit* unit = nullptr;
};

// The exact place, in frames, of a point `sixteenths` into a run at `tempo`.
inline double exactFrames(float tempo, double sixteenths) {
    return sixteenths * double(kFramesPerSixteenthAtOneBpm) / double(tempo);
}

// Renders `frames` a second at a time, keeping only the onsets (counted from the
// first frame rendered) and the events, for renders too long to hold.
inline std::vector<OnsetFrame> renderOnsets(TestEngine& e, std::int64_t frames,
                                            std::vector<MusicalEvent>* events = nullptr) {
    constexpr std::int64_t kChunk = 44100;
    std::vector<OnsetFrame> all;
    std::vector<float> stereo(2 * kChunk);
    for (std::int64_t done = 0; done < frames; done += kChunk) {
        const std::int64_t n = std::min(kChunk, frames - done);
        e.unit->pull(stereo.data(), std::size_t(n));
        for (std::int64_t k = 0; k < n; ++k)
            if (stereo[std::size_t(2 * k)] != 0.0f)
                all.push_back({std::size_t(done + k), stereo[std::size_t(2 * k)]});
        MusicalEvent event;
        while (e.engine.events().pop(event))
            if (events) events->push_back(event);
    }
    return all;
}

// The gain of a voice at a volume with master volume 1 and the default divisor.
inline double gainAt(std::int64_t volume) {
    const float x = 1.0f * float(volume) / 102.0f;
    return double(x) * double(x) * double(x);
}

}  // namespace tickora::engine::testing
