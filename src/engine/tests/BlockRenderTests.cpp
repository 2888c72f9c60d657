// The callback mixes in blocks between the frames where something happens; the
// reference steps every frame. Both render the same busy session here and must
// agree sample for sample, event for event, and in the state they leave.
#include <gtest/gtest.h>

#include <cstring>

#include "EngineTestSupport.h"
#include "PerFrameReference.h"
#include "engine/VoiceBlock.h"

using namespace tickora::engine;
using namespace tickora::engine::testing;

namespace {

// Sounds of many lengths (some shorter than the fade) with busy content, so that
// voices overlap, fade, get stolen and choke each other.
std::unique_ptr<SampleBanks> ringingBanks() {
    auto b = std::make_unique<SampleBanks>();
    auto fill = [](SampleBank& bank, int code, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            std::vector<float> v(150 + (std::size_t(code) * 131 + i * 977) % 5000);
            for (std::size_t k = 0; k < v.size(); ++k)
                v[k] = float(int((k * 37 + i * 11 + std::size_t(code) * 5) % 101) - 50) / 64.0f;
            bank.append(sampleFramesFromFloats(v));
        }
    };
    fillEveryBank(*b, fill);
    b->monophonicHihatIndexes.set(1);
    b->monophonicHihatIndexes.set(2);
    b->polyphonicKonnakolIndexes.set(5);
    return b;
}

StaticLoadedMetronome groups(std::vector<std::pair<RateListEntry, std::int64_t>> entries, std::int64_t top,
                             std::int64_t bottom) {
    StaticLoadedMetronome m;
    for (auto& [entry, rate] : entries) {
        m.rateList.push_back(entry);
        m.rateListNoteRates.push_back(rate);
        m.numberOf16thsInPatternValue += rate;
    }
    m.numberOfNoteGroups = std::int64_t(m.rateList.size());
    m.timeSignatureTop = top;
    m.barlineBottom = bottom;
    m.lineVolumeA = 100;
    m.lineVolumeB = 70;
    m.containsAccents = true;
    m.accentVolumeLevel = 35;
    return m;
}

// The first item: 4/4 against 3/4, tuplets, grids with rests and ties, a rest
// group, every roll and grace figure, swing of both kinds, a delay, stickings
// into the banks, the spoken count layer with triplets and an overlay marker,
// random mute by note and by bar. Every tempo of the session leaves a fraction
// of a frame in its sixteenth, so the grid's phase moves from one to the next.
HolderSnapshot firstItem() {
    using E = RateListEntry;
    auto a = groups({{E::notes(2), 1},
                     {E::notes(1), 1},
                     {E::notes(3), 2},
                     {E::grid({1, 0, -1, 2}), 1},
                     {E::notes(-1), 2},
                     {E::notes(4), 1},
                     {E::notes(1), 4},
                     {E::notes(2), 2},
                     {E::notes(1), 2}},
                    4, 4);
    a.accents = {0x1, 0x8 | 0x1, 0x80, 0x10, 0x4, 0x800, 0x100, 0x200 | 0x1, 0x400, 0x2, 0x2000 | 0x1, 0};
    a.rudimentA = {1, 3, 2, 1003, 3, 9005, 1, 2015, 7002, 4};
    a.rudimentB = {0, 2, 9054, 1, 4};
    a.sounds[1] = {1, 100, 0};
    a.sounds[2] = {20, 90, 0};
    a.sounds[3] = {30, 100, 0};
    a.sounds[4] = {-1, 80, 20};
    a.sounds[9] = {40, 70, 0};
    a.sounds[10] = {-1, 60, 20};
    a.sounds[11] = {-2, 50, 3};
    a.sounds[12] = {-2, 50, 3};
    a.sounds[13] = {-2, 50, 3};
    a.sounds[14] = {-5, 60, 2};
    a.sounds[15] = {-5, 60, 2};
    a.sounds[16] = {45, 40, 0};
    a.overlayMarkerPeriod = 6;
    a.swingValue = 0.15f;
    a.swingType = 1;
    a.randomType = 1;
    a.muteProbability = 40;
    a.accentResetType = 1;
    a.rudimentResetType = 2;
    a.longestLatencyRequired = 4;

    auto b = groups({{E::notes(1), 1},
                     {E::notes(2), 1},
                     {E::notes(3), 1},
                     {E::notes(1), 3},
                     {E::notes(5), 4},
                     {E::notes(-1), 2}},
                    3, 4);
    b.accents = {0x1, 0x8, 0, 0x80 | 0x1, 0x10, 0x4};
    b.rudimentA = {3, 1};
    b.rudimentB = {2, 0, 1010};
    b.sounds[1] = {2, 100, 0};
    b.sounds[2] = {25, 80, 0};
    b.sounds[3] = {35, 100, 0};
    b.swingValue = 0.2f;
    b.swingType = 2;
    b.randomType = 3;
    b.muteProbability = 50;
    b.accentResetType = 3;
    b.rudimentResetType = 4;
    b.delayAmount = 40;

    HolderSnapshot h = preset(a, b, 120.0f);
    h.repeats = 2;
    h.delayUnitSixteenths = 2;
    return h;
}

// The next item, queued into the spare holder: the longer line second (its cycle
// events lead), a spoken count in eighths, linked mutes and swing.
HolderSnapshot nextItem() {
    using E = RateListEntry;
    auto a = groups(
        {{E::notes(2), 1}, {E::notes(2), 1}, {E::notes(1), 2}, {E::notes(2), 1}, {E::notes(1), 3}}, 2, 4);
    a.accents = {0x8 | 0x1, 0x4, 0x80 | 0x8};
    a.rudimentA = {3, 1};
    a.rudimentB = {9010};
    a.sounds[1] = {1, 100, 0};
    a.sounds[3] = {12, 90, 0};
    a.sounds[10] = {-1, 100, 20};
    a.sounds[12] = {-1, 100, 20};
    a.randomType = 1;
    a.muteProbability = 60;
    auto b = groups({{E::notes(1), 2}, {E::notes(3), 2}, {E::notes(2), 2}, {E::notes(1), 4}}, 5, 8);
    b.sounds[3] = {14, 100, 0};
    b.swingValue = 0.1f;
    b.swingType = 2;
    HolderSnapshot h = preset(a, b, 150.0f);
    h.metMuteLink = 1;
    h.overlayMuteLink = 1;
    h.overlaySwingLink = 1;
    h.repeats = 0;
    return h;
}

struct Session {
    explicit Session(std::uint32_t blockFrames, std::int32_t channelCount, bool reference)
        : engine(ringingBanks(), blockFrames), random(7) {
        if (reference)
            engine.unit->setRenderCallback(&perFrameReferenceCallback, &engine.engine.renderContext());
        engine.state().channelCount = channelCount;
        engine.engine.setRandomSource(&random);
        EngineState& st = engine.state();
        st.flashPeriod = 3;
        st.flashResetChoice = 2;
        st.autoAdvanceContinuePlaying = true;
        st.playSoundWhenAdvancing = true;
        st.autoVoiceCue = true;
        st.voiceCue34 = true;
        st.cueOneBar = true;
        st.nextItemWillPlayWhenReached = true;
    }

    void render(std::size_t frames) {
        const auto chunk = engine.render(frames);
        out.insert(out.end(), chunk.begin(), chunk.end());
        checkpoints.push_back(stateOf(engine.state()));
    }

    // What the session leaves after each stretch: counters, positions, voices.
    static std::vector<double> stateOf(EngineState& st) {
        std::vector<double> s = {double(st.frameCounter),    double(st.timerFramesRemaining),
                                 double(st.currentHolder()), double(st.isPlaying),
                                 double(st.voicesActive),    double(st.positionInSixteenth),
                                 double(st.sixteenthPhase),  double(st.nextVoice),
                                 double(st.flashCounter)};
        for (std::size_t t = 0; t < kSlots; ++t) {
            for (double v :
                 {double(st.positionInPattern[t]), double(st.positionInBar[t]), double(st.notesPlayed[t]),
                  double(st.sixteenthsPlayed[t]), double(st.cyclesStarted[t]), double(st.tiedFromPrevious[t]),
                  double(st.isRandomlyMuted[t]), double(st.tripletCounter[t])})
                s.push_back(v);
        }
        for (std::size_t v = 0; v < kVoiceCount; ++v) {
            const VoiceRecord& voice = st.voices[v];
            for (double x : {double(voice.position), double(voice.frameCount), double(voice.volume),
                             double(voice.repeatsLeft), st.voiceGains[v]})
                s.push_back(x);
        }
        return s;
    }

    std::vector<std::tuple<int, std::int64_t, std::int64_t>> events() {
        std::vector<std::tuple<int, std::int64_t, std::int64_t>> list;
        MusicalEvent e;
        while (engine.engine.events().pop(e)) list.emplace_back(int(e.type), e.frame, e.argument);
        return list;
    }

    TestEngine engine;
    DefaultRandomSource random;
    std::vector<float> out;
    std::vector<std::vector<double>> checkpoints;
};

// Plays both items with a tempo change now and one at the next cycle, the holder
// switch at the end of the first item, pans moved while playing, a stop with its
// ring-out, a restart and a clear of the voices.
void playSession(Session& s) {
    AudioEngine& engine = s.engine.engine;
    s.engine.play(firstItem());
    s.render(20000);
    engine.changeTempo(97.0f, 120, 1.0, false);
    s.render(30011);
    engine.loadHolder(nextItem(), true, true);
    for (std::size_t frames : {70001u, 3u, 55555u, 90000u}) s.render(frames);
    engine.changeTempo(133.33f, 150, 1.0, true);  // a decimal tempo: no sixteenth is a whole number of frames
    s.render(40000);
    EngineSettings settings;
    settings.seq0Pan = 0.2f;
    settings.seq1Pan = 0.9f;
    settings.metronomePan = 0.65f;
    engine.applySettings(settings);
    s.render(60000);
    engine.stopPlayback();
    s.render(30000);
    engine.startPlayback();
    s.render(25000);
    s.engine.state().clearVoices();
    s.render(10000);
}

}  // namespace

TEST(BlockRender, MatchesTheFrameByFrameStepSampleForSample) {
    struct Case {
        std::uint32_t blockFrames;
        std::int32_t channelCount;
        bool wideMixing;  // off: the portable mixing, as on a processor without AVX
    };
    for (const Case& c : {Case{512, 2, true}, Case{1, 2, true}, Case{61, 2, true}, Case{4096, 2, true},
                          Case{300, 1, true}, Case{512, 2, false}, Case{300, 1, false}}) {
        SCOPED_TRACE(::testing::Message() << "block " << c.blockFrames << ", channels " << c.channelCount
                                          << ", wide mixing " << c.wideMixing);
        setWideMixingEnabled(c.wideMixing);
        Session reference(512, c.channelCount, true), blocks(c.blockFrames, c.channelCount, false);
        playSession(reference);
        playSession(blocks);

        ASSERT_EQ(blocks.out.size(), reference.out.size());
        std::size_t differ = 0;
        while (differ < reference.out.size() &&
               std::memcmp(&blocks.out[differ], &reference.out[differ], sizeof(float)) == 0)
            ++differ;
        EXPECT_EQ(differ, reference.out.size()) << "first difference at frame " << differ / 2;
        EXPECT_EQ(blocks.events(), reference.events());
        ASSERT_EQ(blocks.checkpoints.size(), reference.checkpoints.size());
        for (std::size_t i = 0; i < reference.checkpoints.size(); ++i)
            EXPECT_EQ(blocks.checkpoints[i], reference.checkpoints[i]) << "after stretch " << i;
    }
    setWideMixingEnabled(true);
}

TEST(BlockRender, TheSessionExercisesWhatItMeansTo) {
    // Guards the comparison above against a session that went quiet: the holder
    // switched, the voices were busy, the ring-out ended and the cues played.
    Session s(512, 2, false);
    playSession(s);
    std::size_t loud = 0;
    for (float x : s.out) loud += x != 0.0f;
    EXPECT_GT(loud, s.out.size() / 3);
    EXPECT_EQ(s.engine.state().currentHolder(), 1);
    bool cue = false, stop = false;
    for (const auto& [type, frame, argument] : s.events()) {
        cue = cue || type == int(MusicalEventType::finalBarBeforeEndOfLastPattern);
        stop = stop || type == int(MusicalEventType::stopAtEndOfCountOff);
    }
    EXPECT_TRUE(cue);
    EXPECT_TRUE(stop);
}
