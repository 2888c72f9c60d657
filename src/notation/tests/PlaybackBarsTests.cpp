/*
 * Tests for `RhythmPattern::playbackBars`, which turns a pattern into the bars played back in
 * order, each with its display bar number, a muted flag and note groups timed from the start of
 * playback. The first test checks how repetitions, the cycle mode and the muting mode choose and
 * order bars, and that the bars form one timeline without gaps. The second test checks swing on
 * one-beat patterns, and that building the playback bars leaves the pattern itself unchanged.
 */
#include <gtest/gtest.h>

#include "notation/RhythmPattern.h"
#include "NotationTestSupport.h"

namespace tickora::notation {
namespace {

using testing::groupFrom;
using M = CyclePlaybackMode;
using R = RepeatMutingMode;

// Bar 1: four quarters; bar 2: four pairs of eighths.
RhythmPattern twoBars() {
    // Every group is four sixteenths long, so each bar holds four one-quarter groups in 4/4.
    std::vector<NoteGroup> groups;
    for (int i = 0; i < 4; ++i) groups.push_back(groupFrom("n", 4));
    for (int i = 0; i < 4; ++i) groups.push_back(groupFrom("nn", 4));
    // `make` returns a result, and `value()` is called without checking it, so these groups must
    // always form a valid pattern.
    return std::move(RhythmPattern::make(std::move(groups), TimeSignature(4, 4))).value();
}

TEST(PlaybackBars, RepeatsAndMutesPasses) {
    struct Case {
        const char* name;
        std::optional<std::vector<int>> barNumbers;
        int repetitions;
        M cycle;
        R muting;
        std::vector<int> bars;  // display bar numbers in playing order
        std::vector<bool> muted;
    };
    // In the normal mode each bar is repeated in place. In bar-based muting every bar is played
    // twice and either the first pass (read first) or the second (listen first) is muted.
    // Pattern-based muting plays the whole pattern and then plays it again. A bar-number list
    // keeps only those bars, and zero or negative repetitions give no bars.
    const Case cases[] = {
        {"normal, twice",
         std::nullopt,
         2,
         M::normal,
         R::barBased,
         {1, 1, 2, 2},
         {false, false, false, false}},
        {"read first, bar by bar",
         std::nullopt,
         1,
         M::readFirst,
         R::barBased,
         {1, 1, 2, 2},
         {true, false, true, false}},
        {"read first, bar by bar, twice",
         std::vector<int>{2},
         2,
         M::readFirst,
         R::barBased,
         {2, 2, 2, 2},
         {true, false, true, false}},
        {"listen first, bar by bar",
         std::nullopt,
         1,
         M::listenFirst,
         R::barBased,
         {1, 1, 2, 2},
         {false, true, false, true}},
        {"listen first, whole pattern",
         std::nullopt,
         1,
         M::listenFirst,
         R::patternBased,
         {1, 2, 1, 2},
         {false, false, true, true}},
        {"read first, whole pattern",
         std::nullopt,
         1,
         M::readFirst,
         R::patternBased,
         {1, 2, 1, 2},
         {true, true, false, false}},
        {"normal ignores the muting mode",
         std::nullopt,
         1,
         M::normal,
         R::patternBased,
         {1, 2},
         {false, false}},
        {"no repetitions", std::nullopt, 0, M::readFirst, R::barBased, {}, {}},
        {"negative repetitions", std::nullopt, -1, M::normal, R::barBased, {}, {}},
        {"bar numbers that match nothing", std::vector<int>{7}, 2, M::normal, R::barBased, {}, {}},
    };
    const RhythmPattern pattern = twoBars();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Passing true with an amount of 0 turns off swing, so only ordering and muting are under
        // test here.
        const auto bars = pattern.playbackBars(c.barNumbers, c.repetitions, c.cycle, c.muting, true, 0);
        std::vector<int> numbers;
        std::vector<bool> muted;
        for (const auto& bar : bars) {
            numbers.push_back(bar.displayBarNumber);
            muted.push_back(bar.isMuted);
        }
        EXPECT_EQ(numbers, c.bars);
        EXPECT_EQ(muted, c.muted);
        // One time line without gaps: bar i starts 4 quarters after bar i - 1.
        for (std::size_t i = 0; i < bars.size(); ++i) {
            // Bar i's first element must sit at 4 × i quarters: four quarters per bar, with no gap
            // between repeats.
            EXPECT_EQ(bars[i].barRelativeNoteGroups[0].noteOrRestElements()[0].sequencerInfo.position,
                      4.0 * i);
        }
    }
}

TEST(PlaybackBars, SwingDelaysTheMarkedOffBeats) {
    struct Case {
        const char* name;
        std::string states;
        bool eighths;
        double amount;
        std::vector<double> positions, durations;
    };
    // Eighth swing of 1/3 delays the second eighth by (1/3) × 0.5 = 1/6.
    const double sixth = 1.0 / 6;
    // Each case gives the group's states, whether swing is on eighths (true) or sixteenths, the
    // amount, and the expected positions and durations. Sixteenth swing of 0.5 moves each off
    // sixteenth by 0.5 × 0.25 = 0.125, so 0.25 becomes 0.375 with duration 0.125. A group that
    // holds sixteenths is left alone by eighth swing, and triplets are never swung.
    const Case cases[] = {
        {"eighth swing of a third", "nn", true, 1.0 / 3, {0, 0.5 + sixth}, {0.5, 0.5 - sixth}},
        {"eighth swing skips groups with sixteenths",
         "n~nn",
         true,
         1.0 / 3,
         {0, 0.5, 0.75},
         {0.5, 0.25, 0.25}},
        {"sixteenth swing", "nnnn", false, 0.5, {0, 0.375, 0.5, 0.875}, {0.25, 0.125, 0.25, 0.125}},
        {"no swing", "nn", true, 0, {0, 0.5}, {0.5, 0.5}},
        {"triplets are never swung", "nnn", false, 0.5, {0, 1.0 / 3, 2.0 / 3}, {1.0 / 3, 1.0 / 3, 1.0 / 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RhythmPattern pattern =
            std::move(RhythmPattern::make({groupFrom(c.states, 4)}, TimeSignature(1, 4))).value();
        // A copy taken before playback is compared afterwards to prove that building the playback
        // bars did not alter the pattern.
        const RhythmPattern before = pattern;
        const auto bars = pattern.playbackBars(std::nullopt, 1, M::normal, R::barBased, c.eighths, c.amount);
        ASSERT_EQ(bars.size(), 1u);
        const auto& elements = bars[0].barRelativeNoteGroups[0].noteOrRestElements();
        ASSERT_EQ(elements.size(), c.positions.size());
        for (std::size_t i = 0; i < elements.size(); ++i) {
            EXPECT_DOUBLE_EQ(elements[i].sequencerInfo.position, c.positions[i]) << i;
            EXPECT_DOUBLE_EQ(elements[i].sequencerInfo.duration, c.durations[i]) << i;
        }
        EXPECT_EQ(pattern, before);
    }
}

}  // namespace
}  // namespace tickora::notation
