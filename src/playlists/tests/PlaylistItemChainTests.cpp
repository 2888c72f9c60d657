// Chaining items: the expander's play order through repeats, sections and
// alternate endings (with its log lines), the combiner's items per time
// signature, and the refusal of runs too long to hold.
#include <gtest/gtest.h>

#include "PlaylistsFixture.h"
#include "playlists/AlternateRepeatEndings.h"
#include "playlists/PlaylistItemCombiner.h"
#include "playlists/PlaylistItemExpander.h"
#include "store/Metronome.h"

namespace tickora::testing {
namespace {

using Items = std::vector<std::shared_ptr<SetlistSong>>;

// Each test builds marker and item runs on the fixture's gig playlist, then reads the results back
// as names or as stored row counts.
class PlaylistItemChainTest : public PlaylistsFixture {
  protected:
    // A repeat-start marker carries 0 in the field that the other markers use for passes or
    // endings.
    std::shared_ptr<SetlistSong> start() { return marker(gig, SetlistSong::kRepeatStartMarker, 0); }
    // The count is how many times the section between the nearest start and this end plays; as the
    // second expansion case shows, end(0) still plays the section once.
    std::shared_ptr<SetlistSong> end(std::uint16_t passes) {
        return marker(gig, SetlistSong::kRepeatEndMarker, passes);
    }
    // The chosen endings are folded into one set and stored through storedRepeats, so an ending
    // past what storage holds is lost here (see EndingsSetAlgebra).
    std::shared_ptr<SetlistSong> ending(std::initializer_list<AlternateRepeatEndings> members) {
        return marker(gig, SetlistSong::kAlternateEnding,
                      AlternateRepeatEndings::fromMembers(members).storedRepeats());
    }
    // Runs a fresh expander over the items and checks that what it returns is exactly the list of
    // copies it reports making, in the same order.
    std::vector<std::string> expanded(const Items& items) {
        PlaylistItemExpander expander;
        const auto flat = expander.expandItems(items);
        EXPECT_EQ(flat, expander.copiedSetlistSongs());
        return names(flat);
    }
    // Counts the rows of one entity in the fixture's store, so a test can tell whether copies were
    // kept or dropped.
    std::size_t storedCount(const char* entity) {
        FetchRequest request(entity);
        return view->countForFetchRequest(request).value();
    }
};

// The values act as bit flags, with ending n at 2^(n−1): {1, 3} is 1 + 4 = 5, adding ending 2
// gives 7, and {1, 3} xor {3, 4} leaves {1, 4} = 1 + 8 = 9.
TEST_F(PlaylistItemChainTest, EndingsSetAlgebra) {
    using E = AlternateRepeatEndings;
    const E oneThree = E::fromMembers({E::ending1(), E::ending3()});
    EXPECT_EQ(oneThree.rawValue, 5u);
    EXPECT_TRUE(oneThree.playsOnPass(3));
    EXPECT_FALSE(oneThree.playsOnPass(2));
    EXPECT_EQ(E::offeredEndings().back().rawValue, 32u);
    EXPECT_EQ(oneThree.unionWith(E::ending2()).rawValue, 7u);
    EXPECT_EQ(oneThree.subtracting(E::ending1()), E::ending3());
    EXPECT_EQ(oneThree.symmetricDifference(E::fromMembers({E::ending3(), E::ending4()})).rawValue, 9u);
    EXPECT_TRUE(E::ending3().isSubsetOf(oneThree));
    EXPECT_TRUE(E::ending2().isDisjointWith(oneThree));
    EXPECT_EQ(E::ending(17).storedRepeats(), 0) << "only 16 endings survive storage";
}

TEST_F(PlaylistItemChainTest, ExpansionFollowsRepeatsSectionsAndEndings) {
    using E = AlternateRepeatEndings;
    {
        // The worked example: A, start, B×2, {1} C, {2} D, end×2, E.
        Items run{item(gig, "A"),         start(),        item(gig, "B", 0, 2),
                  ending({E::ending1()}), item(gig, "C"), ending({E::ending2()}),
                  item(gig, "D"),         end(2),         item(gig, "E")};
        // Trace: A plays once; pass 1 plays B twice, then C, because ending {1} matches and {2}
        // does not; pass 2 plays B twice, then D; E follows the section.
        EXPECT_EQ(expanded(run), (std::vector<std::string>{"A", "B", "B", "C", "B", "B", "D", "E"}));
    }
    {
        // Endings {1, 3} over three passes; an item of 0 repeats plays once; an end count of 0 plays once.
        Items run{start(),
                  item(gig, "X", 0, 0),
                  ending({E::ending1(), E::ending3()}),
                  item(gig, "Y"),
                  end(3),
                  start(),
                  item(gig, "Z"),
                  end(0)};
        // X is listed once per pass even with 0 repeats, and Y sits under {1, 3}, so passes 1, 2
        // and 3 give X Y, then X, then X Y; the second section ends with 0 and plays Z once.
        EXPECT_EQ(expanded(run), (std::vector<std::string>{"X", "Y", "X", "X", "Y", "Z"}));
    }
}

TEST_F(PlaylistItemChainTest, StrayMarkersAreLoggedAndSkipped) {
    using E = AlternateRepeatEndings;
    // Three faults: the leading ending has no open section, the second start is nested in the
    // first, and the last start never finds an end. Each is logged and skipped, and the items
    // around them still play.
    Items run{ending({E::ending1()}), item(gig, "A"), start(), start(),
              item(gig, "B"),         end(2),         start(), item(gig, "C")};
    // B plays twice because the first start still pairs with end(2), and C, after the unmatched
    // start, plays once.
    EXPECT_EQ(expanded(run), (std::vector<std::string>{"A", "B", "B", "C"}));
    EXPECT_TRUE(
        logged("Warning: Alternate ending marker found outside of a repeat section at index 0. Skipping."));
    EXPECT_TRUE(logged("Warning: Nested repeat start found at index 0. Skipping."));
    EXPECT_TRUE(logged("Error: No matching repeat end found for repeat start at index 6."));
}

TEST_F(PlaylistItemChainTest, CombiningMakesOneItemPerTimeSignatureAfterTheLastChosenRow) {
    item(gig, "Before");
    // A plays twice and B gets a 3/4 metronome, so the two chosen items differ in time signature
    // and must give two combined items.
    auto a = item(gig, "A", 0, 2);
    auto b = item(gig, "B");
    b->preset()->met0()->setDefaultValuesForMetronomeWithTimeSigTop(3, 4);
    item(gig, "After");
    // Counts taken before combining; after the save they show that the combined items are added
    // and the chosen ones are not replaced.
    const std::size_t itemsBefore = storedCount("SetlistSong");
    const std::size_t presetsBefore = storedCount("Preset");

    const auto made = PlaylistItemCombiner::combineSetlistSongs({a, b}, gig, "N");
    ASSERT_EQ(made.size(), 2u);
    // The new items go right after B, the last chosen row, and ahead of After; the second new item
    // takes the suffix " ( 1)".
    EXPECT_EQ(names(gig->setlistSongs()),
              (std::vector<std::string>{"Before", "A", "B", "N", "N ( 1)", "After"}));
    const auto line = made[0]->preset()->met0();
    const auto single = a->preset()->met0();
    // The first combined item's metronome holds A's rate list twice, one copy per repeat, so the
    // combined item itself plays once (repeats 1).
    EXPECT_EQ(line->rateList().asArray()->size(), 2 * single->rateList().asArray()->size())
        << "A plays twice";
    EXPECT_EQ(made[1]->preset()->met0()->timeSignatureTopValue(), 3);
    EXPECT_EQ(made[0]->preset()->repeatsValue(), 1);

    // Only the two new items (each with its own preset) are left once saved.
    ASSERT_TRUE(view->save());
    EXPECT_EQ(storedCount("SetlistSong"), itemsBefore + 2);
    EXPECT_EQ(storedCount("Preset"), presetsBefore + 2);
    EXPECT_EQ(names({a, b}), (std::vector<std::string>{"A", "B"})) << "the chosen items stay";
    // With no items there is no index, which is reported as -1, and combining nothing makes
    // nothing.
    EXPECT_EQ(PlaylistItemCombiner::maxSongIndex({}), -1);
    EXPECT_TRUE(PlaylistItemCombiner::combineSetlistSongs({}, gig, "N").empty());
}

TEST_F(PlaylistItemChainTest, RunsTooLongToHoldAreRefusedBeforeAnyCopy) {
    // 65,535 passes of an item repeated 65,535 times.
    Items run{start(), item(gig, "Loop", 0, 65535), end(65535)};
    // Counts both saved rows and unsaved insertions, so a copy made and left unsaved would still
    // show up.
    const std::size_t before = storedCount("SetlistSong") + view->insertedObjects().size();
    // sizeOf works out 65,535 × 65,535 = 4,294,836,225 entries without expanding anything, and
    // fits() rejects that size.
    const auto size = PlaylistItemExpander::sizeOf(run);
    EXPECT_FALSE(size.fits());
    PlaylistItemExpander expander;
    // The expander returns nothing and logs kTooLong; the count below shows that no partial copies
    // were inserted first.
    EXPECT_TRUE(expander.expandItems(run).empty());
    EXPECT_TRUE(logged(PlaylistItemExpander::kTooLong));
    EXPECT_EQ(storedCount("SetlistSong") + view->insertedObjects().size(), before);
    // The combiner goes through the same refusal and makes no item.
    EXPECT_TRUE(PlaylistItemCombiner::combineSetlistSongs(run, gig, "N").empty());
}

}  // namespace
}  // namespace tickora::testing
