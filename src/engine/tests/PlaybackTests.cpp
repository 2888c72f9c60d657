/*
 * Plays rhythm lines through a TestEngine with synthetic banks at 120 BPM, renders offline, and
 * checks where onsets fall, what gain and sample they carry, which events reach the engine's queue
 * at which frame, and the engine state afterwards. The helpers compute the 120 BPM frame grid,
 * drain the event queue by type, and script the random draws that the mute test depends on.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/tests/IgnoredEngineEvents.h"
#include "platform/DispatchQueue.h"

using namespace tickora;
using namespace tickora::engine;
using namespace tickora::engine::testing;

namespace {

// At 120 BPM a sixteenth lasts 5,512.5 frames: sixteenth j starts on frame floor(j x 5,512.5).
constexpr std::int64_t sixteenth(std::int64_t j) {
    // Integer division floors the product for non-negative j, so j = 1 gives 5,512 and j = 3 gives
    // 16,537 (16,537.5 floored).
    return j * 11025 / 2;
}
constexpr std::int64_t kBeat = sixteenth(4);  // 22,050
// Sixteen sixteenths, 88,200 frames: one cycle of the four-quarter line used throughout.
constexpr std::int64_t kPattern = sixteenth(16);

// Pops the whole queue, so events of any other type are consumed and lost; the default argument of
// -1 matches every argument.
std::vector<std::int64_t> eventFrames(MusicalEventQueue& q, MusicalEventType type,
                                      std::int64_t argument = -1) {
    std::vector<std::int64_t> frames;
    MusicalEvent e;
    while (q.pop(e))
        if (e.type == type && (argument < 0 || e.argument == argument)) frames.push_back(e.frame);
    return frames;
}

std::vector<std::size_t> frames(const std::vector<OnsetFrame>& on) {
    std::vector<std::size_t> f;
    for (const auto& o : on) f.push_back(o.frame);
    return f;
}

// Hands out the scripted values in order and wraps round, so a single value is returned on every
// draw.
class ScriptedRandom : public RandomSource {
  public:
    explicit ScriptedRandom(std::vector<std::int64_t> v) : values_(std::move(v)) {}
    std::int64_t next() override { return values_[i_++ % values_.size()]; }

  private:
    std::vector<std::int64_t> values_;
    std::size_t i_ = 0;
};

}  // namespace

// Two cycles of four quarters give eight onsets at 0, 22,050, 44,100 and so on, each the sound-5
// click at volume-100 gain; the right sample equal to the left shows the voice is centred.
TEST(Playback, QuarterNotesAt120SoundEvery4Sixteenths) {
    TestEngine e;
    e.play(preset(line(4, 1, 4, 5)));
    const auto out = e.render(std::size_t(2 * kPattern));
    const auto on = onsets(out);
    ASSERT_EQ(on.size(), 8u);
    for (std::size_t i = 0; i < on.size(); ++i) {
        EXPECT_EQ(on[i].frame, i * kBeat);
        EXPECT_FLOAT_EQ(on[i].value, float(gainAt(100) * codeOf(0, 5)));
        EXPECT_EQ(out[2 * on[i].frame + 1], on[i].value);  // centred
    }
}

// Three cycles render 264,600 frames, which covers the third notice at 244,600 but not a fourth
// cycle start.
TEST(Playback, CycleEventsAtMultiplesOfThePatternLength) {
    TestEngine e;
    e.play(preset(line(4, 1, 4)));
    e.render(std::size_t(3 * kPattern));
    MusicalEvent ev;
    std::vector<std::int64_t> cycles, notices;
    while (e.engine.events().pop(ev)) {
        if (ev.type == MusicalEventType::newCycleStarted) cycles.push_back(ev.frame);
        if (ev.type == MusicalEventType::aboutToReachEndOfOneCycle) notices.push_back(ev.frame);
    }
    EXPECT_EQ(cycles, (std::vector<std::int64_t>{0, kPattern, 2 * kPattern}));
    // Endless repeats: every cycle ends with the one-cycle notice, 20,000 frames ahead.
    EXPECT_EQ(notices,
              (std::vector<std::int64_t>{kPattern - 20000, 2 * kPattern - 20000, 3 * kPattern - 20000}));
}

// With two repeats the stop comes at 176,400 and only one end-of-rates-list notice is sent, 20,000
// frames before it.
TEST(Playback, RepeatsTwoEndsTheItemAfterTwoCycles) {
    TestEngine e;
    auto snapshot = preset(line(4, 1, 4));
    snapshot.repeats = 2;
    e.play(snapshot);
    const auto out = e.render(std::size_t(3 * kPattern));
    MusicalEvent ev;
    std::vector<std::int64_t> stops, endNotices;
    while (e.engine.events().pop(ev)) {
        if (ev.type == MusicalEventType::stopAtEndOfCountOff) stops.push_back(ev.frame);
        if (ev.type == MusicalEventType::aboutToReachEndOfRatesList) endNotices.push_back(ev.frame);
    }
    EXPECT_EQ(stops, (std::vector<std::int64_t>{2 * kPattern}));
    EXPECT_EQ(endNotices, (std::vector<std::int64_t>{2 * kPattern - 20000}));
    EXPECT_FALSE(e.state().isPlaying);
    // Eight notes were played; the third cycle is silent.
    EXPECT_EQ(onsets(out).size(), 8u);
}

// The first 30,000 frames put the load in the middle of the first cycle; the next 88,200 frames
// end at 118,200, so only beats 2 and 3 of the old item and beats 0 and 1 of the new one are
// heard.
TEST(Playback, QueuedPresetSwitchesHoldersAtTheCycleBoundary) {
    TestEngine e;
    e.play(preset(line(4, 1, 4, 5)));
    e.state().autoAdvanceContinuePlaying = true;
    e.render(30000);
    // The next item, with another sound, goes into the spare holder while playing.
    e.engine.loadHolder(preset(line(4, 1, 4, 7)), true, true);
    e.state().presetWaitingForNextCycle = true;
    EXPECT_EQ(e.state().currentHolder(), 0);
    const auto out = e.render(std::size_t(kPattern));
    EXPECT_EQ(e.state().currentHolder(), 1);
    // Old sound until the boundary, the new one exactly from it, then every quarter.
    std::vector<std::pair<std::int64_t, float>> heard;
    // Onset frames count from the start of this render, so 30,000 is added to place them in the
    // whole run.
    for (const auto& o : onsets(out)) heard.emplace_back(std::int64_t(o.frame) + 30000, o.value);
    const float oldSound = float(gainAt(100) * codeOf(0, 5));
    const float newSound = float(gainAt(100) * codeOf(0, 7));
    EXPECT_EQ(heard, (std::vector<std::pair<std::int64_t, float>>{{2 * kBeat, oldSound},
                                                                  {3 * kBeat, oldSound},
                                                                  {kPattern, newSound},
                                                                  {kPattern + kBeat, newSound}}));
    EXPECT_TRUE(e.state().isPlaying);
}

// Two sixteenths are 11,025 frames, split three ways into 3,675; the render stops at frame 11,025,
// just before the next group.
TEST(Playback, TripletGroupsLandOnTheirGrid) {
    TestEngine e;
    e.play(preset(line(1, 3, 2)));  // three notes over two sixteenths
    const auto on = frames(onsets(e.render(std::size_t(sixteenth(2)))));
    EXPECT_EQ(on, (std::vector<std::size_t>{0, 3675, 7350}));
}

// Eight strokes over 5,512.5 frames are about 689.06 apart, so rounding makes most gaps 689 and
// some 690; the first stroke carries full volume and the rest the accent level of 50.
TEST(Playback, RollOfType3OnASixteenthGivesEightStrokes) {
    TestEngine e;
    auto l = line(1, 1, 1);
    l.accents = {0x8 | 0x1};  // accented roll type 3
    l.containsAccents = true;
    l.accentVolumeLevel = 50;
    e.play(preset(l));
    const auto on = onsets(e.render(5000));
    ASSERT_EQ(on.size(), 8u);
    for (std::size_t i = 1; i < on.size(); ++i) {
        // 689 frames apart; a stroke whose voice comes earlier in the scan starts one frame later.
        const std::size_t gap = on[i].frame - on[i - 1].frame;
        EXPECT_TRUE(gap == 689 || gap == 690) << i << ": " << gap;
        EXPECT_FLOAT_EQ(on[i].value, float(gainAt(50) * codeOf(0, 5)));
    }
    EXPECT_FLOAT_EQ(on[0].value, float(gainAt(100) * codeOf(0, 5)));
}

// The grace stroke sounds at frame 0 and the note 1,000 frames after it, so only two onsets fall
// within 3,000 frames.
TEST(Playback, FlamGraceNoteLeadsBy1000Frames) {
    TestEngine e;
    auto l = line(1, 1, 4);
    l.accents = {0x80};  // grace type 1
    l.containsAccents = true;
    l.longestLatencyRequired = 1;
    e.play(preset(l));
    const auto on = onsets(e.render(3000));
    ASSERT_EQ(on.size(), 2u);
    EXPECT_EQ(on[0].frame, 0u);
    EXPECT_EQ(on[1].frame, 1000u);
    // The grace stroke plays at 0.6 of the note's volume (unaccented note: factor 1 - 0/100).
    EXPECT_FLOAT_EQ(on[0].value, float(gainAt(60) * codeOf(0, 5)));
    EXPECT_FLOAT_EQ(on[1].value, float(gainAt(100) * codeOf(0, 5)));
}

TEST(Playback, TiedNoteIsCountedButNotStruck) {
    TestEngine e;
    auto l = line(2, 1, 4);
    l.accents = {0x10, 0};
    l.containsAccents = true;
    e.play(preset(l));
    EXPECT_EQ(onsets(e.render(std::size_t(sixteenth(8)))).size(), 1u);
    EXPECT_EQ(e.state().notesPlayed[0], 2);
}

// The first entry of 0 gives no onset at frame 0; the second plays the keys-bank click (bank code
// 2, entry 3) on the second quarter.
TEST(Playback, StickingZeroSilencesAHandAndBankValuesPlayBanks) {
    TestEngine e;
    auto l = line(2, 1, 4);
    l.rudimentA = {0, 2003};  // rest on hand A, then keys entry 3
    l.lineVolumeA = 100;
    e.play(preset(l));
    const auto on = onsets(e.render(std::size_t(sixteenth(8))));
    ASSERT_EQ(on.size(), 1u);
    EXPECT_EQ(on[0].frame, std::size_t(kBeat));
    EXPECT_FLOAT_EQ(on[0].value, float(gainAt(100) * codeOf(2, 3)));
}

// One frame past the cycle takes in the next bar's start, hence five onsets: two bar sounds and
// three beats.
TEST(Playback, CountLayerPlaysBarSoundAndQuietsTheBeat) {
    TestEngine e;
    auto l = line(4, 1, 4);
    l.lineVolumeA = 0;           // only the count layer
    l.sounds[9] = {40, 80, 0};   // bar sound
    l.sounds[10] = {41, 60, 0};  // beat
    e.play(preset(l));
    const auto on = onsets(e.render(std::size_t(kPattern + 1)));
    // The fifth onset, the next bar start, is not checked here.
    ASSERT_EQ(on.size(), 5u);
    // Bar start: the bar sound alone (the beat is quiet under a loud bar sound).
    EXPECT_FLOAT_EQ(on[0].value, float(gainAt(80) * codeOf(0, 40)));
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(on[i].frame, i * kBeat);
        EXPECT_FLOAT_EQ(on[i].value, float(gainAt(60) * codeOf(0, 41)));
    }
}

// In 3/8 the count numbers come from the count-number bank (code 8), entries 0 to 2 in each bar;
// twelve sixteenths hold two bars.
TEST(Playback, SpokenCountInEighthsCountsUpToTheTop) {
    TestEngine e;
    auto l = line(3, 1, 2, 5, 3, 8);  // 3/8
    l.lineVolumeA = 0;
    l.sounds[10] = {-1, 100, 20};
    l.sounds[12] = {-1, 100, 20};
    e.play(preset(l));
    std::vector<float> values;
    for (const auto& o : onsets(e.render(std::size_t(sixteenth(12))))) values.push_back(o.value);
    const float g = float(gainAt(100));
    std::vector<float> expected;
    for (int bar = 0; bar < 2; ++bar)
        for (std::size_t n = 0; n < 3; ++n) expected.push_back(g * codeOf(8, n));
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_FLOAT_EQ(values[i], expected[i]) << i;
}

// A note is muted only when the probability is above r: raw 99 gives r = 100, not below 100, so
// all four sound; raw 98 gives r = 99, so all four are muted; 0.5 is below r = 1, so none is.
TEST(Playback, RandomMuteIsStrictlyGreaterThanTheDraw) {
    struct Case {
        double probability;
        std::int64_t raw;  // r = raw mod 100 + 1
        std::size_t sounding;
    };
    for (const Case& c : {Case{100, 99, 4}, Case{100, 98, 0}, Case{0.5, 0, 4}}) {
        TestEngine e;
        ScriptedRandom random({c.raw});
        e.engine.setRandomSource(&random);
        auto l = line(4, 1, 4);
        l.randomType = 1;
        l.muteProbability = c.probability;
        e.play(preset(l));
        EXPECT_EQ(onsets(e.render(std::size_t(kPattern))).size(), c.sounding)
            << c.probability << " " << c.raw;
    }
}

// Default-constructed lines have no note groups: 20,000 frames bring neither sound nor a single
// event.
TEST(Playback, EmptyLinesSendNoEvents) {
    TestEngine e;
    e.play(preset({}, {}));
    const auto out = e.render(20000);
    EXPECT_TRUE(onsets(out).empty());
    MusicalEvent ev;
    EXPECT_FALSE(e.engine.events().pop(ev));
}

// The 20-sixteenth line is the longer, so it leads and cycle starts come at 0 and 110,250; the
// extra frame lets the second one be rendered.
TEST(Playback, LongerSecondLineLeadsTheCycleEvents) {
    TestEngine e;
    e.play(preset(line(4, 1, 4), line(5, 1, 4)));
    e.render(std::size_t(sixteenth(20) + 1));
    EXPECT_EQ(e.state().longestLineSlot[0], 1);
    EXPECT_EQ(eventFrames(e.engine.events(), MusicalEventType::newCycleStarted),
              (std::vector<std::int64_t>{0, sixteenth(20)}));
}

// Events go through the installed manual main queue, so none reach the handler until it is
// advanced past the pump's 0.01 interval; the two line-0 cycle starts are at frames 0 and 88,200.
TEST(Playback, EventsReachTheMainQueue) {
    auto mainQueue = ManualMainQueue::install();
    struct Handler : IgnoredEngineEvents {
        std::vector<std::int64_t> lines;
        int cycles = 0;
        bool onMain = true;
        void newMetCycleStartedForMet(std::int64_t line) override {
            lines.push_back(line);
            onMain = onMain && isMainThread();
        }
        void newCycleStarted() override { ++cycles; }
    } handler;
    TestEngine e;
    e.engine.startEventPump(handler, 0.01);
    e.play(preset(line(4, 1, 4)));
    e.render(std::size_t(kPattern + 1));
    EXPECT_TRUE(handler.lines.empty());
    mainQueue->advance(0.02);
    EXPECT_EQ(handler.lines, (std::vector<std::int64_t>{0, 0}));
    EXPECT_EQ(handler.cycles, 2);
    EXPECT_TRUE(handler.onMain);
    e.engine.stopEventPump();
    mainQueue->advance(0.1);
}
