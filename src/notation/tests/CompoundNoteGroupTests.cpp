/*
 * Checks CompoundNoteGroup's hashes, complexity rating and derived counts, NoteGroup::joiningBeams
 * across a half-beat boundary, pairBeats over a list, and the logging of an out-of-range
 * updateElement. A Shape is a state string with a length in sixteenths.
 */
#include <gtest/gtest.h>

#include "notation/BeatPairing.h"
#include "notation/CompoundNoteGroup.h"
#include "NotationTestSupport.h"
#include "platform/DevLog.h"

namespace tickora::notation {
namespace {

using testing::groupFrom;
using testing::groupsFrom;
using testing::Shape;
using C = NoteGroupComplexity;
using Kind = BeamType::Kind;

// The hashes are pinned numbers, so any change to how the visual id is computed breaks these
// cases. The first two cases hold the same parts in swapped order and expect different hashes, so
// order counts.
TEST(CompoundNoteGroup, HashesAndRatingOfKnownShapes) {
    struct Case {
        const char* name;
        std::vector<Shape> parts;
        bool fromList;
        std::int64_t visualHash;  // 0: not checked
        C complexity;
    };
    const Case cases[] = {
        {"eighth then sixteenth triplet",
         {{"n", 2}, {"nnn", 2}},
         true,
         467845724175LL,
         C::includeCommonSextupletAnd32nds},
        {"sixteenth triplet then eighth",
         {{"nnn", 2}, {"n", 2}},
         true,
         14502730531155LL,
         C::includeCommonSextupletAnd32nds},
        {"sextuplet beat", {{"nnnnnn", 4}}, false, -9074266380448162371LL, C::includeCommonSextupletAnd32nds},
        {"eight thirty-seconds",
         {{"nnnnnnnn", 4}},
         false,
         -7515762420763173625LL,
         C::includeCommonSextupletAnd32nds},
        {"four thirty-seconds and an eighth",
         {{"nnnnn~~~", 4}},
         false,
         431997895345215428LL,
         C::includeCommonSextupletAnd32nds},
        {"an eighth and four thirty-seconds",
         {{"n~~~nnnn", 4}},
         false,
         432156533078179268LL,
         C::includeCommonSextupletAnd32nds},
        // From a list holding only the sextuplet the hash is 17 x 31 + its own.
        {"sextuplet listed alone", {{"nnnnnn", 4}}, true, 0, C::custom},
        {"two half-beat sixteenth pairs", {{"nn", 2}, {"nn", 2}}, true, 0, C::custom},
        {"two quarter beats", {{"nnnn", 4}, {"n", 4}}, true, 0, C::include4x16ths},
    };
    // fromList chooses the list constructor over the single-group one; the same sextuplet rates
    // includeCommonSextupletAnd32nds on its own but custom when listed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto groups = groupsFrom(c.parts);
        const CompoundNoteGroup compound =
            c.fromList ? CompoundNoteGroup(groups) : CompoundNoteGroup(groups.front());
        if (c.visualHash != 0) {
            EXPECT_EQ(compound.idUniqueToNoteRestVisual(), c.visualHash);
        }
        EXPECT_EQ(compound.complexity(), c.complexity);
        // The expected length is the sum of the part lengths, for example 2 + 2 = 4 for two
        // half-beat pairs.
        std::int64_t length = 0;
        for (const auto& s : c.parts) length += s.length;
        EXPECT_EQ(compound.lengthIn16thNotes(), length);
    }

    const NoteGroup sextuplet = groupFrom("nnnnnn", 4);
    const CompoundNoteGroup listed(std::vector<NoteGroup>{sextuplet});
    // The sum is worked in unsigned 64-bit arithmetic, which wraps without undefined behaviour
    // before the cast back.
    EXPECT_EQ(listed.idUniqueToNoteRestVisual(),
              static_cast<std::int64_t>(17u * 31u +
                                        static_cast<std::uint64_t>(sextuplet.idUniqueToNoteRestVisual())));
    EXPECT_EQ(listed.idUniqueToNoteRestAndSubdivisionCombo(),
              CompoundNoteGroup::combinedHash({sextuplet.idUniqueToNoteRestAndSubdivisionCombo()}));
}

TEST(CompoundNoteGroup, EmptyListAndDerivedValues) {
    const CompoundNoteGroup empty(std::vector<NoteGroup>{});
    // 17 is the start value; with one part the result becomes 17 × 31 plus that part's hash, as
    // the previous test checks.
    EXPECT_EQ(empty.idUniqueToNoteRestVisual(), 17);
    EXPECT_EQ(empty.idUniqueToNoteRestAndSubdivisionCombo(), 17);
    EXPECT_EQ(empty.lengthIn16thNotes(), 0);
    EXPECT_EQ(empty.complexity(), C::custom);
    EXPECT_FALSE(empty.shortestNoteValue());
    // Ids are drawn fresh on each construction, so equal contents still give different ids.
    EXPECT_NE(empty.id(), CompoundNoteGroup(std::vector<NoteGroup>{}).id());

    // A dotted eighth and a sixteenth, then a triplet with no notes.
    const CompoundNoteGroup compound(groupsFrom({{"n~~n", 4}, {"rrr", 4}}));
    EXPECT_EQ(compound.allElements().size(), 5u);
    EXPECT_EQ(compound.numberOfNotes(), 2);
    EXPECT_EQ(compound.numberOfSubdivisions(), 7);
    EXPECT_TRUE(compound.hasDottedNote());
    EXPECT_TRUE(compound.hasEmptyTuplet());
    EXPECT_EQ(compound.shortestNoteValue(), NoteValueBase64::sixteenth);
}

struct JoinCase {
    const char* name;
    Shape first, second;
    bool joins;
    // When joins is false, these fields and secondNext are left at defaults and never compared.
    BeamType firstBoundary;  // the first group's last element afterwards
    BeamType secondStart;    // the second group's first element afterwards
    std::optional<BeamType> secondNext;
};

TEST(BeatPairing, JoinsBeamsAcrossTheBoundary) {
    // The beam expected on a rest that sits at the boundary.
    const BeamType restBeam = BeamType::middle({1, 0}, {1, 0});
    const JoinCase cases[] = {
        {"sixteenth pairs",
         {"nn", 2},
         {"nn", 2},
         true,
         BeamType::middle({2, 0}, {1, 0}),
         BeamType::middle({1, 0}, {2, 0}),
         std::nullopt},
        {"lone eighth then sixteenths",
         {"n", 2},
         {"nn", 2},
         true,
         BeamType::beamStart({1, 0}),
         BeamType::middle({1, 0}, {2, 0}),
         std::nullopt},
        {"sixteenths then a rest and a note",
         {"nn", 2},
         {"rn", 2},
         true,
         BeamType::middle({2, 0}, {1, 0}),
         restBeam,
         BeamType::beamEnd({2, 0})},
        {"note then rest, then sixteenths",
         {"nr", 2},
         {"nn", 2},
         true,
         restBeam,
         BeamType::middle({1, 0}, {2, 0}),
         std::nullopt},
        {"first group all rests", {"rr", 2}, {"nn", 2}, false, {}, {}, std::nullopt},
        {"second group two rests", {"nn", 2}, {"rr", 2}, false, {}, {}, std::nullopt},
        {"second group starts with a quarter", {"nn", 2}, {"n", 4}, false, {}, {}, std::nullopt},
    };
    // joiningBeams gives a pair of rewritten groups, or none when the first group is all rests,
    // the second is two rests, or the second starts with a quarter.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const NoteGroup a = groupFrom(c.first.states, c.first.length);
        const NoteGroup b = groupFrom(c.second.states, c.second.length);
        const auto joined = a.joiningBeams(b);
        ASSERT_EQ(joined.has_value(), c.joins);
        if (!joined) continue;
        EXPECT_EQ(joined->first.noteOrRestElements().back().beamType, c.firstBoundary);
        EXPECT_EQ(joined->second.noteOrRestElements()[0].beamType, c.secondStart);
        if (c.secondNext) {
            EXPECT_EQ(joined->second.noteOrRestElements()[1].beamType, *c.secondNext);
        }
        // Only beams change: the text rendering still shows the halves apart.
        EXPECT_EQ(joined->first.stringRendering(), a.stringRendering());
        EXPECT_EQ(joined->first.noteOrRestElements().back().glyph, a.noteOrRestElements().back().glyph);
        // Equal visual ids show that the visual hash ignores beam types.
        EXPECT_EQ(joined->second.idUniqueToNoteRestVisual(), b.idUniqueToNoteRestVisual());
        // A one-element group's front is also its boundary element, which does change, as the lone
        // eighth becoming beamStart shows.
        if (a.noteOrRestElements().size() > 1) {
            EXPECT_EQ(joined->first.noteOrRestElements().front().beamType,
                      a.noteOrRestElements().front().beamType);
        }
    }
}

TEST(BeatPairing, PairsOnlyHalvesThatStartOnABeat) {
    struct Case {
        std::vector<int> lengths;
        std::vector<bool> changed;
    };
    // Starts run as sums of lengths: {4, 2, 2} starts at 0, 4 and 6, so the halves at 4 pair up;
    // in {2, 2, 2, 2} the second half is already taken when the one at 2 comes up.
    const Case cases[] = {
        {{2, 2, 4, 4, 4}, {true, true, false, false, false}},
        {{2, 2, 2, 2}, {true, true, true, true}},  // pairs at 0 and 4; the one at 2 is skipped
        {{2, 2, 2, 2, 2}, {true, true, true, true, false}},
        {{4, 2, 2}, {false, true, true}},
        {{2, 4, 2, 2}, {false, false, false, false}},  // the halves at 6 are off the beat
        {{2}, {false}},
    };
    for (const auto& c : cases) {
        std::vector<NoteGroup> groups;
        // Length 2 builds a half-beat "nn" and anything else a four-note beat.
        for (int length : c.lengths) groups.push_back(groupFrom(length == 2 ? "nn" : "nnnn", length));
        // The copy gives each group's state before pairing to compare against.
        const auto before = groups;
        pairBeats(groups);
        for (std::size_t i = 0; i < groups.size(); ++i) {
            EXPECT_EQ(groups[i] != before[i], c.changed[i]) << "group " << i << " of " << c.lengths.size();
        }
    }
}

TEST(BeatPairing, UpdateElementPastTheEndIsLoggedAndIgnored) {
    DevLogCapture log;
    NoteGroup group = groupFrom("nn", 2);
    const NoteGroup before = group;
    // Index 2 is one past the last element of this two-element group.
    group.updateElement(2, NoteOrRestElement());
    EXPECT_EQ(group, before);
    // The log text is matched exactly.
    EXPECT_TRUE(log.contains(
        "Attempting to update invalid noteOrRestElement index - probably a note group over bar line"));
}

}  // namespace
}  // namespace tickora::notation
