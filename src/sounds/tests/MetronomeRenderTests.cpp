// The real sample set through the real engine: a bar of clicks at 120 bpm
// rendered by the offline output unit and written to a WAV file for listening.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/SampleBanks.h"
#include "platform/audio/AudioFile.h"
#include "platform/audio/OfflineAudioOutputUnit.h"
#include "sounds/EngineSampleBanksSink.h"
#include "sounds/SampleLoader.h"

using namespace tickora;
using namespace tickora::engine;
using namespace tickora::sounds;

namespace {

// `groups` groups of one struck note every `sixteenths` sixteenths, playing `sound` on hand A.
StaticLoadedMetronome clickLine(std::int64_t groups, std::int64_t sixteenths, std::int64_t sound) {
    StaticLoadedMetronome m;
    m.numberOfNoteGroups = groups;
    for (std::int64_t g = 0; g < groups; ++g) {
        m.rateList.push_back(RateListEntry::notes(1));
        m.rateListNoteRates.push_back(sixteenths);
    }
    m.numberOf16thsInPatternValue = groups * sixteenths;
    m.timeSignatureTop = 4;
    m.barlineBottom = 4;
    m.sounds[3] = {sound, 100, 0};
    m.lineVolumeA = 100;
    return m;
}

// The whole generated sample set, decoded once for the tests of this file.
const SampleBanks& loadedBanks() {
    static const auto banks = [] {
        auto b = std::make_unique<SampleBanks>();
        EngineSampleBanksSink sink(*b);
        SampleLoader loader(sink);
        loader.loadAllSamples();
        return b;
    }();
    return *banks;
}

// An engine over the loaded samples, pulled by the offline output unit.
struct OfflineEngine {
    AudioEngine engine;
    OfflineAudioOutputUnit* offline = nullptr;

    explicit OfflineEngine(float masterVolume) {
        engine.state().channelCount = 2;
        engine.state().masterVolume = masterVolume;
        engine.setStaticSounds(loadedBanks());
        auto unit = std::make_unique<OfflineAudioOutputUnit>(512);
        offline = unit.get();
        engine.useOutputUnit(std::move(unit));
        engine.audioUnitSystemStart();
    }
};

float peak(const std::vector<float>& samples) {
    float p = 0;
    for (float v : samples) p = std::max(p, std::fabs(v));
    return p;
}

}  // namespace

TEST(MetronomeRender, TwoBarsAt120BpmClickOnEveryBeatWithTheBarAccented) {
    ASSERT_EQ(loadedBanks().mainSoundBank.size(), 514u);
    OfflineEngine e(0.7f);  // headroom: the bar and the beat sound together
    AudioEngine& engine = e.engine;
    auto* offline = e.offline;

    HolderSnapshot snapshot;
    snapshot.tempo = 120.0f;
    // Rhythm 1 ticks every beat ("Met1"); rhythm 2 rings the bar ("Met1 Up").
    snapshot.lines = {clickLine(4, 4, 205), clickLine(1, 16, 206)};
    engine.loadHolder(snapshot, false, true);
    engine.startPlayback();
    const std::size_t frames = 4 * 44100;
    auto stereo = offline->pull(frames);

    // Onsets: the first frame above a threshold after 50 ms of quiet.
    std::vector<std::size_t> onsets;
    std::size_t quiet = 44100;
    for (std::size_t k = 0; k < frames; ++k) {
        float v = std::fabs(stereo[2 * k]);
        if (v > 0.02f && quiet > 2205) onsets.push_back(k);
        quiet = v > 0.02f ? 0 : quiet + 1;
    }
    ASSERT_EQ(onsets.size(), 8u);
    for (std::size_t i = 0; i < onsets.size(); ++i)
        EXPECT_NEAR(double(onsets[i]), double(onsets[0] + i * 22050), 64.0) << i;
    auto peakNear = [&](std::size_t at) {
        float p = 0;
        for (std::size_t k = at; k < at + 2205 && k < frames; ++k) p = std::max(p, std::fabs(stereo[2 * k]));
        return p;
    };
    EXPECT_GT(peakNear(onsets[0]), peakNear(onsets[1]));  // the bar is louder than the beat

    auto out = std::filesystem::path(TICKORA_SOUNDS_RENDER_DIR) / "metronome-120bpm.wav";
    ASSERT_TRUE(AudioFile::writeWav(out, stereo.data(), frames, 2).ok());
    std::cout << "[ listen ] " << out.string() << "\n";
}

// Spoken counting plays its numbers from the fixed voice-count bank: beats 1-12
// are 7000-7011 and beats 13-20 are 7018-7025, so the bank must reach 7025.
TEST(MetronomeRender, EverySpokenBeatNumberIsHeard) {
    struct Case {
        int beat;
        std::int64_t sound;
    } cases[] = {{1, 7000}, {12, 7011}, {13, 7018}, {19, 7024}, {20, 7025}};
    for (const auto& c : cases) {
        OfflineEngine e(1.0f);
        HolderSnapshot snapshot;
        StaticLoadedMetronome line = clickLine(1, 4, 0);
        line.rudimentA = {c.sound};  // every note speaks this counting sound
        snapshot.lines = {line, StaticLoadedMetronome{}};
        e.engine.loadHolder(snapshot, false, true);
        e.engine.startPlayback();
        EXPECT_GT(peak(e.offline->pull(22050)), 0.02f) << "beat " << c.beat << " (sound " << c.sound << ")";
    }
}
