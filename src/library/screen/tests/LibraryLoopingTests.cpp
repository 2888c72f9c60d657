// Looping chosen rows, chaining and splitting, over the real store and the
// playlists subsystem's real item operations.
#include "ChosenItemsFixture.h"

namespace tickora::testing {
namespace {

class LoopingChosenItems : public ChosenItemsFixture {
  protected:
    // Gives each test the looping part of the chosen-items object the fixture builds.
    LibraryLooping& looping() { return items().looping(); }
};

TEST_F(LoopingChosenItems, RowsThreeOrMoreApartAskWhetherTheRowsBetweenLoopToo) {
    struct Case {
        std::vector<int> rows;
        std::set<std::int64_t> soloedAtOnce;  // empty: the question is asked
    };
    // Rows 1 and 3, or 0 and 1, are looped at once. Rows 1 and 4, or 0 and 5, ask first, so the
    // question starts at a gap of three rows.
    const std::vector<Case> cases = {{{1, 3}, {1, 3}}, {{0, 1}, {0, 1}}, {{1, 4}, {}}, {{0, 5}, {}}};
    for (const auto& c : cases) {
        auto playlist = playlistWith({"a", "b", "c", "d", "e", "f"});
        choose(playlist, c.rows);
        // Alerts from earlier cases are cleared so that each case counts only its own.
        screen.styled.clear();
        looping().playlistSoloButtonTouched();
        if (!c.soloedAtOnce.empty()) {
            EXPECT_EQ(soloed(playlist), c.soloedAtOnce);
            EXPECT_TRUE(screen.styled.empty());
            continue;
        }
        ASSERT_EQ(screen.styled.size(), 1u);
        EXPECT_EQ(screen.lastStyled().title, kWhatToLoop);
        EXPECT_EQ(screen.lastStyled().titles(), (std::vector<std::string>{kTwoItems, kEverythingBetween, kCancelAlertAction}));
        EXPECT_TRUE(soloed(playlist).empty());
        screen.lastStyled().tap(kEverythingBetween);
        std::set<std::int64_t> between;
        // Everything between means every row from the first chosen to the last, both ends
        // included. The HUD reports that count.
        for (auto r = c.rows.front(); r <= c.rows.back(); ++r) between.insert(r);
        EXPECT_EQ(soloed(playlist), between);
        EXPECT_TRUE(TKState::itemsAreSoloed());
        EXPECT_EQ(screen.huds.back(), std::to_string(between.size()) + " items looped");
    }
}

TEST_F(LoopingChosenItems, ChoosingEveryRowLoopsNothingAndLeavesSelectMode) {
    auto playlist = playlistWith({"a", "b", "c"});
    // Looping every row would be no loop at all, so nothing is soloed and select mode ends.
    choose(playlist, {0, 1, 2});
    looping().playlistSoloButtonTouched();
    EXPECT_TRUE(soloed(playlist).empty());
    EXPECT_FALSE(TKState::isInLibrarySelectMode());
    EXPECT_FALSE(TKState::itemsAreSoloed());
}

TEST_F(LoopingChosenItems, HeadersLoopTheirSectionsAndAMixedChoiceOnlyItsRows) {
    auto playlist = playlistWith({"#One", "a", "b", "#Two", "c", "#Three", "d"});
    // Two headers loop their whole sections: "#One" covers rows 0 to 2 and "#Two" covers rows 3
    // and 4. "#Three" is not chosen, so it stays out.
    choose(playlist, {0, 3});
    looping().playlistSoloButtonTouched();
    EXPECT_EQ(soloed(playlist), (std::set<std::int64_t>{0, 1, 2, 3, 4}));

    auto other = playlistWith({"#One", "a", "b", "c"});
    // A header chosen together with an item does not expand its section, so only the chosen rows 0
    // and 2 loop.
    choose(other, {0, 2});
    looping().playlistSoloButtonTouched();
    EXPECT_EQ(soloed(other), (std::set<std::int64_t>{0, 2}));
}

TEST_F(LoopingChosenItems, NothingChosenWarnsAndASoloedChoiceOffersRemoval) {
    auto playlist = playlistWith({"a", "b", "c", "d"});
    choose(playlist, {});
    looping().playlistSoloButtonTouched();
    ASSERT_EQ(screen.styled.size(), 1u);
    EXPECT_EQ(screen.lastStyled().title, kWhoopsTitle);
    EXPECT_EQ(screen.lastStyled().message, std::string(kSelectBeforeLooping));

    choose(playlist, {1, 2});
    looping().playlistSoloButtonTouched();
    EXPECT_TRUE(screen.loopSelected);
    // The same rows again: remove them or clear the loop.
    looping().playlistSoloButtonTouched();
    EXPECT_EQ(screen.lastStyled().title, kRemoveOrClear);
    EXPECT_EQ(screen.lastStyled().titles(), (std::vector<std::string>{kRemoveSelected, kClearLooping, kCancelAlertAction}));
    screen.huds.clear();
    screen.lastStyled().tap(kRemoveSelected);
    EXPECT_TRUE(soloed(playlist).empty());
    EXPECT_EQ(screen.huds, (std::vector<std::string>{"2 items removed", "0 items looped"}));
    EXPECT_FALSE(screen.loopSelected);

    // Other rows while some loop: add to them or replace them.
    choose(playlist, {0});
    looping().playlistSoloButtonTouched();
    // Different rows while a loop exists prompt add-or-replace. Adding gives the union of the old
    // and new rows.
    choose(playlist, {3});
    looping().playlistSoloButtonTouched();
    EXPECT_EQ(screen.lastStyled().title, kAddOrReplace);
    screen.lastStyled().tap(kAddToExisting);
    EXPECT_EQ(soloed(playlist), (std::set<std::int64_t>{0, 3}));
}

TEST_F(LoopingChosenItems, TheLoopButtonFollowsTheLoopAndIsOffOutsideAutoAdvance) {
    auto playlist = playlistWith({"a", "b", "c"});
    choose(playlist, {});
    // The button stays disabled until something is chosen. Its selected state shows only when the
    // choice matches the current loop.
    looping().updateClearLoopingButton();
    EXPECT_FALSE(screen.loopEnabled);
    choose(playlist, {1});
    looping().updateClearLoopingButton();
    EXPECT_TRUE(screen.loopEnabled);
    EXPECT_FALSE(screen.loopSelected);
    looping().playlistSoloButtonTouched();
    EXPECT_TRUE(screen.loopSelected);
    choose(playlist, {0});
    looping().updateClearLoopingButton();
    EXPECT_FALSE(screen.loopSelected);
    EXPECT_TRUE(screen.loopEnabled);

    // With auto-advance off, the button is both disabled and unselected, and the cancel-loop
    // control is hidden.
    playlist->setAutoAdvanceValue(false);
    looping().updateClearLoopingButton();
    EXPECT_FALSE(screen.loopEnabled);
    EXPECT_FALSE(screen.loopSelected);
    EXPECT_TRUE(screen.cancelLoopHidden);
}

TEST_F(LoopingChosenItems, SoloedRowsFollowTheirItemsThroughMovesAndRemovals) {
    auto playlist = playlistWith({"a", "b", "c", "d", "e"});
    choose(playlist, {1, 2});
    looping().playlistSoloButtonTouched();
    // "a" is dragged below "e": the loop still holds "b" and "c".
    auto all = playlist->setlistSongs();
    library->state().selectedSetlistSongs.clear();
    // Moving "a" from row 0 to row 4 shifts "b" and "c" up to rows 0 and 1. The loop follows them
    // there.
    library->moves().moveRowAtIndexPath(IndexPath{0, 0}, IndexPath{0, 4});
    EXPECT_EQ(soloed(playlist), (std::set<std::int64_t>{0, 1}));
    // "b" and "c" go to the end.
    playlist->setSetlistSongs({all[0], all[3], all[4], all[1], all[2]});
    looping().followSoloedItems();
    EXPECT_EQ(soloed(playlist), (std::set<std::int64_t>{3, 4}));
    // A removed item leaves the loop; the other keeps its place.
    view->deleteObject(all[1]);
    // Pending changes are processed first so that the deletion of "b" is visible when the loop is
    // followed. Only "c" remains looped.
    view->processPendingChanges();
    looping().followSoloedItems();
    ASSERT_EQ(soloed(playlist).size(), 1u);
    EXPECT_EQ(playlist->setlistSongAtIndexPath(*soloed(playlist).begin()), all[2]);
}

TEST_F(LoopingChosenItems, ChainingMakesANewItemAndLoadsIt) {
    auto playlist = playlistWith({"a", "b", "c"});
    choose(playlist, {0, 1});
    // The answer is queued before the prompt appears. The queued main-queue work then creates the
    // chained item, adds it as a fourth item, loads it, and ends select mode.
    answers.push_back("Chained");
    items().chainAndSplit().chainPresetsTogether();
    mainQueue->runPending();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].title, kChainTogetherTitle);
    EXPECT_EQ(prompts[0].actionButtonTitle, kCreateChain);
    EXPECT_EQ(playlist->setlistSongsCount(), 4u);
    ASSERT_TRUE(app().currentlyLoadedSetlistSong);
    EXPECT_EQ(app().currentlyLoadedSetlistSong->preset()->name(), "Chained");
    EXPECT_FALSE(TKState::isInLibrarySelectMode());
}

TEST_F(LoopingChosenItems, SplittingALibraryPresetMakesAPlaylistThatGoesAgainOnCancel) {
    auto source = bar("Groove", 90);
    source->met0()->setRateList(Value(Array{Value(4), Value(4), Value(4)}));
    source->met0()->setRateListNoteRates(Value(Array{Value(16), Value(16), Value(16)}));
    Setlist::getDefaultSetlistInMoc(*view);  // the new playlist copies its settings
    const auto before = Setlist::getAllSetlistsInManagedObjectContext(*view).size();
    // With no answer queued the prompt is cancelled. It was prefilled with "1", and no playlist is
    // created.
    items().chainAndSplit().splitPreset(source);  // no answer: cancelled
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].actionButtonTitle, kCreatePlaylistFromBars);
    EXPECT_EQ(prompts[0].prefilledText, "1");
    EXPECT_EQ(Setlist::getAllSetlistsInManagedObjectContext(*view).size(), before);

    answers.push_back("1");
    items().chainAndSplit().splitPreset(source);
    // The split playlist is named after its source and has auto-advance on. Its auto-disabled lock
    // value is the source's tempo of 90.
    mainQueue->runPending();
    auto split = app().currentlyLoadedSetlist();
    ASSERT_TRUE(split);
    EXPECT_EQ(split->name(), "Groove - split");
    EXPECT_TRUE(split->autoAdvanceValue());
    EXPECT_FLOAT_EQ(split->tempoLockValueWhenAutoDisabled(), 90.0f);
    EXPECT_GE(split->setlistSongsCount(), 1u);
}

TEST(StartBarNumber, TypedTextIsClampedToTheBarCountersRange) {
    // Leading spaces and any text after the number are ignored. Text that is not a number, or a
    // number below 1, gives 1. Overlarge input stops at 32767, the largest signed 16-bit value.
    EXPECT_EQ(LibraryChainAndSplit::startBarNumberFrom("5"), 5);
    EXPECT_EQ(LibraryChainAndSplit::startBarNumberFrom(" 12 bars"), 12);
    EXPECT_EQ(LibraryChainAndSplit::startBarNumberFrom("x"), 1);
    EXPECT_EQ(LibraryChainAndSplit::startBarNumberFrom("-4"), 1);
    EXPECT_EQ(LibraryChainAndSplit::startBarNumberFrom("99999999999999999999"), 32767);
}

}  // namespace
}  // namespace tickora::testing
