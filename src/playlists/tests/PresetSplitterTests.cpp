// Splitting a preset into bar items: the bar walk's names and tails, the
// per-note cuts, the items' place, repeats, tempo and empty rhythm 2, and
// stored lines that cannot be split.
#include <gtest/gtest.h>

#include "PlaylistsFixture.h"
#include "playlists/PresetSplitter.h"
#include "store/Metronome.h"

namespace tickora::testing {
namespace {

// Wraps each integer in a Value, the form the rate and accent lists are stored in.
Array ints(std::initializer_list<std::int64_t> values) {
    Array out;
    for (auto v : values) out.push_back(Value(v));
    return out;
}

// One note group per rate, each of one note (a count entry), as rate lists hold them.
Array groupsOfOneNote(std::size_t count) {
    return Array(count, Value(1));
}

// Records one callback from the bar walk: its name, how many rates its cut holds, and its share of
// the accents.
struct Group {
    std::string name;
    std::size_t groups = 0;
    Array accents;
};

// Feeds the rates, one one-note group per rate, the accents and two empty lists to the walk. It
// collects the callbacks in call order and ignores the other three cuts.
std::vector<Group> walk(std::initializer_list<std::int64_t> rates, std::int64_t barLength,
                        std::int64_t firstBar = 1, Array accents = {}) {
    std::vector<Group> out;
    PresetSplitter::processBarsWithStartBarNumber(firstBar, Value(ints(rates)),
                                                  Value(groupsOfOneNote(rates.size())), barLength,
                                                  Value(accents), Value(Array{}), Value(Array{}),
                                                  [&](const std::string& name, const Array& r, const Array&,
                                                      const Array& a, const Array&, const Array&) {
                                                      out.push_back({name, r.size(), a});
                                                  });
    return out;
}

std::vector<std::string> namesOf(const std::vector<Group>& groups) {
    std::vector<std::string> out;
    for (const auto& g : groups) out.push_back(g.name);
    return out;
}

using Names = std::vector<std::string>;

// With a bar length of 16: a 16 fills one bar and a 32 spans two, giving "Bar 2-3". A leftover 8
// still gets a bar of its own as a tail. A 24 alone is "Bar 1-2", and eight 4s fill two bars. The
// start bar shifts every number, and a rate of 0 folds into the next group.
TEST(PresetSplitterWalk, BarsRunsAndTails) {
    struct Case {
        std::initializer_list<std::int64_t> rates;
        std::int64_t firstBar;
        Names expected;
    };
    const std::vector<Case> cases = {
        {{16, 32, 16}, 1, {"Bar 1", "Bar 2-3", "Bar 4"}},
        {{16, 8}, 1, {"Bar 1", "Bar 2"}},
        {{24}, 1, {"Bar 1-2"}},
        {{4, 4, 4, 4, 4, 4, 4, 4}, 1, {"Bar 1", "Bar 2"}},
        {{16, 24}, 5, {"Bar 5", "Bar 6-7"}},
        {{0, 16}, 1, {"Bar 1"}},  // a group of no length joins the next
    };
    for (const auto& c : cases) EXPECT_EQ(namesOf(walk(c.rates, 16, c.firstBar)), c.expected);
}

// Two 8s fill each bar of 16, so five rates make three groups. The accents are cut per note:
// {1,2}, then {3}, and the tail gets nothing once the list runs out.
TEST(PresetSplitterWalk, CutsFollowTheNotesAndShortListsGiveShortCuts) {
    const auto groups = walk({8, 8, 8, 8, 8}, 16, 1, ints({1, 2, 3}));
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].accents, ints({1, 2}));
    EXPECT_EQ(groups[1].accents, ints({3}));
    EXPECT_TRUE(groups[2].accents.empty());
}

// The callback never runs for any of these: a bar length of 0, two rates with only one group, a
// rate stored as a string, or rates that are not an array.
TEST(PresetSplitterWalk, StoredLinesThatCannotBeSplitGiveNothing) {
    int calls = 0;
    const auto count = [&](const std::string&, const Array&, const Array&, const Array&, const Array&,
                           const Array&) { ++calls; };
    PresetSplitter::processBarsWithStartBarNumber(1, Value(ints({16})), Value(groupsOfOneNote(1)), 0, {}, {},
                                                  {}, count);
    PresetSplitter::processBarsWithStartBarNumber(1, Value(ints({16, 16})), Value(groupsOfOneNote(1)), 16, {},
                                                  {}, {}, count);
    PresetSplitter::processBarsWithStartBarNumber(1, Value(Array{Value("16")}), Value(groupsOfOneNote(1)), 16,
                                                  {}, {}, {}, count);
    PresetSplitter::processBarsWithStartBarNumber(1, Value("16"), Value(groupsOfOneNote(1)), 16, {}, {}, {},
                                                  count);
    EXPECT_EQ(calls, 0);
}

class PresetSplitterTest : public PlaylistsFixture {};

// The three bar items land between R3 and R4. Each has one rate, plays once at the preset's tempo
// of 92 and keeps rhythm 2 empty, although the source's rhythm 2 was set to 4/4. Bar 2 gets 5, the
// accent of the second note.
TEST_F(PresetSplitterTest, ItemsFollowTheRowInBarOrderAndPlayOnceAtThePresetsTempo) {
    for (const char* name : {"R0", "R1", "R2", "R3", "R4"}) item(gig, name);
    auto source = preset("Groove");
    source->setTempoValue(92);
    auto line = source->met0();
    line->setRateListNoteRates(Value(ints({16, 16, 8})));
    line->setRateList(Value(groupsOfOneNote(3)));
    line->setCustomAccents(Value(ints({4, 5, 6})));
    source->met1()->setDefaultValuesForMetronomeWithTimeSigTop(4, 4);
    const Value before = line->rateList();

    PresetSplitter::splitPresetIntoSetlistSongs(*source, gig, 3, 1);
    const auto rows = gig->setlistSongs();
    EXPECT_EQ(names(rows), (Names{"R0", "R1", "R2", "R3", "Bar 1", "Bar 2", "Bar 3", "R4"}));
    for (std::size_t i = 4; i <= 6; ++i) {
        EXPECT_TRUE(rows[i]->overrideRepeatsEnabledValue());
        EXPECT_EQ(rows[i]->overrideRepeatsValue(), 1);
        EXPECT_EQ(rows[i]->overrideTempoValue(), 92);
        EXPECT_TRUE(rows[i]->preset()->met1()->isEmpty()) << "rhythm 2 stays empty";
        EXPECT_EQ(rows[i]->preset()->met0()->rateList().asArray()->size(), 1u);
    }
    EXPECT_EQ(*rows[5]->preset()->met0()->customAccents().asArray(), ints({5}));
    EXPECT_EQ(line->rateList(), before) << "the split preset is unchanged";
    EXPECT_EQ(source->name(), "Groove");
}

// Neither an empty preset nor a time signature top of 0 adds any item to the playlist.
TEST_F(PresetSplitterTest, AnEmptyRhythmOrABarLengthOfZeroMakesNothing) {
    auto empty = preset("Nothing", false);
    PresetSplitter::splitPresetIntoSetlistSongs(*empty, gig, 0, 1);
    auto broken = preset("Broken");
    broken->met0()->setTimeSignatureTopValue(0);
    PresetSplitter::splitPresetIntoSetlistSongs(*broken, gig, 0, 1);
    EXPECT_EQ(gig->setlistSongsCount(), 0u);
}

}  // namespace
}  // namespace tickora::testing
