// The commands that restructure the loaded playlist: numbered copies, count-ins,
// repeat markers and groups, over the real store, the playlists subsystem's
// real item operations and the manual main queue.
#include "ChosenItemsFixture.h"
#include "library/screen/LibraryTempoEntry.h"
#include "playlists/PlaylistHelpers.h"

namespace tickora::testing {
namespace {

// Fixture that gives these tests short access to the playlist commands and to their duplicate
// operations; choosing items, building playlists and reading names come from ChosenItemsFixture.
class PlaylistCommands : public ChosenItemsFixture {
  protected:
    LibraryPlaylistCommands& commands() { return library->playlistCommands(); }
    LibraryDuplicates& duplicates() { return commands().duplicates(); }
    // Collects each item's section-item type value in playlist order; the repeat test below
    // expects 0 for a plain item, 1 for a repeat start marker and 2 for a repeat end marker.
    std::vector<std::int64_t> kinds(const Setlist::Ptr& playlist) {
        std::vector<std::int64_t> out;
        for (const auto& item : playlist->setlistSongs()) out.push_back(item->isSectionItemOfTypeValue());
        return out;
    }
};

// Each case gives the playlist, the chosen rows, the copy count entered on the keypad, whether
// copies are numbered, and the names expected afterwards.
TEST_F(PlaylistCommands, CopiesAreNumberedOnAndPlacedAfterARunOrAtTheEnd) {
    struct Case {
        std::vector<std::string> playlist;
        std::vector<int> chosen;
        std::int64_t count;
        bool autoNumber;
        std::vector<std::string> after;
    };
    // Traced: "Verse 1" copied twice continues its number as "Verse 2" and "Verse 3"; "Groove" has
    // no number, so its copies are "Groove 1" and "Groove 2"; "Groove 7/8" gets " 1" appended;
    // chosen rows 0 and 1 form one run, so their copies go before "End"; unnumbered copies of rows
    // 2 and 5 go at the end; a count of 0 changes nothing.
    const std::vector<Case> cases = {
        {{"Verse 1", "End"}, {0}, 2, true, {"Verse 1", "Verse 2", "Verse 3", "End"}},
        {{"Groove"}, {0}, 2, true, {"Groove", "Groove 1", "Groove 2"}},
        {{"Groove 7/8"}, {0}, 1, true, {"Groove 7/8", "Groove 7/8 1"}},
        {{"Verse 1", "Chorus", "End"}, {0, 1}, 1, true, {"Verse 1", "Chorus", "Verse 2", "Chorus 2", "End"}},
        {{"a", "b", "c", "d", "e", "f"}, {2, 5}, 1, false, {"a", "b", "c", "d", "e", "f", "c", "f"}},
        {{"Verse 1", "b"}, {0}, 0, true, {"Verse 1", "b"}},
    };
    for (const auto& c : cases) {
        auto playlist = playlistWith(c.playlist);
        choose(playlist, c.chosen);
        // Asking for copies only opens the keypad, and its caller tag records whether the copies
        // are numbered; the copies are made when the count is passed to
        // duplicateItemsWithDuplicateNumber.
        duplicates().duplicateItemsDuplicatingSections(false, c.autoNumber);
        ASSERT_TRUE(screen.keypad);
        EXPECT_EQ(screen.keypad->calledBy, c.autoNumber ? kTempoCallerCopiesNumbered : kTempoCallerCopies);
        library->operations().duplicateItemsWithDuplicateNumber(c.count, false, c.autoNumber);
        settle();
        EXPECT_EQ(names(playlist), c.after) << c.playlist.front() << " x " << c.count;
        // Every case, including a count of 0, ends with no items left to act on and select mode
        // off.
        EXPECT_TRUE(library->state().setlistSongsToPerformActionOn.empty());
        EXPECT_FALSE(TKState::isInLibrarySelectMode());
    }
}

// With sections duplicated, choosing a header copies the header and its items up to the next
// header, and the copy goes right after that section.
TEST_F(PlaylistCommands, DuplicatingASectionCopiesItsItemsBehindTheHeader) {
    auto playlist = playlistWith({"#Intro", "a", "b", "#Verse", "c"});
    choose(playlist, {0});
    duplicates().duplicateItemsDuplicatingSections(true);
    EXPECT_EQ(screen.keypad->calledBy, kTempoCallerCopiesWithSections);
    library->operations().duplicateItemsWithDuplicateNumber(1, true, false);
    EXPECT_EQ(names(playlist),
              (std::vector<std::string>{"#Intro", "a", "b", "#Intro", "a", "b", "#Verse", "c"}));
}

// With nothing chosen the answers are 10000 for the lowest row and 0 for the highest; with rows
// chosen they are the minimum and maximum, whatever order the rows were chosen in.
TEST_F(PlaylistCommands, RowsOfTheSelectionHaveFixedAnswersWhenNothingIsSelected) {
    auto playlist = playlistWith({"a", "b", "c"});
    choose(playlist, {});
    EXPECT_EQ(duplicates().lowestRowFromSelectedSetlistSongs(), 10000);
    EXPECT_EQ(duplicates().highestRowFromSelectedSetlistSongs(), 0);
    choose(playlist, {2, 1});
    EXPECT_EQ(duplicates().lowestRowFromSelectedSetlistSongs(), 1);
    EXPECT_EQ(duplicates().highestRowFromSelectedSetlistSongs(), 2);
}

// A start marker goes before the first chosen item and an end marker after the last, with the end
// marker set to 2 repeats; for a section the markers go inside the header, around its items, and
// stop before the next header.
TEST_F(PlaylistCommands, RepeatMarkersEncloseTheSelectionOrTheSectionContents) {
    auto playlist = playlistWith({"a", "b", "c"});
    choose(playlist, {0, 1});
    duplicates().repeatSelected();
    settle();
    EXPECT_EQ(names(playlist), (std::vector<std::string>{"\u2297Repeat", "a", "b", "\u2297Repeat", "c"}));
    EXPECT_EQ(kinds(playlist), (std::vector<std::int64_t>{1, 0, 0, 2, 0}));
    EXPECT_EQ(playlist->setlistSongAtIndexPath(3)->overrideRepeatsValue(), 2);

    auto sections = playlistWith({"#Intro", "a", "b", "#Out", "c"});
    choose(sections, {0});
    duplicates().repeatSection();
    EXPECT_EQ(names(sections),
              (std::vector<std::string>{"#Intro", "\u2297Repeat", "a", "b", "\u2297Repeat", "#Out", "c"}));
}

// A help page, a repeat marker and an alternate ending are added next to the two items, and then
// every row is chosen; count-ins must appear only before "a" and "b".
TEST_F(PlaylistCommands, CountInsGoBeforeEachChosenItemButNotBeforeSystemRows) {
    auto playlist = playlistWith({"a", "b"});
    load(playlist);
    PlaylistHelpers::addHelpWebPageTo(playlist, "Help", "https://example.com/help");
    commands().insertions().addRepeatMarkerWithReps(0, -1);
    commands().insertions().addAltEnding(1, "1.");
    std::vector<int> all;
    // Rows are counted after the insertions, so the added rows are chosen as well.
    for (int row = 0; row < std::int64_t(playlist->setlistSongs().size()); ++row) all.push_back(row);
    choose(playlist, all);
    duplicates().addCountInToSelected();
    std::vector<std::string> countedBefore;
    const auto items = playlist->setlistSongs();
    // Records the name of the item that follows each count-in; stopping one before the last item
    // keeps items[i + 1] in range.
    for (std::size_t i = 0; i + 1 < items.size(); ++i)
        if (items[i]->preset() && items[i]->preset()->isACountIn())
            countedBefore.push_back(items[i + 1]->preset()->name());
    EXPECT_EQ(countedBefore, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(TKState::isInLibrarySelectMode());
}

// Grouping asks for a name once, with an empty prefill, and then replaces rows 1 and 2 with a
// single group link whose linked playlist is hidden and holds "b" and "c".
TEST_F(PlaylistCommands, AGroupTakesTheItemsIntoAHiddenPlaylistAndUngroupingRestoresThem) {
    auto playlist = playlistWith({"a", "b", "c", "d"});
    choose(playlist, {1, 2});
    answers.push_back("Bridge");
    commands().groups().groupSelected();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].title, "Group Items");
    EXPECT_EQ(prompts[0].placeholder, std::optional<std::string>("Enter Name for Group"));
    EXPECT_EQ(prompts[0].prefilledText, "");
    // Four items with two of them grouped leave three rows: "a", the link and "d".
    ASSERT_EQ(playlist->setlistSongs().size(), 3u);
    auto link = playlist->setlistSongAtIndexPath(1);
    ASSERT_TRUE(link->isGroupLink());
    auto group = link->preset()->linkedSetlist();
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->isHiddenValue());
    EXPECT_EQ(names(group), (std::vector<std::string>{"b", "c"}));

    // Ungrouping anything but one group link does nothing.
    choose(playlist, {0});
    commands().groups().ungroupLinkedItem();
    EXPECT_EQ(playlist->setlistSongs().size(), 3u);

    // Ungrouping the link puts its items back in their place and deletes the hidden playlist.
    choose(playlist, {1});
    commands().groups().ungroupLinkedItem();
    EXPECT_EQ(names(playlist), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(group->isDeleted());
}

// Choosing a header prefills the group name with the header's own text, and the group takes the
// header together with its items up to the next header.
TEST_F(PlaylistCommands, ASectionHeaderProposesItsNameAndGoesIntoTheGroupWithItsItems) {
    auto playlist = playlistWith({"#Chorus", "a", "b", "#Out", "c"});
    choose(playlist, {0});
    answers.push_back("Chorus");
    commands().groups().groupSelected();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].prefilledText, "#Chorus");
    ASSERT_TRUE(playlist->setlistSongAtIndexPath(0)->isGroupLink());
    EXPECT_EQ(names(playlist->setlistSongAtIndexPath(0)->preset()->linkedSetlist()),
              (std::vector<std::string>{"#Chorus", "a", "b"}));
}

}  // namespace
}  // namespace tickora::testing
