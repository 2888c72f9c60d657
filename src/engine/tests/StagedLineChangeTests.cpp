// A line changed while it plays is heard from the first frame of its next cycle,
// on the exact grid, while the other line and the clock go on as before.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"

using namespace tickora::engine;
using namespace tickora::engine::testing;

namespace {

// Quarter-note groups of the given note counts (2: two eighths), sound `sound` on hand A.
StaticLoadedMetronome lineOfBeats(std::vector<std::int64_t> notesPerBeat, std::int64_t sound) {
    StaticLoadedMetronome m = line(std::int64_t(notesPerBeat.size()), 1, 4, sound);
    for (std::size_t g = 0; g < notesPerBeat.size(); ++g)
        m.rateList[g] = RateListEntry::notes(notesPerBeat[g]);
    return m;
}

// The onsets of one sound (its first sample value), in frames from the render's start.
std::vector<double> framesOf(const std::vector<OnsetFrame>& all, std::int64_t sound) {
    const float value = float(gainAt(100) * codeOf(0, std::size_t(sound)));
    std::vector<double> out;
    for (const OnsetFrame& o : all)
        if (std::abs(o.value - value) < 1e-7f) out.push_back(double(o.frame));
    return out;
}

// Where notes at these sixteenths of a cycle of `cycle` sixteenths fall over `cycles` cycles.
std::vector<double> expectedFrames(const std::vector<std::vector<double>>& cyclesOfSixteenths, double cycle,
                                   float tempo) {
    std::vector<double> out;
    for (std::size_t c = 0; c < cyclesOfSixteenths.size(); ++c)
        for (double s : cyclesOfSixteenths[c]) out.push_back(exactFrames(tempo, double(c) * cycle + s));
    return out;
}

void expectFramesNear(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1.0) << "note " << i;
}

}  // namespace

TEST(StagedLineChange, IsHeardFromTheLinesNextCycleStartOnItsFirstFrame) {
    TestEngine e;
    const auto before = lineOfBeats({2, 1, 1, 1}, 5), after = lineOfBeats({1, 1, 1, 2}, 5);
    e.play(preset(before));
    const double bar = exactFrames(120.0f, 16);
    auto out = onsets(e.render(std::size_t(1.5 * bar)));
    ASSERT_TRUE(e.engine.stageLineChange(0, after));
    const auto rest = onsets(e.render(std::size_t(1.5 * bar)));
    for (OnsetFrame o : rest) out.push_back({o.frame + std::size_t(1.5 * bar), o.value});

    const std::vector<double> old{0, 2, 4, 8, 12}, changed{0, 4, 8, 12, 14};
    expectFramesNear(framesOf(out, 5), expectedFrames({old, old, changed}, 16, 120.0f));
    EXPECT_FALSE(e.state().stagedLines.pending(0));
}

TEST(StagedLineChange, TheOtherLineAndAShorterChangedLineKeepTheirPlaces) {
    // Line 0 (two beats, heard on the left) changes; line 1 (three beats, on the
    // right) is the longest and goes on untouched.
    TestEngine e;
    e.state().panPositions[0] = 0.0f;
    e.state().panPositions[1] = 1.0f;
    e.play(preset(lineOfBeats({2, 1}, 5), lineOfBeats({1, 1, 1}, 7)));
    const double beat = exactFrames(120.0f, 4);
    auto out = e.render(std::size_t(2.5 * beat));  // halfway into line 0's second cycle
    ASSERT_TRUE(e.engine.stageLineChange(0, lineOfBeats({1, 2}, 5)));
    const auto rest = e.render(std::size_t(3.5 * beat));
    out.insert(out.end(), rest.begin(), rest.end());
    std::vector<float> right(out.begin() + 1, out.end());  // the right channel as a left one

    const std::vector<double> old{0, 2, 4}, changed{0, 4, 6};
    expectFramesNear(framesOf(onsets(out), 5), expectedFrames({old, old, changed}, 8, 120.0f));
    expectFramesNear(framesOf(onsets(right), 7), expectedFrames({{0, 4, 8}, {0, 4, 8}}, 12, 120.0f));
}

TEST(StagedLineChange, ATempoChangeMeanwhileTimesTheChangeForTheNewGrid) {
    TestEngine e;
    e.play(preset(lineOfBeats({2, 1, 1, 1}, 5)));
    const double bar120 = exactFrames(120.0f, 16), bar96 = exactFrames(96.0f, 16);
    auto out = onsets(e.render(std::size_t(0.5 * bar120)));
    ASSERT_TRUE(e.engine.stageLineChange(0, lineOfBeats({1, 1, 1, 2}, 5)));
    // The tempo waits for the same cycle start; both land on it together.
    e.engine.changeTempo(96.0f, 120, 1.0, true);
    for (OnsetFrame o : onsets(e.render(std::size_t(0.5 * bar120 + bar96))))
        out.push_back({o.frame + std::size_t(0.5 * bar120), o.value});

    const auto notes = framesOf(out, 5);
    ASSERT_EQ(notes.size(), 10u);
    const std::vector<double> old{0, 2, 4, 8, 12};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(notes[i], exactFrames(120.0f, old[i]), 1.0);
    const std::vector<double> changed{0, 4, 8, 12, 14};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(notes[5 + i], bar120 + exactFrames(96.0f, changed[i]), 1.0) << "note " << i;
}

TEST(StagedLineChange, ALoadOfTheHolderOrAStoppedEngineLeavesNothingStaged) {
    TestEngine e;
    EXPECT_FALSE(e.engine.stageLineChange(0, lineOfBeats({1, 1, 1, 2}, 5)));  // stopped: load instead

    e.play(preset(lineOfBeats({2, 1, 1, 1}, 5)));
    e.render(1000);
    ASSERT_TRUE(e.engine.stageLineChange(0, lineOfBeats({1, 1, 1, 2}, 5)));
    EXPECT_TRUE(e.state().stagedLines.pending(0));
    e.engine.stopPlayback();
    e.engine.loadHolder(preset(lineOfBeats({2, 1, 1, 1}, 5)), false, true);
    EXPECT_FALSE(e.state().stagedLines.pending(0));
    e.engine.startPlayback();
    const auto notes = framesOf(onsets(e.render(std::size_t(exactFrames(120.0f, 16)))), 5);
    expectFramesNear(notes, expectedFrames({{0, 2, 4, 8, 12}}, 16, 120.0f));
}
