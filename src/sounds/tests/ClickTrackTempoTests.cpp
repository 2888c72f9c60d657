// A click track as long as a practice session, rendered offline by the real
// engine with the generated sample set: every click must land on the frame its
// tempo puts it on, from the first to the last. A sixteenth is a fraction of a
// frame at almost every tempo; rounding it once and adding it up made a
// 10-minute track at 120 BPM end 2,398 frames late.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/AudioEngine.h"
#include "engine/SampleBanks.h"
#include "platform/audio/OfflineAudioOutputUnit.h"
#include "sounds/EngineSampleBanksSink.h"
#include "sounds/SampleLoader.h"

using namespace tickora;
using namespace tickora::engine;
using namespace tickora::sounds;

namespace {

// "click": 676 frames, short enough to end before the next beat even at 2,000 BPM.
constexpr std::size_t kClickSound = 197;
constexpr std::int64_t kChunkFrames = 44100;

const SampleBanks& generatedBanks() {
    static const std::unique_ptr<SampleBanks> banks = [] {
        auto b = std::make_unique<SampleBanks>();
        EngineSampleBanksSink sink(*b);
        SampleLoader(sink).loadAllSamples();
        return b;
    }();
    return *banks;
}

// A click on every beat, one bar of 4/4 a cycle, repeated without end.
StaticLoadedMetronome quarterClicks() {
    StaticLoadedMetronome m;
    m.numberOfNoteGroups = 4;
    for (int g = 0; g < 4; ++g) {
        m.rateList.push_back(RateListEntry::notes(1));
        m.rateListNoteRates.push_back(4);
    }
    m.numberOf16thsInPatternValue = 16;
    m.timeSignatureTop = 4;
    m.barlineBottom = 4;
    m.sounds[3] = {std::int64_t(kClickSound), 100, 0};
    m.lineVolumeA = 100;
    return m;
}

struct ClickTrack {
    std::vector<std::int64_t> clicks;       // the frame each click starts on
    std::vector<std::int64_t> cycleStarts;  // from the engine's events
};

// Renders `frames` at `tempo`, a second at a time, and finds the clicks: the
// first sounding frame once the previous click has ended, less the silent
// frames the sample starts with.
ClickTrack renderClickTrack(float tempo, std::int64_t frames) {
    const SampleBanks& banks = generatedBanks();
    const SampleBuffer* click = banks.mainSoundBank.require(kClickSound);
    const auto clickFrames = static_cast<std::int64_t>(click->frames());
    std::int64_t lead = 0;
    while (lead < clickFrames && click->data[lead] == 0.0f) ++lead;

    AudioEngine engine;
    engine.state().channelCount = 2;
    engine.state().masterVolume = 1.0f;
    engine.setStaticSounds(banks);
    auto unit = std::make_unique<OfflineAudioOutputUnit>(512);
    auto* offline = unit.get();
    engine.useOutputUnit(std::move(unit));
    engine.audioUnitSystemStart();
    HolderSnapshot snapshot;
    snapshot.tempo = tempo;
    snapshot.lines = {quarterClicks(), {}};
    engine.loadHolder(snapshot, false, true);
    engine.startPlayback();

    ClickTrack track;
    std::vector<float> stereo(std::size_t(2 * kChunkFrames));
    std::int64_t quietFrom = 0;
    for (std::int64_t done = 0; done < frames; done += kChunkFrames) {
        const std::int64_t n = std::min(kChunkFrames, frames - done);
        offline->pull(stereo.data(), std::size_t(n));
        for (std::int64_t k = 0; k < n; ++k) {
            const std::int64_t frame = done + k;
            if (frame < quietFrom || stereo[std::size_t(2 * k)] == 0.0f) continue;
            track.clicks.push_back(frame - lead);
            quietFrom = frame - lead + clickFrames;
        }
        MusicalEvent event;
        while (engine.events().pop(event))
            if (event.type == MusicalEventType::newCycleStarted) track.cycleStarts.push_back(event.frame);
    }
    return track;
}

}  // namespace

TEST(ClickTrackTempo, EveryClickOfALongTrackIsWithinAFrameOfItsExactPlace) {
    // Ten minutes of audio at each tempo (1,000 beats at 2,000 BPM); 133.33 is a
    // decimal tempo as a holder plays it, 1 BPM the slowest a holder plays.
    struct Case {
        float tempo;
        std::int64_t beats;
    };
    for (const Case& c :
         {Case{120.0f, 1200}, Case{97.0f, 970}, Case{133.33f, 1334}, Case{1.0f, 10}, Case{2000.0f, 1000}}) {
        SCOPED_TRACE(::testing::Message() << c.tempo << " BPM");
        const double beatFrames = 4.0 * 661500.0 / double(c.tempo);
        auto exact = [&](std::int64_t beat) { return double(beat) * beatFrames; };
        // Up to the frame before the next beat after the last.
        const ClickTrack track = renderClickTrack(c.tempo, std::int64_t(std::ceil(exact(c.beats))));

        ASSERT_EQ(std::int64_t(track.clicks.size()), c.beats);
        for (std::int64_t k = 0; k < c.beats; ++k) {
            const std::int64_t frame = track.clicks[std::size_t(k)];
            ASSERT_LT(std::abs(double(frame) - exact(k)), 1.0) << "beat " << k << " at frame " << frame;
        }
        ASSERT_EQ(std::int64_t(track.cycleStarts.size()), (c.beats + 3) / 4);
        for (std::size_t bar = 0; bar < track.cycleStarts.size(); ++bar)
            ASSERT_LT(std::abs(double(track.cycleStarts[bar]) - exact(4 * std::int64_t(bar))), 1.0) << bar;
    }
    // At 120 BPM every beat is a whole number of frames: the last click of the
    // ten minutes sounds exactly 1,199 x 22,050 frames in.
    EXPECT_EQ(renderClickTrack(120.0f, 1199 * 22050 + 1000).clicks.back(), 1199 * 22050);
}
