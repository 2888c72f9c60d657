// Songs made from picked music-library items, and the player chosen for a
// catalogue song on a desktop, which has no catalogue playback: a copy in the
// local music library plays, anything else says why it cannot.
#include <gtest/gtest.h>

#include <memory>

#include "platform/DispatchQueue.h"
#include "platform/musiclibrary/MusicLibrary.h"
#include "songs/model/TranscribeError.h"
#include "songs/model/tests/FakeMusicLibrary.h"
#include "transcribe/screen/TranscribeModel.h"

namespace tickora::testing {
namespace {

// Plays nothing; enough for the song player to be made.
class SilentMusicPlayer : public SystemMusicPlayer {
  public:
    void setQueueWithQuery(const MusicLibraryQuery&) override {}
    void setQueueWithItems(const std::vector<MusicLibraryItem>&) override {}
    // Reports that store IDs cannot be queued on this player.
    bool canQueueStoreIDs() const override { return false; }
    void setQueueWithStoreIDs(const std::vector<std::string>&) override {}
    std::optional<MusicLibraryItem> nowPlayingItem() const override { return std::nullopt; }
    void setNowPlayingItem(std::optional<MusicLibraryItem>) override {}
    // Preparation completes at once with success, so anything waiting on it carries on within the
    // same call.
    void prepareToPlay(PrepareCompletion completion) override { completion(Status::success()); }
    void stop() override {}
    void pause() override {}
    PlaybackState playbackState() const override { return PlaybackState::stopped; }
    double currentPlaybackTime() const override { return 0; }
    void setCurrentPlaybackTime(double) override {}
    void setCurrentPlaybackRate(float) override {}
};

// Each test installs a manual main queue, a fake library as the shared one, and a factory for
// silent players. TearDown drains pending queue work before unsetting the library and the factory,
// so nothing queued runs after they are cleared.
class TranscribeSongSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MusicLibrary::setShared(library);
        SystemMusicPlayer::setFactory([] { return std::make_shared<SilentMusicPlayer>(); });
    }
    void TearDown() override {
        queue->runPending();
        MusicLibrary::setShared(nullptr);
        SystemMusicPlayer::setFactory(nullptr);
    }
    std::shared_ptr<ManualMainQueue> queue = ManualMainQueue::install();
    std::shared_ptr<FakeLibrary> library = std::make_shared<FakeLibrary>();
    // A default-made UUID is passed to each song builder, and the tests check that the song
    // carries it back.
    const notation::UUID id;
};

TEST_F(TranscribeSongSourceTest, ALibraryItemWithAFileBecomesALibrarySongAndOneWithoutIsLookedUpByItsIds) {
    const MusicLibraryItem withFile{.persistentID = 7, .title = "", .artist = "Band", .albumTitle = "LP",
                                    .playbackDuration = 181.5, .file = "/music/a b.flac"};
    auto song = TranscribeModel::songFromMediaItem(withFile, id);
    ASSERT_TRUE(song.ok());
    EXPECT_EQ(song.value().sourceType, SongSourceType::iPodLibrary);
    // A file path becomes a file URL with the space kept as it is. The empty title becomes
    // "Unknown Title" for both title and mediaTitle.
    EXPECT_EQ(song.value().fileName, "file:///music/a b.flac");
    EXPECT_EQ(song.value().title, "Unknown Title");
    EXPECT_EQ(song.value().mediaTitle, "Unknown Title");
    EXPECT_EQ(song.value().artist, "Band");
    EXPECT_EQ(song.value().duration, 181.5);
    EXPECT_FALSE(song.value().persistentID) << "a file is found by its address, not its id";
    EXPECT_EQ(song.value().id, id);

    // With no file, the item's persistentID 7 is kept and the song gets the catalogue source type.
    // Here the fallback title is the lower-case "unknown title".
    const MusicLibraryItem idOnly{.persistentID = 7, .title = ""};
    song = TranscribeModel::songFromMediaItem(idOnly, id);
    ASSERT_TRUE(song.ok());
    EXPECT_EQ(song.value().sourceType, SongSourceType::appleMusic);
    EXPECT_EQ(song.value().persistentID, 7u);
    EXPECT_EQ(song.value().title, "unknown title");
    EXPECT_FALSE(song.value().fileName);

    // A default-constructed item fails with the noAppleId error's description.
    song = TranscribeModel::songFromMediaItem(MusicLibraryItem{}, id);
    ASSERT_FALSE(song.ok());
    EXPECT_EQ(song.error().localizedDescription, TranscribeError::noAppleId().errorDescription());
}

TEST_F(TranscribeSongSourceTest, ACatalogueSongPlaysOnlyFromAMatchingLocalCopy) {
    // The library holds only "Other Song", so the catalogue song finds no local copy and the
    // provider fails with the desktop message.
    library->songs = {MusicLibraryItem{.persistentID = 3, .title = "Other Song", .file = "/music/other.mp3"}};
    TranscribedSong song = TranscribeModel::songFromCatalogueItem("1440857781", std::nullopt, "Blue Song", id);

    auto provider = TranscribeModel::songProviderFor(song);
    ASSERT_FALSE(provider.ok());
    EXPECT_EQ(provider.error().localizedDescription,
              "Apple Music tracks can't be played on the mac version of Tickora.");

    // Once an item titled "Blue Song" is in the library, a provider is made.
    library->songs.push_back(MusicLibraryItem{.persistentID = 4, .title = "Blue Song", .file = "/music/blue.mp3"});
    provider = TranscribeModel::songProviderFor(song);
    EXPECT_TRUE(provider.ok()) << "the local copy with the title plays";

    // Clearing playbackStoreID makes the same song fail with noAppleId, even though a local copy
    // with its title is still in the library.
    song.playbackStoreID.reset();
    provider = TranscribeModel::songProviderFor(song);
    ASSERT_FALSE(provider.ok());
    EXPECT_EQ(provider.error().localizedDescription, TranscribeError::noAppleId().errorDescription());
}

}  // namespace
}  // namespace tickora::testing
