// The control panel's menus as a table: which entries each menu offers in which
// state, their texts, and what choosing them does.
#include "transcribe/screen/TranscribeMenus.h"
#include "transcribe/screen/tests/TranscribeFixture.h"

namespace tickora::testing {
namespace {

// Fixture for the menu tests. Each TranscribeMenus is built from the TranscribeScreenState made
// here. After an action, the tests call sectionMenu, barMenu or moreMenu again, so each
// expectation sees the menus as the state now stands.
class TranscribeMenusTest : public TranscribeFixture {
  protected:
    // Must run before any TranscribeMenus is built, since the screen state is made from the model
    // that open has just created. Reopening, as the timestamp table does for each row, replaces
    // both the model and the state.
    void openScreen(TranscribedSong song) {
        open(std::move(song));
        state = std::make_unique<TranscribeScreenState>(model);
    }
    // Builds a song of `bars` bars four seconds apart, with only the first starting a section. For
    // example, songWith(3) has bars at 0, 4 and 8. A video-link song also gets a file name,
    // because one without a file name cannot be created (see ACatalogueSongWithoutIdsCannotOpen).
    static TranscribedSong songWith(int bars, SongSourceType source = SongSourceType::fileSystem) {
        TranscribedSong song;
        song.sourceType = source;
        if (source == SongSourceType::youTubeUrl) song.fileName = "abcdefghijk";
        for (int i = 0; i < bars; ++i) song.bars.push_back(bar(i * 4.0, i == 0));
        return song;
    }
    // Flattens a menu into the titles a user reads, in order. A group contributes its children's
    // titles in its place, recursively; a divider contributes nothing; any other item contributes
    // its own title. So a submenu such as Trim shows only as "Trim", and its children are checked
    // separately.
    static std::vector<std::string> titles(const std::vector<TranscribeMenuItem>& items) {
        std::vector<std::string> out;
        for (const auto& item : items) {
            if (item.kind == TranscribeMenuItem::Kind::group) {
                for (const auto& inner : titles(item.children)) out.push_back(inner);
            } else if (item.kind != TranscribeMenuItem::Kind::divider) {
                out.push_back(item.title);
            }
        }
        return out;
    }
    // True when TranscribeMenus::find locates an item with exactly this title. find also reaches
    // into children: the trim test finds "Show Trimmed Song" straight from the more menu.
    bool has(const std::vector<TranscribeMenuItem>& items, const std::string& title) {
        return TranscribeMenus::find(items, title) != nullptr;
    }
    // Screen-level flags that menu actions set and the tests read back: editing mode, the
    // delete-all confirmation, playback settings and the song to edit.
    std::unique_ptr<TranscribeScreenState> state;
};

TEST_F(TranscribeMenusTest, ZoomedMenusOfferZoomOutInsteadOfZoomingIn) {
    openScreen(songWith(4));
    model->tapMarker(model->bars()[1], true, false);
    // The second argument controls the Admin submenu, as TheAdminSubmenuShowsOnlyInAdminMode
    // shows.
    TranscribeMenus menus(*state, false);
    EXPECT_EQ(titles(menus.sectionMenu()), (std::vector<std::string>{"Edit Section", "Zoom to Section", "Jump To"}));
    EXPECT_EQ(titles(menus.barMenu()), (std::vector<std::string>{"Edit Bar", "Zoom to Bar"}));

    // Choosing Zoom to Bar zooms the model. The same menus object, asked again, offers Zoom Out in
    // both menus in place of the zoom-in entries, and choosing Zoom Out undoes the zoom.
    TranscribeMenus::find(menus.barMenu(), "Zoom to Bar")->action();
    EXPECT_TRUE(model->isZoomed());
    EXPECT_EQ(titles(menus.sectionMenu()), (std::vector<std::string>{"Edit Section", "Zoom Out", "Jump To"}));
    EXPECT_EQ(titles(menus.barMenu()), (std::vector<std::string>{"Edit Bar", "Zoom Out"}));
    TranscribeMenus::find(menus.barMenu(), "Zoom Out")->action();
    EXPECT_FALSE(model->isZoomed());
}

TEST_F(TranscribeMenusTest, TheJumpListMovesToTheChosenSection) {
    TranscribedSong song = songWith(4);
    // Bar 2 becomes a second section. The jump list then has two entries: the first bar's section,
    // since the first bar always opens one, and Chorus.
    song.bars[2].isSection = true;
    song.bars[2].sectionName = "Chorus";
    openScreen(song);
    // The menu is opened first so the test can see that jumping closes it.
    model->menuOpen = true;
    const auto jumps = TranscribeMenus(*state, false).jumpToSectionItems();
    ASSERT_EQ(jumps.size(), 2u);
    // Choosing the second entry must close the menu and select the Chorus bar, the third bar.
    jumps[1].action();
    EXPECT_FALSE(model->menuOpen());
    EXPECT_EQ(model->selectedBarMarker().id, model->bars()[2].id);
}

TEST_F(TranscribeMenusTest, TheDeleteConfirmationNamesTheSelectedBar) {
    TranscribedSong song = songWith(5);
    openScreen(song);
    // Selecting the empty marker leaves nothing selected. The one action offered then only cancels
    // and must leave all five bars in place.
    model->selectBar(Marker::emptyMarker(), true, true);
    TranscribeMenus menus(*state, false);
    auto actions = menus.deleteSelectedActions();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].title, "Nothing Selected - Cancel");
    actions[0].action();
    EXPECT_EQ(model->bars().size(), 5u) << "nothing selected deletes nothing";

    // Tapping the third bar gives it section bar number 3, because bars count from 1 within the
    // single section. The delete title names that number, the action is destructive, and it
    // removes exactly one bar.
    model->tapMarker(model->bars()[2], true, false);
    ASSERT_EQ(model->selectedBarMarker().sectionBarNumber, std::optional<std::int64_t>(3));
    actions = menus.deleteSelectedActions();
    EXPECT_EQ(actions[0].title, "Delete Bar 3");
    EXPECT_TRUE(actions[0].destructive);
    actions[0].action();
    EXPECT_EQ(model->bars().size(), 4u);

    // A copy of a bar with no section bar number, set as the selection directly, yields a title
    // with nothing after "Delete ".
    Marker unnumbered = model->bars()[0];
    unnumbered.sectionBarNumber = std::nullopt;
    model->selectedBarMarker = unnumbered;
    EXPECT_EQ(menus.deleteSelectedActions()[0].title, "Delete ");
}

TEST_F(TranscribeMenusTest, TimestampItemsFollowTheSourceTheBarsAndTheMode) {
    struct Case {
        SongSourceType source;
        int bars;
        bool editing;
        bool generate, chapters;
    };
    // Each row gives the source, the bar count, the editing mode, and whether Generate Timestamps
    // and Add Markers from Video Chapters appear. In these rows only video-link songs offer either
    // item: generating needs bars outside editing mode, and chapters appear when editing a song
    // with no bars. File and iPod songs offer neither.
    const Case cases[] = {
        {SongSourceType::youTubeUrl, 0, false, false, false},
        {SongSourceType::youTubeUrl, 0, true, false, true},
        {SongSourceType::youTubeUrl, 4, false, true, false},
        {SongSourceType::fileSystem, 4, false, false, false},
        {SongSourceType::fileSystem, 4, true, false, false},
        {SongSourceType::iPodLibrary, 4, false, false, false},
    };
    for (const Case& c : cases) {
        // Each row reopens the song, replacing both model and state, so no row inherits the
        // previous row's editing flag.
        openScreen(songWith(c.bars, c.source));
        state->isEditingMarkerMode = c.editing;
        const auto more = TranscribeMenus(*state, false).moreMenu();
        // The streamed bar count and mode tell a failing row apart from the others.
        EXPECT_EQ(has(more, "Generate Timestamps"), c.generate) << c.bars << " bars, editing " << c.editing;
        EXPECT_EQ(has(more, "Add Markers from Video Chapters"), c.chapters) << c.bars << " bars, editing " << c.editing;
    }
}

TEST_F(TranscribeMenusTest, TheMoreMenuInAndOutOfEditingMode) {
    openScreen(songWith(4));
    TranscribeMenus menus(*state, false);
    // Outside editing mode these are the four top-level titles. Trim is a submenu, so its children
    // are not listed here.
    EXPECT_EQ(titles(menus.moreMenu()), (std::vector<std::string>{"Edit Mode", "Trim", "Lead Sheet", "Settings"}));

    // Edit Mode is a toggle that sets the state's editing flag. In the rebuilt menu the item
    // reports isOn, and Delete All Markers appears, enabled and destructive.
    TranscribeMenus::find(menus.moreMenu(), "Edit Mode")->action();
    EXPECT_TRUE(state->isEditingMarkerMode());
    const auto editing = menus.moreMenu();
    EXPECT_TRUE(TranscribeMenus::find(editing, "Edit Mode")->isOn);
    const TranscribeMenuItem* deleteAll = TranscribeMenus::find(editing, "Delete All Markers");
    ASSERT_NE(deleteAll, nullptr);
    EXPECT_TRUE(deleteAll->enabled);
    EXPECT_TRUE(deleteAll->destructive);
    // Delete All Markers only raises the confirmation flag. The first of deleteAllActions is what
    // actually deletes the bars.
    deleteAll->action();
    EXPECT_TRUE(state->confirmDeleteAll());
    menus.deleteAllActions()[0].action();
    EXPECT_TRUE(model->bars().empty());
    // With no bars left, the item stays in the menu but is disabled.
    EXPECT_FALSE(TranscribeMenus::find(menus.moreMenu(), "Delete All Markers")->enabled) << "nothing left to delete";

    TranscribeMenus::find(menus.moreMenu(), "Settings")->action();
    EXPECT_TRUE(state->showingPlaybackSettings());
}

TEST_F(TranscribeMenusTest, TheAdminSubmenuShowsOnlyInAdminMode) {
    openScreen(songWith(4));
    EXPECT_FALSE(has(TranscribeMenus(*state, false).moreMenu(), "Admin"));
    // Only a menus object built with true has the Admin submenu, with these four entries in this
    // order.
    const auto more = TranscribeMenus(*state, true).moreMenu();
    const TranscribeMenuItem* admin = TranscribeMenus::find(more, "Admin");
    ASSERT_NE(admin, nullptr);
    EXPECT_EQ(titles(admin->children), (std::vector<std::string>{"Show Lead Sheet", "Add Markers from TimeStamp Text",
                                                                 "Test Error", "Edit Song"}));
    // Test Error puts a fixed message in the model's error banner. Edit Song hands the current
    // song, matched by id, to the screen state.
    TranscribeMenus::find(admin->children, "Test Error")->action();
    EXPECT_EQ(model->errorMessage(), std::optional<std::string>("Here's a test error. See how it displays"));
    TranscribeMenus::find(admin->children, "Edit Song")->action();
    ASSERT_TRUE(state->songToEdit().has_value());
    EXPECT_EQ(state->songToEdit()->id, model->currentSong().id);
}

TEST_F(TranscribeMenusTest, TheTrimItemFollowsTheSongsTrim) {
    openScreen(songWith(4));
    // At 65.4 s both trim entries show the position as 01:05, since 65 s is 1 minute 5 seconds and
    // the fraction is dropped.
    player->position = 65.4f;
    TranscribeMenus menus(*state, false);
    const auto more = menus.moreMenu();
    const TranscribeMenuItem* trim = TranscribeMenus::find(more, "Trim");
    ASSERT_NE(trim, nullptr);
    EXPECT_EQ(titles(trim->children), (std::vector<std::string>{"Set Song Start (01:05)", "Set Song End (01:05)"}));

    // Setting the start to 65.4 s, later than 0, trims the song, so the Trim submenu's first entry
    // becomes Show Trimmed Song.
    TranscribeMenus::find(trim->children, "Set Song Start (01:05)")->action();
    const auto trimmedTitles = titles(TranscribeMenus::find(menus.moreMenu(), "Trim")->children);
    EXPECT_EQ(trimmedTitles.front(), "Show Trimmed Song") << "a start trim later than 0 is offered";
    // Showing the trimmed song removes the Trim submenu from the more menu and puts a Show Whole
    // Song item in its place.
    TranscribeMenus::find(menus.moreMenu(), "Show Trimmed Song")->action();
    EXPECT_TRUE(has(menus.moreMenu(), "Show Whole Song"));
    EXPECT_FALSE(has(menus.moreMenu(), "Trim"));
}

}  // namespace
}  // namespace tickora::testing
