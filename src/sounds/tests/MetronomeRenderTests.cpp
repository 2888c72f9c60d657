// The real sample set through the real engine: a bar of clicks at 120 bpm
// rendered by the offline output unit and written to a WAV file for listening.
#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace

TEST(MetronomeRender, TwoBarsAt120BpmClickOnEveryBeatWithTheBarAccented) {
    auto banks = std::make_unique<SampleBanks>();
    EngineSampleBanksSink sink(*banks);
    SampleLoader loader(sink);
    loader.loadAllSamples();
    ASSERT_EQ(banks->mainSoundBank.size(), 514u);

    AudioEngine engine;
    engine.state().channelCount = 2;
    engine.state().masterVolume = 0.7f;  // headroom: the bar and the beat sound together
    engine.setStaticSounds(*banks);
    auto unit = std::make_unique<OfflineAudioOutputUnit>(512);
    auto* offline = unit.get();
    engine.useOutputUnit(std::move(unit));
    engine.audioUnitSystemStart();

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
