// The history of followed playlist links and the lists of the move menu.
#include <gtest/gtest.h>

#include "PlaylistsFixture.h"
#include "playlists/PlaylistLinkHistory.h"
#include "playlists/PlaylistMoveHelper.h"
#include "playlists/PlaylistStateServices.h"
#include "library/screen/LibraryScreenServices.h"

namespace tickora::testing {
namespace {

// Three named playlists with distinct creation dates, over a history that is emptied around each
// test.
class PlaylistLinkHistoryTest : public PlaylistsFixture {
  protected:
    // The history is a shared object that outlives each test, so it is emptied before the
    // playlists are made and again on teardown.
    void SetUp() override {
        PlaylistsFixture::SetUp();
        history().clearHistory();
        // The creation date is what the back action later passes to its load callback.
        a = dated("A", 100000);
        b = dated("B", 100001);
        c = dated("C", 100002);
    }
    void TearDown() override {
        history().clearHistory();
        // The banner presenter is held statically by the move helper; clearing it keeps one test's
        // presenter from reaching the next test.
        PlaylistMoveHelper::setBannerPresenter({});
        // The playlists are released before the fixture tears down the store they belong to.
        a.reset();
        b.reset();
        c.reset();
        PlaylistsFixture::TearDown();
    }
    static PlaylistLinkHistory& history() { return PlaylistLinkHistory::shared(); }
    std::shared_ptr<Setlist> dated(const std::string& name, double seconds) {
        auto s = playlist(name);
        s->setDateCreated(Date::fromTimeIntervalSince1970(seconds));
        return s;
    }
    // Names of the history's entries, newest first.
    std::vector<std::string> entryNames() {
        std::vector<std::string> out;
        for (const auto& e : history().playlists()) out.push_back(e.name);
        return out;
    }
    using Names = std::vector<std::string>;
    std::shared_ptr<Setlist> a, b, c;
};

TEST_F(PlaylistLinkHistoryTest, FollowingLinksRecordsEachPlaylistOnceNewestFirst) {
    history().addSetlistToRecents(*a);  // A → B
    history().addSetlistToRecents(*b);  // B → C
    // Each recorded playlist goes to the front of the list.
    EXPECT_EQ(entryNames(), (Names{"B", "A"}));
    history().addSetlistToRecents(*a);
    EXPECT_EQ(entryNames(), (Names{"A", "B"})) << "recorded again: moved to the front, once";

    history().addSetlistToRecents(*Setlist::getDefaultSetlistInMoc(*view));
    auto unnamed = dated("", 100003);
    history().addSetlistToRecents(*unnamed);
    EXPECT_EQ(entryNames(), (Names{"A", "B"})) << "the default playlist and nameless ones are not recorded";

    // Removing up to index 2 of a two-entry list changes nothing, while removing up to index 0
    // drops the front entry, A.
    history().removePlaylistsWithUpTo(2);
    EXPECT_EQ(entryNames(), (Names{"A", "B"}));
    history().removePlaylistsWithUpTo(0);
    EXPECT_EQ(entryNames(), (Names{"B"}));
}

TEST_F(PlaylistLinkHistoryTest, BackGoesOneStepOrToTheLibrary) {
    std::vector<Date> loaded;
    int library = 0;
    const auto load = [&](Date d) { loaded.push_back(d); };
    const auto showAll = [&] { ++library; };
    // With an empty history, back has nothing to load and falls back to showing the whole library.
    history().backWithLoadWithDate(load, showAll);
    EXPECT_EQ(library, 1);
    history().addSetlistToRecents(*a);
    history().addSetlistToRecents(*b);
    // B is the newest entry, so back loads B by its creation date and drops it, leaving A.
    history().backWithLoadWithDate(load, showAll);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0], *b->dateCreated());
    EXPECT_EQ(entryNames(), (Names{"A"}));
}

TEST_F(PlaylistLinkHistoryTest, ParentsAreThoseThatStillExist) {
    history().addSetlistToRecents(*a);
    history().addSetlistToRecents(*b);
    // The deleted playlist is left out of the parents, but its entry stays in the list.
    view->deleteObject(a);
    const auto parents = history().parentPlaylists();
    ASSERT_EQ(parents.size(), 1u);
    EXPECT_EQ(parents[0], b);
    EXPECT_EQ(history().playlists().size(), 2u) << "the gone playlist's entry stays";
}

TEST_F(PlaylistLinkHistoryTest, MoveListsLeaveOutTheCurrentPlaylist) {
    history().addSetlistToRecents(*a);
    history().addSetlistToRecents(*c);
    // C gets links pointing to B and to C itself.
    Setlist::addLinksToSetlists({b, c}, *c, -1);  // C links to B and to itself
    // Parents come from the history minus C itself; children are C's linked playlists minus the
    // link to itself.
    const auto parents = PlaylistMoveHelper::parentPlaylistsExcluding(*c);
    ASSERT_EQ(parents.size(), 1u);
    EXPECT_EQ(parents[0], a);
    const auto children = PlaylistMoveHelper::childPlaylistsOf(*c);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0], b);
    // A nameless playlist is titled "Unnamed Setlist" in these lists.
    EXPECT_EQ(PlaylistMoveHelper::titleFor(*dated("", 1)), "Unnamed Setlist");
}

TEST_F(PlaylistLinkHistoryTest, MovingAppendsInOrderAndOffersTheBanner) {
    auto x = item(a, "X");
    auto y = item(a, "Y");
    item(b, "Old");
    std::vector<PlaylistMoveHelper::Banner> banners;
    int completed = 0;
    std::shared_ptr<Setlist> opened;
    // Items are appended after the destination's existing items in the order given, not in their
    // order in the source.
    PlaylistMoveHelper::moveSongsFromMenu(
        {y, x}, b, [&](const std::shared_ptr<Setlist>& s) { opened = s; }, [&] { ++completed; });
    EXPECT_EQ(names(b->setlistSongs()), (Names{"Old", "Y", "X"}));
    EXPECT_EQ(a->setlistSongsCount(), 0u);
    EXPECT_EQ(completed, 1) << "without a banner the move still completes";

    // With a presenter set, each move offers one banner, and tapping it opens the destination
    // through the open callback.
    PlaylistMoveHelper::setBannerPresenter(
        [&](const PlaylistMoveHelper::Banner& banner) { banners.push_back(banner); });
    PlaylistMoveHelper::moveSongsFromMenu(
        {x}, a, [&](const std::shared_ptr<Setlist>& s) { opened = s; }, [&] { ++completed; });
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].title, "Presets Moved");
    EXPECT_EQ(banners[0].subtitle, "Tap to open destination");
    EXPECT_EQ(banners[0].delayShowing, 0.4);
    EXPECT_EQ(banners[0].autoDismissAfter, 5.0);
    banners[0].tapAction();
    EXPECT_EQ(opened, a);
    EXPECT_EQ(completed, 2);
}


// The library screen moves chosen items through the service the playlists
// install, and the move is saved.
TEST_F(PlaylistLinkHistoryTest, TheLibrarysMoveIsThePlaylistsMoveAndIsSaved) {
    auto x = item(a, "X");
    auto y = item(a, "Y");
    // Saving first means the later hasChanges check shows that the move itself was saved.
    view->save();
    // Installing the playlist services fills the library's moveSongsToSetlist entry.
    installPlaylistStateServices();
    const auto move = LibraryScreenServices::current()->moveSongsToSetlist;
    ASSERT_TRUE(move);
    move({y, x}, b);
    // The save runs from the main queue.
    mainQueue->runPending();
    EXPECT_EQ(names(b->setlistSongs()), (Names{"Y", "X"}));
    EXPECT_EQ(a->setlistSongsCount(), 0u);
    EXPECT_FALSE(view->hasChanges());
    // The services are global, so they are cleared for later tests.
    LibraryScreenServices::install({});
}

}  // namespace
}  // namespace tickora::testing
