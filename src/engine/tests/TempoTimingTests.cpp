#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EngineTestSupport.h"
#include "engine/TempoTiming.h"

using namespace tickora::engine;
using namespace tickora::engine::testing;

TEST(TempoTiming, SixteenthsStartOnTheFloorOfTheirExactFrame) {
    // Sixteenth k of a run at tempo T starts on frame floor(k x 661,500 / T): no
    // drift over hours, and lengths alternating between the two whole numbers
    // around the exact one. 133.33 is a decimal tempo, as the holder plays it.
    struct Case {
        float tempo;
        std::int64_t shorter;  // the shorter of the two lengths
    };
    for (const Case& c : {Case{120.0f, 5512}, Case{97.0f, 6819}, Case{133.33f, 4961}, Case{1.0f, 661500},
                          Case{2000.0f, 330}, Case{63.0f, 10500}, Case{240.0f, 2756}}) {
        SCOPED_TRACE(::testing::Message() << c.tempo << " BPM");
        const SixteenthGrid grid = sixteenthGridForTempo(c.tempo);
        // k x 661,500 is exact in a double, and the quotient is rounded once.
        auto exactStart = [&](std::int64_t k) {
            return std::int64_t(std::floor(double(k * kFramesPerSixteenthAtOneBpm) / double(c.tempo)));
        };
        std::int64_t previous = 0;
        for (std::int64_t k = 0; k < 50000; ++k) {
            const std::int64_t start = grid.startOf(k);
            ASSERT_EQ(start, exactStart(k)) << k;
            if (k > 0) {
                ASSERT_TRUE(start - previous == c.shorter || start - previous == c.shorter + 1) << k;
            }
            previous = start;
        }
        // Ten hours of sixteenths at the slowest and fastest tempos alike.
        const auto late = std::int64_t(10.0 * 3600 * 44100 * double(c.tempo) / 661500.0);
        EXPECT_EQ(grid.startOf(late), exactStart(late));
        EXPECT_EQ(framesPerSixteenthForTempo(c.tempo), c.shorter);
    }
}

TEST(TempoTiming, AFrameFindsItsSixteenthAndTheFractionOfItsStart) {
    const SixteenthGrid grid = sixteenthGridForTempo(120.0f);  // 5,512.5 frames a sixteenth
    struct Case {
        std::int64_t frame, sixteenth, start;
        double phase;  // of a frame
    };
    for (const Case& c : {Case{0, 0, 0, 0.0}, Case{5511, 0, 0, 0.0}, Case{5512, 1, 5512, 0.5},
                          Case{11024, 1, 5512, 0.5}, Case{11025, 2, 11025, 0.0}, Case{-1, -1, -5513, 0.5},
                          Case{-5513, -1, -5513, 0.5}, Case{-5514, -2, -11025, 0.0}}) {
        const GridPosition p = grid.at(c.frame);
        EXPECT_EQ(p.sixteenth, c.sixteenth) << c.frame;
        EXPECT_EQ(p.start, c.start) << c.frame;
        EXPECT_EQ(fractionOfFrame(p.phase), c.phase) << c.frame;
    }
    // A point a third of the way into sixteenth 1 (exactly 7,350 frames into
    // the run) lies 1,837.5 frames after that sixteenth's first frame.
    EXPECT_EQ(framesInto(grid.phaseOf(1), grid.share(1, 3)), 1838);
    EXPECT_EQ(grid.startOf(1) + 1838, 7350);

    // A run that goes on from another keeps the fraction its exact time had
    // reached: here 0.75 of a frame, so sixteenth 1 starts on 5,513.25.
    const SixteenthGrid carried = grid.withPhaseAt(0, 3 * kGridUnitsPerFrame / 4);
    EXPECT_EQ(carried.startOf(0), 0);
    EXPECT_EQ(carried.startOf(1), 5513);
    EXPECT_EQ(carried.at(5512).sixteenth, 0);
    EXPECT_EQ(carried.at(5513).sixteenth, 1);
    for (std::int64_t j : {0, 1, 7, 1000003}) EXPECT_EQ(grid.withPhaseAt(j, 12345).phaseOf(j), 12345) << j;

    // Beyond the tempos a holder plays: at least one frame a sixteenth, and no overflow.
    EXPECT_EQ(SixteenthGrid::forTempo(1e9).length(), kGridUnitsPerFrame);
    EXPECT_EQ(SixteenthGrid::forTempo(std::nan("")).length(), SixteenthGrid::forTempo(0.0).length());
    EXPECT_GT(SixteenthGrid::forTempo(-5.0).startOf(1), 0);
}

TEST(TempoTiming, FramesPerSixteenthAndTripletAreTheWholeFramesOfTheGrid) {
    struct Case {
        float tempo;
        std::int64_t sixteenth;
        std::int64_t triplet;
    };
    for (const Case& c : {Case{120.0f, 5512, 7350}, Case{60.0f, 11025, 14700}, Case{240.0f, 2756, 3675}}) {
        TimingInputs in;
        in.tempo = c.tempo;
        const HolderTiming t = computeHolderTiming(in);
        EXPECT_EQ(t.framesPerSixteenth, c.sixteenth) << c.tempo;
        EXPECT_EQ(t.framesPerTriplet, c.triplet) << c.tempo;
        EXPECT_EQ(t.sixteenthLength, sixteenthGridForTempo(c.tempo).length());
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
    // Thirds of a sixteenth, kept below the frame: 1,837.5 and 3,675 frames in.
    const auto& grid = t.lines[0].groupNoteOffsets[0];
    ASSERT_EQ(grid.size(), 3u);
    EXPECT_EQ(grid[0], 0);
    EXPECT_EQ(fractionOfFrame(grid[1]), 1837.5);
    EXPECT_EQ(fractionOfFrame(grid[2]), 3675.0);
    EXPECT_EQ(t.lines[0].groupNoteValues[0], (std::vector<std::int64_t>{1, 1, 1}));
    EXPECT_EQ(t.lines[1].patternFrames, 88200);
    EXPECT_EQ(t.lines[1].barFrames, 88200);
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
    EXPECT_EQ(t.notifyFramesBeforeEnd, 5511);  // shorter patterns notify one frame before their end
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
    EXPECT_EQ(t.rollSpacing1Frames, 11025);
    EXPECT_EQ(t.rollSpacing2Frames, 5512);
    EXPECT_EQ(t.rollSpacing3Frames, 2756);
    EXPECT_EQ(fractionOfFrame(t.rollSpacingUnit), 5512.5);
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
    EXPECT_EQ(e.state().framesPerSixteenth[0], 5512);
}

TEST(TempoTiming, QueuedTempoLandsOnTheNextCycleStart) {
    TestEngine e;
    e.play(preset(line(4, 1, 4)));  // 120 BPM, 88,200 frames a cycle
    e.render(50000);
    e.engine.changeTempo(60.0f, 120, 1.0, true);
    e.render(88200 - 50000);  // frames 0 to 88,199: the first cycle
    EXPECT_EQ(e.state().framesPerSixteenth[0], 5512);
    e.render(1);  // the cycle's first frame: the new tempo takes over here
    EXPECT_EQ(e.state().framesPerSixteenth[0], 11025);
    // The counter was moved to the same musical point: the start of a cycle at 60 BPM.
    EXPECT_EQ(e.state().frameCounter, 176400 + 1);
}

namespace {

struct Heard {
    std::vector<std::int64_t> cycleStarts, lineCycleStarts, endNotices, stops;
};

Heard drain(MusicalEventQueue& q) {
    Heard h;
    MusicalEvent e;
    while (q.pop(e)) {
        if (e.type == MusicalEventType::newCycleStarted) h.cycleStarts.push_back(e.frame);
        if (e.type == MusicalEventType::newMetCycleStarted) h.lineCycleStarts.push_back(e.frame);
        if (e.type == MusicalEventType::aboutToReachEndOfRatesList) h.endNotices.push_back(e.frame);
        if (e.type == MusicalEventType::stopAtEndOfCountOff) h.stops.push_back(e.frame);
    }
    return h;
}

std::vector<std::int64_t> onsetFrames(const std::vector<float>& out) {
    std::vector<std::int64_t> f;
    for (const auto& o : onsets(out)) f.push_back(std::int64_t(o.frame));
    return f;
}

// floor(num / den sixteenths at `tempo`): the frame of that exact place. The
// products are whole numbers held exactly and divided once, so the floor is exact.
std::int64_t exactFloor(float tempo, std::int64_t num, std::int64_t den) {
    return std::int64_t(
        std::floor(double(num * kFramesPerSixteenthAtOneBpm) / (double(den) * double(tempo))));
}

// The first frame of sixteenth j of a run at `tempo`.
std::int64_t sixteenthStart(float tempo, std::int64_t j) {
    return sixteenthGridForTempo(tempo).startOf(j);
}

}  // namespace

TEST(TempoTiming, QueuedTempoStartsTheNewGridOnTheBoundary) {
    // Four bars, then four at the new tempo queued for the boundary of bar 5: the
    // change lands on the frame where the old grid reaches bar 5 (its exact frame,
    // whole at 120 BPM), each cycle starts once, and every quarter after it sits
    // within a frame of the new tempo's exact time counted from that boundary, the
    // fraction of a frame the old grid had reached included. Mostly pairs whose
    // sixteenths are not whole frames; 150 to 133 is the block-render session's change.
    struct Case {
        float from, to;
    };
    constexpr std::int64_t kBars = 4;
    for (const Case& c : {Case{120, 97}, Case{60, 63}, Case{120, 60}, Case{120, 100}, Case{100, 120},
                          Case{150, 133}, Case{97, 240}}) {
        SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to << " BPM");
        const std::int64_t b = 16 * kBars;
        auto exact = [&](std::int64_t j) {
            return j <= b ? exactFrames(c.from, double(j))
                          : exactFrames(c.from, double(b)) + exactFrames(c.to, double(j - b));
        };

        TestEngine e;
        auto snapshot = preset(line(4, 1, 4), {}, c.from);  // quarter notes, one bar a cycle
        snapshot.repeats = 2 * kBars;
        e.play(snapshot);
        auto out = e.render(std::size_t(sixteenthStart(c.from, b - 16) + 1000));
        e.engine.changeTempo(c.to, std::int64_t(c.from), 1.0, true);
        const auto rest = e.render(std::size_t(std::ceil(exact(2 * b))) + 1 - out.size() / 2);
        out.insert(out.end(), rest.begin(), rest.end());

        // Four cycles at the old tempo, four at the new one, each starting once, then the end.
        const Heard heard = drain(e.engine.events());
        ASSERT_EQ(heard.cycleStarts.size(), std::size_t(2 * kBars + 1));
        for (std::int64_t bar = 0; bar <= 2 * kBars; ++bar)
            EXPECT_LT(std::abs(double(heard.cycleStarts[std::size_t(bar)]) - exact(16 * bar)), 1.0) << bar;
        EXPECT_EQ(heard.lineCycleStarts, heard.cycleStarts);
        EXPECT_EQ(heard.stops, (std::vector<std::int64_t>{heard.cycleStarts.back()}));
        EXPECT_EQ(heard.endNotices, (std::vector<std::int64_t>{heard.cycleStarts.back() - 20000}));
        EXPECT_FALSE(e.state().isPlaying);

        // Every quarter within a frame of its exact place.
        const std::vector<std::int64_t> quarters = onsetFrames(out);
        ASSERT_EQ(quarters.size(), std::size_t(8 * kBars));
        for (std::int64_t q = 0; q < 8 * kBars; ++q)
            EXPECT_LT(std::abs(double(quarters[std::size_t(q)]) - exact(4 * q)), 1.0) << q;
    }
}

TEST(TempoTiming, QueuedTempoKeepsTheShorterLineInPlace) {
    // A line of 12 sixteenths (sound 7) against one of 16 (sound 5), one stroke a
    // cycle each. At the longer line's cycle start the shorter one is 4 sixteenths
    // into its cycle; it stays there, so its next stroke comes 8 new sixteenths on.
    auto exact = [](std::int64_t j) {
        return j <= 16 ? exactFrames(100.0f, double(j))
                       : exactFrames(100.0f, 16.0) + exactFrames(120.0f, double(j - 16));
    };
    TestEngine e;
    e.play(preset(line(1, 1, 12, 7, 3, 4), line(1, 1, 16, 5), 100.0f));
    auto out = e.render(1000);
    e.engine.changeTempo(120.0f, 100, 1.0, true);
    const auto rest = e.render(std::size_t(exact(40)) - 1000);
    out.insert(out.end(), rest.begin(), rest.end());

    const float shorter = float(gainAt(100) * codeOf(0, 7)), longer = float(gainAt(100) * codeOf(0, 5));
    const std::vector<std::pair<std::int64_t, float>> expected{
        {0, shorter + longer}, {12, shorter}, {16, longer}, {24, shorter}, {32, longer}, {36, shorter}};
    std::vector<std::pair<std::int64_t, float>> heard;
    for (const auto& o : onsets(out)) heard.emplace_back(std::int64_t(o.frame), o.value);
    ASSERT_EQ(heard.size(), expected.size());
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_LT(std::abs(double(heard[i].first) - exact(expected[i].first)), 1.0) << i;
        EXPECT_FLOAT_EQ(heard[i].second, expected[i].second) << i;
    }
    const auto starts = drain(e.engine.events()).cycleStarts;
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[1], heard[2].first);
    EXPECT_EQ(starts[2], heard[4].first);
}

TEST(TempoTiming, ImmediateTempoChangeNeitherRepeatsNorSkipsANote) {
    // A change installed on a frame inside a sixteenth, in a line of sixteenths
    // (one note each) or of sixteenth triplets (three). Scaling the whole counter
    // by the tempo ratio put 60 to 63 one frame after a tick back on that tick:
    // the sixteenth sounded twice and the item ended early.
    struct Case {
        float from, to;
        std::int64_t notes;  // per sixteenth
        const char* where;
        std::int64_t num, den;  // the point num / den of the way into the sixteenth
        std::int64_t frames;    // added to the point's frame
    };
    const Case cases[] = {
        {60, 63, 1, "just after a tick", 0, 1, 1},
        {63, 60, 1, "just after a tick", 0, 1, 1},
        {120, 97, 1, "just after a tick", 0, 1, 1},
        {97, 240, 1, "mid-sixteenth", 1, 2, 0},
        {150, 133, 1, "mid-sixteenth", 1, 2, 0},
        {60, 63, 1, "just before a tick", 1, 1, -1},
        {100, 120, 1, "just before a tick", 1, 1, -1},
        {120, 61, 1, "just before a tick", 1, 1, -1},
        {60, 63, 3, "just after a triplet note", 1, 3, 1},
        {63, 60, 3, "on a triplet note", 1, 3, 0},
        {120, 97, 3, "just before a triplet note", 2, 3, -1},
        {97, 120, 3, "on a triplet note", 2, 3, 0},
        {150, 133, 3, "just after a tick", 0, 1, 1},
    };
    constexpr std::int64_t kRepeats = 3, kSixteenthsBefore = 5;
    for (const Case& c : cases) {
        const std::int64_t change = exactFloor(c.from, kSixteenthsBefore * c.den + c.num, c.den) + c.frames;
        SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to << " BPM, " << c.notes
                                          << " a sixteenth, " << c.where << " (frame " << change << ")");

        TestEngine e;
        auto snapshot = preset(line(16, c.notes, 1), {}, c.from);
        snapshot.repeats = kRepeats;
        e.play(snapshot);
        auto out = e.render(std::size_t(change));
        e.engine.changeTempo(c.to, std::int64_t(c.from), 1.0, false);
        const std::int64_t longest =
            std::max(framesPerSixteenthForTempo(c.from), framesPerSixteenthForTempo(c.to));
        const auto rest = e.render(std::size_t(16 * kRepeats * (longest + 1)));
        out.insert(out.end(), rest.begin(), rest.end());
        const std::vector<std::int64_t> heard = onsetFrames(out);

        // Every note of every cycle once: none doubled, none lost.
        ASSERT_EQ(std::int64_t(heard.size()), 16 * kRepeats * c.notes);
        // The notes before the change on the floor of their exact places; the one
        // struck on the change's own frame, if any, belongs to the new tempo.
        const auto firstAfter = std::lower_bound(heard.begin(), heard.end(), change);
        const std::int64_t before = firstAfter - heard.begin();
        for (std::int64_t i = 0; i < before; ++i)
            EXPECT_EQ(heard[std::size_t(i)], exactFloor(c.from, i, c.notes));
        // The rest of the sixteenth is scaled: the next note lands where the new
        // tempo puts it, to a frame, and every later one at the new spacing.
        const double played = double(change) / exactFrames(c.from, 1.0);  // sixteenths
        const double next = double(before) / double(c.notes);
        EXPECT_NEAR(double(*firstAfter), double(change) + exactFrames(c.to, next - played), 1.5);
        for (auto it = firstAfter + 1; it != heard.end(); ++it)
            EXPECT_NEAR(double(*it - *(it - 1)), exactFrames(c.to, 1.0 / double(c.notes)), 1.0)
                << "note " << it - heard.begin();

        // The item ends once, after exactly kRepeats cycles, and each cycle starts once.
        const Heard events = drain(e.engine.events());
        ASSERT_EQ(events.cycleStarts.size(), std::size_t(kRepeats + 1));
        EXPECT_EQ(events.cycleStarts[0], 0);
        for (std::size_t i = 2; i < events.cycleStarts.size(); ++i)
            EXPECT_NEAR(double(events.cycleStarts[i] - events.cycleStarts[i - 1]), exactFrames(c.to, 16.0),
                        1.0);
        EXPECT_EQ(events.stops, (std::vector<std::int64_t>{events.cycleStarts.back()}));
        EXPECT_FALSE(e.state().isPlaying);
    }
}

TEST(TempoTiming, ImmediateTempoChangeKeepsTheSpokenTripletsInTurn) {
    // Quarter notes with the count layer's triplet voices ("trip", "let"): a change
    // between, on or just after a triplet point keeps them alternating, none twice.
    struct Case {
        float from, to;
        std::int64_t tripletPoint;  // the change lands this many frames after the k-th point
        std::int64_t k;
    };
    constexpr std::int64_t kRepeats = 2;
    for (const Case& c : {Case{60, 63, 1, 1}, Case{63, 60, 1, 1}, Case{120, 97, -1, 2}, Case{100, 120, 0, 2},
                          Case{150, 133, 1, 2}, Case{97, 240, -1, 4}}) {
        const std::int64_t longest =
            std::max(framesPerSixteenthForTempo(c.from), framesPerSixteenthForTempo(c.to)) + 1;
        const std::int64_t change = exactFloor(c.from, 4 * c.k, 3) + c.tripletPoint;  // 4/3 sixteenths apart
        SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to << " BPM at frame " << change);

        TestEngine e;
        auto snapshot = preset(line(4, 1, 4), {}, c.from);
        snapshot.repeats = kRepeats;
        snapshot.lines[0].sounds[kRoleTrip] = {7, 100, 0};
        snapshot.lines[0].sounds[kRoleLet] = {8, 100, 0};
        e.play(snapshot);
        auto out = e.render(std::size_t(change));
        e.engine.changeTempo(c.to, std::int64_t(c.from), 1.0, false);
        const auto rest = e.render(std::size_t(16 * kRepeats * longest));
        out.insert(out.end(), rest.begin(), rest.end());

        const float quarter = float(gainAt(100) * codeOf(0, 5)), trip = float(gainAt(100) * codeOf(0, 7)),
                    let = float(gainAt(100) * codeOf(0, 8));
        std::string heard, expected;
        for (const auto& o : onsets(out))
            heard += o.value == quarter ? 'q' : o.value == trip ? 't' : o.value == let ? 'l' : '?';
        for (std::int64_t beat = 0; beat < 4 * kRepeats; ++beat) expected += "qtl";
        EXPECT_EQ(heard, expected);
        EXPECT_EQ(drain(e.engine.events()).stops.size(), 1u);
    }
}

TEST(TempoTiming, ImmediateTempoChangeFiresTheOnceACycleEventsOnce) {
    // The end-of-cycle notice and the final-bar cue each fire on one exact frame
    // of a cycle. A change just before, on or just after that frame must neither
    // repeat nor skip it; a skipped notice let a timed item run a cycle long.
    // Two bars a cycle, so that the cue falls mid-cycle; the timer ends the item
    // after its second cycle, where the change comes.
    enum Event { kNotice, kCue };
    struct Case {
        float from, to;
        Event event;
        std::int64_t frames;  // from the event's frame in the second cycle
    };
    std::vector<Case> cases;
    for (const auto& [from, to] : {std::pair{60.0f, 63.0f}, std::pair{63.0f, 60.0f}})
        for (Event event : {kNotice, kCue})
            for (std::int64_t frames : {-1, 0, 1}) cases.push_back({from, to, event, frames});

    // A lambda, so that a failed assertion ends only its own case.
    const auto check = [](const Case& c) {
        // The second cycle runs from sixteenth 32 to 64; its last bar starts at 48.
        const std::int64_t cycle = sixteenthStart(c.from, 32), end = sixteenthStart(c.from, 64);
        const std::int64_t change =
            (c.event == kNotice ? end - 20000 : sixteenthStart(c.from, 48) + 1) + c.frames;
        SCOPED_TRACE(::testing::Message()
                     << c.from << " to " << c.to << " BPM, " << (c.event == kNotice ? "notice" : "cue")
                     << " frame " << c.frames);

        TestEngine e;
        auto snapshot = preset(line(8, 1, 4), {}, c.from);
        snapshot.timerMode = 1;
        EngineState& st = e.state();
        st.timerStartSeconds = 12;  // ends in the second cycle at either tempo
        st.autoVoiceCue = true;
        st.cueOneBar = true;
        st.nextItemWillPlayWhenReached = true;
        e.play(snapshot);
        e.render(std::size_t(change));
        e.engine.changeTempo(c.to, std::int64_t(c.from), 1.0, false);
        e.render(std::size_t(
            2 * 32 * (std::max(framesPerSixteenthForTempo(c.from), framesPerSixteenthForTempo(c.to)) + 1)));

        std::vector<std::int64_t> starts, cycleNotices, endNotices, cues, stops;
        MusicalEvent ev;
        while (e.engine.events().pop(ev)) {
            if (ev.type == MusicalEventType::newCycleStarted) starts.push_back(ev.frame);
            if (ev.type == MusicalEventType::aboutToReachEndOfOneCycle) cycleNotices.push_back(ev.frame);
            if (ev.type == MusicalEventType::aboutToReachEndOfRatesList) endNotices.push_back(ev.frame);
            if (ev.type == MusicalEventType::finalBarBeforeEndOfLastPattern) cues.push_back(ev.frame);
            if (ev.type == MusicalEventType::stopAtEndOfCountOff) stops.push_back(ev.frame);
        }
        // Two cycles, the second ending where the rest of it lasts at the new tempo.
        ASSERT_EQ(starts.size(), 3u);
        EXPECT_EQ(starts[1], cycle);
        const double restOfCycle = double(end - change) * double(c.from) / double(c.to);
        EXPECT_NEAR(double(starts[2]), double(change) + restOfCycle, exactFrames(c.to, 1.0));
        EXPECT_EQ(stops, (std::vector<std::int64_t>{starts[2]}));
        EXPECT_FALSE(st.isPlaying);
        // Each event once in its cycle: the first cycle's notice, then the last
        // cycle's notice and its final-bar cue.
        EXPECT_EQ(cycleNotices, (std::vector<std::int64_t>{cycle - 20000}));
        ASSERT_EQ(endNotices.size(), 1u);
        EXPECT_GT(endNotices[0], starts[1]);
        EXPECT_LT(endNotices[0], starts[2]);
        ASSERT_EQ(cues.size(), 1u);
        EXPECT_GT(cues[0], starts[1]);
        EXPECT_LT(cues[0], starts[2]);
        // The event at or after the change lands where the new tempo puts it: the
        // notice 20,000 frames before the cycle's end, the cue a frame after the
        // last bar's start (sixteenth 48, in the time that goes on from the change).
        const std::int64_t fired = c.event == kNotice ? endNotices[0] : cues[0];
        if (c.frames > 0) {
            EXPECT_EQ(fired, change - c.frames);
        } else if (c.event == kNotice) {
            EXPECT_EQ(fired, starts[2] - 20000);
        } else {
            const double played = double(change) / exactFrames(c.from, 1.0);  // sixteenths
            EXPECT_NEAR(double(fired), double(change) + exactFrames(c.to, 48.0 - played) + 1.0, 1.0);
        }
    };
    for (const Case& c : cases) check(c);
}
