// Figures finer than a sixteenth on the exact grid, over long runs: tuplets,
// polyrhythms, roll strokes and delayed notes each land within a frame of the
// place the tempo gives them, however many cycles have gone by.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"

using namespace tickora::engine;
using namespace tickora::engine::testing;

namespace {

struct Group {
    std::int64_t notes, sixteenths;
};

StaticLoadedMetronome groupsOf(const std::vector<Group>& groups, std::int64_t sound) {
    StaticLoadedMetronome m = line(0, 0, 0, sound);
    for (const Group& g : groups) {
        m.rateList.push_back(RateListEntry::notes(g.notes));
        m.rateListNoteRates.push_back(g.sixteenths);
        m.numberOf16thsInPatternValue += g.sixteenths;
    }
    m.numberOfNoteGroups = std::int64_t(groups.size());
    return m;
}

// Where each note of `cycles` cycles of the groups lies, in sixteenths.
std::vector<double> notePlaces(const std::vector<Group>& groups, std::int64_t cycles) {
    std::vector<double> places;
    double start = 0;
    for (std::int64_t c = 0; c < cycles; ++c) {
        for (const Group& g : groups) {
            for (std::int64_t i = 0; i < g.notes; ++i)
                places.push_back(start + double(i * g.sixteenths) / double(g.notes));
            start += double(g.sixteenths);
        }
    }
    return places;
}

std::int64_t cycleFrames(float tempo, std::int64_t sixteenths) {
    return sixteenthGridForTempo(tempo).startOf(sixteenths);
}

}  // namespace

TEST(ExactGrid, TupletsStayWithinAFrameOfTheirExactPlaceOverAHundredCycles) {
    // A bar of a quarter-note triplet, a quintuplet over a quarter, an eighth-note
    // triplet and quintuplet, and a quarter. A triplet of a quarter is a third of
    // the exact beat, not a third of rounded sixteenths.
    const std::vector<Group> bar = {{3, 4}, {5, 4}, {3, 2}, {5, 2}, {1, 4}};
    constexpr std::int64_t kCycles = 100;
    for (const float tempo : {97.0f, 133.33f, 120.0f, 2000.0f}) {
        SCOPED_TRACE(::testing::Message() << tempo << " BPM");
        TestEngine e;
        e.play(preset(groupsOf(bar, 5), {}, tempo));
        const auto heard = renderOnsets(e, cycleFrames(tempo, 16 * kCycles));
        const std::vector<double> places = notePlaces(bar, kCycles);
        ASSERT_EQ(heard.size(), places.size());
        for (std::size_t i = 0; i < heard.size(); ++i)
            ASSERT_LT(std::abs(double(heard[i].frame) - exactFrames(tempo, places[i])), 1.0)
                << "note " << i << " of " << places.size();
    }
}

TEST(ExactGrid, ThreeAgainstFourKeepsBothLinesCyclesTogetherForAThousandCycles) {
    // Quarters on rhythm 1 (sound 5), three notes over the same bar on rhythm 2
    // (sound 7): both lines start every cycle on one frame, on the exact grid.
    const std::vector<Group> four = {{1, 4}, {1, 4}, {1, 4}, {1, 4}}, three = {{3, 16}};
    constexpr std::int64_t kCycles = 1000;
    for (const float tempo : {133.33f, 2000.0f}) {
        SCOPED_TRACE(::testing::Message() << tempo << " BPM");
        TestEngine e;
        e.play(preset(groupsOf(four, 5), groupsOf(three, 7), tempo));
        std::vector<MusicalEvent> events;
        const auto heard = renderOnsets(e, cycleFrames(tempo, 16 * kCycles), &events);

        std::vector<std::int64_t> starts[2];
        for (const MusicalEvent& ev : events)
            if (ev.type == MusicalEventType::newMetCycleStarted) starts[ev.argument].push_back(ev.frame);
        ASSERT_EQ(starts[0].size(), std::size_t(kCycles));
        EXPECT_EQ(starts[0], starts[1]);
        for (std::size_t c = 0; c < starts[0].size(); ++c)
            ASSERT_LT(std::abs(double(starts[0][c]) - exactFrames(tempo, 16.0 * double(c))), 1.0) << c;

        // Rhythm 2's notes, heard alone or with rhythm 1's on the bar.
        const float quarter = float(gainAt(100) * codeOf(0, 5));
        std::vector<std::size_t> triplets;
        for (const OnsetFrame& o : heard)
            if (o.value != quarter) triplets.push_back(o.frame);
        const std::vector<double> places = notePlaces(three, kCycles);
        ASSERT_EQ(triplets.size(), places.size());
        for (std::size_t i = 0; i < triplets.size(); ++i)
            ASSERT_LT(std::abs(double(triplets[i]) - exactFrames(tempo, places[i])), 1.0) << "note " << i;
    }
}

TEST(ExactGrid, RollStrokesAndDelayedNotesLandOnTheirExactPlaces) {
    // A whole note with a roll of type 3 (28 strokes half a sixteenth apart), and
    // quarters delayed by 0.37 of a sixteenth. Each stroke used to repeat the
    // rounded spacing and slip a frame each time its voice wrapped round the
    // scan; each delay was rounded on top of the rounded note.
    struct Case {
        const char* figure;
        StaticLoadedMetronome line;
        std::vector<double> places;  // in sixteenths, in the first two cycles
    };
    auto roll = line(1, 1, 16);
    roll.accents = {0x8 | 0x1};
    roll.containsAccents = true;
    roll.accentVolumeLevel = 50;
    auto delayed = line(4, 1, 4);
    delayed.delayAmount = 37;
    Case cases[] = {{"roll", roll, {}}, {"delay", delayed, {}}};
    for (std::int64_t cycle = 0; cycle < 2; ++cycle) {
        for (int stroke = 0; stroke < 28; ++stroke)
            cases[0].places.push_back(16.0 * double(cycle) + 0.5 * stroke);
        for (int beat = 0; beat < 4; ++beat)
            cases[1].places.push_back(16.0 * double(cycle) + 4.0 * beat + 0.37);
    }
    for (const float tempo : {97.0f, 133.33f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.figure << " at " << tempo << " BPM");
            TestEngine e;
            e.play(preset(c.line, {}, tempo));
            const auto heard = renderOnsets(e, cycleFrames(tempo, 32));
            ASSERT_EQ(heard.size(), c.places.size());
            for (std::size_t i = 0; i < heard.size(); ++i)
                EXPECT_LT(std::abs(double(heard[i].frame) - exactFrames(tempo, c.places[i])), 1.0) << i;
        }
    }
}

TEST(ExactGrid, TheNextItemGoesOnFromTheExactTimeOfTheBoundary) {
    // An item at 139 BPM (sound 5) hands over at its cycle's end to one at 97
    // (sound 7), as a playlist going on does. The boundary lies 0.86 of a frame
    // after its frame; the next item's beats count from the exact boundary, not
    // from the frame, so they too stay within a frame of their exact places.
    TestEngine e;
    e.play(preset(line(4, 1, 4, 5), {}, 139.0f));
    e.state().autoAdvanceContinuePlaying = true;
    auto heard = renderOnsets(e, 30000);
    e.engine.loadHolder(preset(line(4, 1, 4, 7), {}, 97.0f), true, true);
    e.state().presetWaitingForNextCycle = true;
    const double boundary = exactFrames(139.0f, 16.0);
    ASSERT_GT(boundary - std::floor(boundary), 0.5);
    const auto rest = renderOnsets(e, std::int64_t(boundary + exactFrames(97.0f, 32.0)) - 30000);
    for (OnsetFrame o : rest) heard.push_back({o.frame + 30000, o.value});
    EXPECT_EQ(e.state().currentHolder(), 1);

    std::vector<std::pair<double, float>> expected;
    for (int beat = 0; beat < 4; ++beat) expected.emplace_back(exactFrames(139.0f, 4.0 * beat), codeOf(0, 5));
    for (int beat = 0; beat < 8; ++beat)
        expected.emplace_back(boundary + exactFrames(97.0f, 4.0 * beat), codeOf(0, 7));
    ASSERT_EQ(heard.size(), expected.size());
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_LT(std::abs(double(heard[i].frame) - expected[i].first), 1.0) << i;
        EXPECT_FLOAT_EQ(heard[i].value, float(gainAt(100) * expected[i].second)) << i;
    }
}
