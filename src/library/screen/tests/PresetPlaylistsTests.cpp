// Library presets into playlists: a tapped preset that waits for the next cycle,
// presets added to the loaded playlist, and the playlists made from presets
// (with a count-in, with a tempo change per loop, for a video link).
#include "ChosenItemsFixture.h"
#include "preferences/Prefs.h"

namespace tickora::testing {
namespace {

// The preset-playlist model is reached through the library's playlist commands each time, rather
// than being kept by the fixture.
class PresetPlaylists : public ChosenItemsFixture {
  protected:
    LibraryPresetPlaylists& model() { return library->playlistCommands().presetPlaylists(); }
};

// While playing, with waiting for the next cycle on, a tapped preset is only remembered as the
// last tapped one and the loaded preset stays. With waiting off, it loads at once and the
// remembered tap is cleared. Playing is switched off at the end so the next test does not start
// playing.
TEST_F(PresetPlaylists, ATappedPresetWaitsForTheNextCycleWhilePlaying) {
    auto first = bar("First", 100);
    auto second = bar("Second", 90);
    model().loadPresetAppropriately(first);
    EXPECT_EQ(app().currentlyLoadedPreset(), first);

    prefs().shouldWaitForNextCycle = true;
    TKState::setIsPlayingTo(true);
    model().loadPresetAppropriately(second);
    EXPECT_EQ(app().currentlyLoadedPreset(), first);
    EXPECT_EQ(app().lastTappedPreset, second);

    prefs().shouldWaitForNextCycle = false;
    model().loadPresetAppropriately(second);
    EXPECT_EQ(app().currentlyLoadedPreset(), second);
    EXPECT_FALSE(app().lastTappedPreset);
    TKState::setIsPlayingTo(false);
}

// The playlist takes the first selected preset's name. The count-in is named after that preset and
// comes before the presets, in their selected order. Auto advance and continued playing are both
// on, and the new playlist is loaded.
TEST_F(PresetPlaylists, ACountInPlaylistStartsWithACountInBeforeTheFirstPreset) {
    library->state().selectedPresets = {bar("Groove", 100), bar("Fill", 110)};
    auto playlist = model().createPlaylistAndAddCountIn();
    ASSERT_TRUE(playlist);
    EXPECT_EQ(playlist->name(), "Groove + count in");
    EXPECT_EQ(names(playlist), (std::vector<std::string>{"Count-in (Groove)", "Groove", "Fill"}));
    EXPECT_TRUE(playlist->autoAdvanceValue());
    EXPECT_TRUE(playlist->autoAdvanceContinuePlayingValue());
    EXPECT_EQ(app().currentlyLoadedSetlist(), playlist);
}

// The playlist name gets the arrow prefix, and an explanatory item is added next to the preset. A
// bpm change of 5 per loop is used, with looping enabled.
TEST_F(PresetPlaylists, ATempoChangePlaylistChangesFiveBpmPerLoopWhenItsChangeWasZero) {
    auto preset = bar("Scale", 80);
    library->state().selectedPresets = {preset};
    auto playlist = model().createPlaylistWithAutoTempoChangeCalledFromSequencer(false);
    ASSERT_TRUE(playlist);
    EXPECT_EQ(playlist->name(), "\u2195 Scale");
    EXPECT_EQ(playlist->bpmChangeValue(), 5);
    EXPECT_TRUE(playlist->bpmChangeEnabledValue());
    EXPECT_TRUE(playlist->autoAdvanceLoopingEnabledValue());
    const auto items = names(playlist);
    EXPECT_NE(std::find(items.begin(), items.end(), "\u27FFAbout Auto Tempo Change"), items.end());
    EXPECT_NE(std::find(items.begin(), items.end(), "Scale"), items.end());
}

// Each refused link gives one message, so three links give three messages.
TEST_F(PresetPlaylists, AVideoPlaylistRefusesLinksThatAreNotWebAddresses) {
    for (const std::string link : {"file:///etc/passwd", "javascript:alert(1)", "not a link"}) {
        EXPECT_FALSE(model().createPlaylistWithTitle("Clip", link)) << link;
    }
    EXPECT_EQ(screen.messages.size(), 3u);
}

}  // namespace
}  // namespace tickora::testing

namespace tickora::testing {
namespace {

// The local view is destroyed at the end of this body, so the library is pointed back at the
// fixture's `screen` before the test returns.
TEST_F(PresetPlaylists, SelectAllInThePlaylistLeavesTheStripAndSettingsRowsOutAndSkipsAnEmptyPlaylist) {
    struct SelectingView : ChosenItemsView {
        std::set<std::pair<int, int>> selected;
        void selectRow(LibraryTable, int section, int row, bool) override { selected.insert({section, row}); }
        void deselectRow(LibraryTable, int section, int row, bool) override {
            selected.erase({section, row});
        }
    } view;
    library->setView(&view);
    view.playlistEditing = true;
    // An empty playlist selects nothing, not even in the other sections.
    auto empty = playlistWith({});
    app().setCurrentlyLoadedSetlist(empty);
    library->operations().selectAll();
    EXPECT_TRUE(view.selected.empty());

    auto playlist = playlistWith({"a", "b", "c"});
    load(playlist);
    library->operations().selectAll();
    // In section 1, row 0, and in section 2, rows 0, 1 and 3, stay unselected; only the three
    // items in section 0 are selected, and each one is recorded in the selected setlist songs.
    for (const auto& kept : {std::pair{1, 0}, {2, 0}, {2, 1}, {2, 3}})
        EXPECT_FALSE(view.selected.count(kept));
    for (int row = 0; row < 3; ++row) EXPECT_TRUE(view.selected.count({0, row}));
    EXPECT_EQ(library->state().selectedSetlistSongs.size(), 3u);
    library->setView(&screen);
}

}  // namespace
}  // namespace tickora::testing
