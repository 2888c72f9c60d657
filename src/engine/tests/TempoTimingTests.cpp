#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/TempoTiming.h"

using namespace tickora::engine;
using namespace tickora::engine::testing;

TEST(TempoTiming, FramesPerSixteenthAndTriplet) {
    struct Case {
        float tempo;
        std::int64_t sixteenth;
        std::int64_t triplet;
    };
    for (const Case& c : {Case{120.0f, 5513, 7350}, Case{60.0f, 11026, 14701}, Case{240.0f, 2757, 3676}}) {
        TimingInputs in;
        in.tempo = c.tempo;
        const HolderTiming t = computeHolderTiming(in);
        EXPECT_EQ(t.framesPerSixteenth, c.sixteenth) << c.tempo;
        EXPECT_EQ(t.framesPerTriplet, c.triplet) << c.tempo;
        EXPECT_EQ(framesPerSixteenthForTempo(c.tempo), c.sixteenth);
    }
    TimingInputs in;
    in.tempo = 120.0f;
    EXPECT_FLOAT_EQ(computeHolderTiming(in).secondsPerSixteenth, 0.125f);
}

TEST(TempoTiming, BeatsAndPulsesFollowTheBarlineBottom) {
    struct Case {
        std::int64_t top, bottom, perBeat, perPulse;
    };
    for (const Case& c :
         {Case{4, 4, 4, 4}, Case{6, 8, 2, 2}, Case{3, 16, 1, 3}, Case{4, 0, 0, 0}, Case{4, 32, 0, 0}}) {
        TimingInputs in;
        in.tempo = 60.0f;
        in.line0TimeSignatureTop = c.top;
        in.line0BarlineBottom = c.bottom;
        const HolderTiming t = computeHolderTiming(in);
        EXPECT_EQ(t.sixteenthsPerBeat, c.perBeat) << c.top << "/" << c.bottom;
        EXPECT_EQ(t.sixteenthsPerPulse, c.perPulse) << c.top << "/" << c.bottom;
        if (c.bottom == 4) {
            EXPECT_FLOAT_EQ(t.secondsPerBeat, 1.0f);
        }
    }
}

TEST(TempoTiming, TempoOfAHolder) {
    EXPECT_FLOAT_EQ(tempoForHolder(80, 0.0f, 1.5f), 120.0f);  // a dotted quarter at 80
    EXPECT_FLOAT_EQ(tempoForHolder(100, 0.5f, 1.0f), 100.5f);
    EXPECT_FLOAT_EQ(tempoForHolder(0, 0.0f, 1.0f), 1.0f);
}

TEST(TempoTiming, PatternGridAndLongestLine) {
    auto a = line(1, 3, 2);  // three notes over two sixteenths
    auto b = line(4, 1, 4);
    TimingInputs in;
    in.tempo = 120.0f;
    in.sixteenthsPerBar = {16, 16};
    in.lines = {&a, &b};
    HolderTiming t = computeHolderTiming(in);
    EXPECT_EQ(t.lines[0].groupNoteOffsets[0], (std::vector<std::int64_t>{0, 1837, 3675}));
    EXPECT_EQ(t.lines[0].groupNoteValues[0], (std::vector<std::int64_t>{1, 1, 1}));
    EXPECT_EQ(t.lines[1].patternFrames, 16 * 5513);
    EXPECT_EQ(t.lines[1].barFrames, 16 * 5513);
    EXPECT_EQ(t.longestLine, 1);
    EXPECT_EQ(t.notifyFramesBeforeEnd, 20000);

    auto c = line(17, 1, 1);
    auto d = line(16, 1, 1);
    in.lines = {&c, &d};
    EXPECT_EQ(computeHolderTiming(in).longestLine, 0);
    in.lines = {&d, &d};
    EXPECT_EQ(computeHolderTiming(in).longestLine, 1);  // a tie goes to line 1

    auto shortLine = line(1, 1, 1);
    in.lines = {&shortLine, nullptr};
    t = computeHolderTiming(in);
    EXPECT_EQ(t.notifyFramesBeforeEnd, 5512);  // shorter patterns notify one frame before their end
    EXPECT_TRUE(t.lines[1].isEmpty);

    auto rest = line(1, 1, 1);
    rest.rateList[0] = RateListEntry::notes(-1);
    in.lines = {&rest, nullptr};
    EXPECT_TRUE(computeHolderTiming(in).lines[0].groupNoteOffsets[0].empty());
}

TEST(TempoTiming, GraceLeadAndRollSpacings) {
    EXPECT_EQ(graceDelayFramesForLatency(0), 0);
    EXPECT_EQ(graceDelayFramesForLatency(1), 1000);
    EXPECT_EQ(graceDelayFramesForLatency(3), 7500);
    EXPECT_EQ(graceDelayFramesForLatency(4), 10000);
    TimingInputs in;
    in.tempo = 120.0f;
    in.latencyLevel = 1;
    const HolderTiming t = computeHolderTiming(in);
    EXPECT_EQ(t.graceDelayFrames, 1000);
    EXPECT_EQ(t.rollSpacing1Frames, 11026);
    EXPECT_EQ(t.rollSpacing2Frames, 5513);
    EXPECT_EQ(t.rollSpacing3Frames, 2756);
    EXPECT_FLOAT_EQ(t.graceNoteVolume, 0.6f);
}

TEST(TempoTiming, PlaylistLockGivesEveryItemTheLongestLead) {
    TestEngine e;
    auto snapshot = preset(line(4, 1, 4));
    snapshot.playlistCompensationLock = 4;
    e.engine.loadHolder(snapshot, false, true);
    EXPECT_EQ(e.state().graceDelayFrames[0], 10000);
}

TEST(TempoTiming, TempoChangeKeepsTheMusicalPosition) {
    TestEngine e;
    e.play(preset(line(4, 1, 4), {}, 60.0f));
    e.render(10000);
    EXPECT_EQ(e.state().frameCounter, 10000);
    e.engine.changeTempo(120.0f, 60, 1.0, false);
    e.render(1);  // installed at the next frame, before the frame counts itself
    EXPECT_EQ(e.state().frameCounter, 5001);
    EXPECT_EQ(e.state().framesPerSixteenth[0], 5513);
}

TEST(TempoTiming, QueuedTempoLandsOnTheNextCycleStart) {
    TestEngine e;
    e.play(preset(line(4, 1, 4)));  // 120 BPM, 88,208 frames a cycle
    e.render(50000);
    e.engine.changeTempo(60.0f, 120, 1.0, true);
    e.render(88208 - 50000);  // frames 0 to 88,207: the first cycle
    EXPECT_EQ(e.state().framesPerSixteenth[0], 5513);
    e.render(1);  // the cycle's first frame: the new tempo takes over here
    EXPECT_EQ(e.state().framesPerSixteenth[0], 11026);
    // The counter was rescaled to the same musical point: the start of a cycle at 60 BPM.
    EXPECT_EQ(e.state().frameCounter, 176416 + 1);
}
