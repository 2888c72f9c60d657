// The music folder's index (tags, ids, what the walk refuses) and its player
// over the media layer.
#include <gtest/gtest.h>

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <fstream>

#include "platform/Paths.h"
#include "platform/media/testing/MediaFixtures.h"
#include "platform/musiclibrary/MusicFolderLibrary.h"
#include "platform/musiclibrary/MusicFolderPlayer.h"

namespace tickora {
namespace {

namespace fs = std::filesystem;

// Writes a sine wave WAV and then sets its title, artist and album through TagLib as UTF-8, so the
// index has real tags to read; it returns false if any step fails, and the callers assert on that.
bool writeTaggedSong(const fs::path& file, const std::string& title, const std::string& artist,
                     const std::string& album, double seconds = 1.0) {
    // The parent may not exist yet, as with the "Rock" subfolder.
    fs::create_directories(file.parent_path());
    if (!mediatest::writeSineWav(file, seconds)) return false;
    TagLib::FileRef ref(file.c_str());
    if (ref.isNull()) return false;
    ref.tag()->setTitle(TagLib::String(title, TagLib::String::UTF8));
    ref.tag()->setArtist(TagLib::String(artist, TagLib::String::UTF8));
    ref.tag()->setAlbum(TagLib::String(album, TagLib::String::UTF8));
    return ref.save();
}

class MusicFolderLibraryTest : public ::testing::Test {
  protected:
    fs::path music() const { return root.path() / "Music"; }
    TemporaryDirectory root;
};

TEST_F(MusicFolderLibraryTest, IndexReadsTagsAndKeepsIdsStableAndInsideTheFolder) {
    ASSERT_TRUE(writeTaggedSong(music() / "Rock" / "a.wav", "Sänger", "Band", "First", 1.5));
    ASSERT_TRUE(mediatest::writeSineWav(music() / "untitled.wav", 0.5));
    std::ofstream(music() / "notes.txt") << "not a song";
    std::ofstream(music() / "broken.mp3") << "not audio either";
    // A song outside the folder, reached only through links, stays out.
    ASSERT_TRUE(writeTaggedSong(root.path() / "outside" / "b.wav", "Outside", "X", "Y"));
    fs::create_symlink(root.path() / "outside" / "b.wav", music() / "link.wav");
    fs::create_directory_symlink(root.path() / "outside", music() / "linkedFolder");

    // Of the six entries only a.wav and untitled.wav count: notes.txt is no song, broken.mp3 has
    // no playable length, and link.wav and linkedFolder are links leading out of the folder.
    const auto items = MusicFolderLibrary::scan(music());
    ASSERT_EQ(items.size(), 2u);
    // These checks rely on the scan placing Rock/a.wav before untitled.wav.
    EXPECT_EQ(items[0].title, "Sänger");
    EXPECT_EQ(items[0].artist, "Band");
    EXPECT_EQ(items[0].albumTitle, "First");
    EXPECT_NEAR(items[0].playbackDuration, 1.5, 0.01);
    // The id comes from the path relative to the music folder, written with a forward slash, so a
    // fresh scan gives the same id.
    EXPECT_EQ(items[0].persistentID, MusicFolderLibrary::persistentIDForRelativePath("Rock/a.wav"));
    EXPECT_EQ(items[1].title, "untitled") << "a song without a title tag is known by its file name";

    // Another copy of the same folder gives the same ids.
    EXPECT_EQ(MusicFolderLibrary::scan(music())[0].persistentID, items[0].persistentID);
    EXPECT_NE(items[0].persistentID, items[1].persistentID);
    // The second argument caps how many files the walk takes; with 1, only one song comes back.
    EXPECT_EQ(MusicFolderLibrary::scan(music(), 1).size(), 1u) << "the walk stops at its file limit";
    // A missing folder gives an empty index, not a failure.
    EXPECT_TRUE(MusicFolderLibrary::scan(root.path() / "missing").empty());
}

TEST_F(MusicFolderLibraryTest, WithoutTheTagReadersModuleTheIndexIsEmptyNotWrong) {
    ASSERT_TRUE(writeTaggedSong(music() / "a.wav", "Title", "Band", "First"));
    // This points at a file in the temporary directory that does not exist, so the module cannot
    // load; the scan must then return nothing rather than songs without tags.
    MusicFolderLibrary::setTagModuleFileForTesting((root.path() / "libtickora_song_tags.so").string());
    EXPECT_TRUE(MusicFolderLibrary::scan(music()).empty());
    // After the override is reset, the next scan reads tags again, as the following assertions
    // check.
    MusicFolderLibrary::setTagModuleFileForTesting("");
    const auto items = MusicFolderLibrary::scan(music());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].title, "Title");
}

TEST_F(MusicFolderLibraryTest, QueriesMatchEveryGivenFieldExactly) {
    ASSERT_TRUE(writeTaggedSong(music() / "1.wav", "Song", "Artist", "Album"));
    ASSERT_TRUE(writeTaggedSong(music() / "2.wav", "Song", "Other", "Album"));
    MusicFolderLibrary library(music());
    library.startIndexing();

    struct Case {
        MusicLibraryQuery query;
        std::size_t count;
    };
    const auto id = MusicFolderLibrary::persistentIDForRelativePath("2.wav");
    // Both songs share the title and album. Lowercase "song" matches nothing because matching is
    // case-sensitive, and "Other" matches nothing as an album, only as an artist.
    const Case cases[] = {
        {{}, 2},
        {{.title = "Song"}, 2},
        {{.title = "Song", .artist = "Artist"}, 1},
        {{.title = "song"}, 0},
        {{.title = "Song", .albumTitle = "Other"}, 0},
        {{.persistentID = id}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(library.items(c.query).size(), c.count);
    // The id made from "2.wav" picks out the second file, whose artist is "Other".
    EXPECT_EQ(library.items({.persistentID = id})[0].artist, "Other");
}

TEST_F(MusicFolderLibraryTest, PlayerPreparesTheQueuedSongAndRefusesStoreIds) {
    // Queued work runs only when the test drains it through runPending().
    auto queue = ManualMainQueue::install();
    MediaPlayer::setDefaultConfiguration(mediatest::headless());
    ASSERT_TRUE(writeTaggedSong(music() / "1.wav", "Song", "Artist", "Album", 2.0));
    auto player = std::make_shared<MusicFolderPlayer>(std::make_shared<MusicFolderLibrary>(music()));

    std::optional<Status> prepared;
    // Store ids cannot be queued here, so preparing fails with kNothingToPlayMessage and no item
    // is current.
    player->setQueueWithStoreIDs({"1440818839"});
    EXPECT_FALSE(player->canQueueStoreIDs());
    player->prepareToPlay([&](Status status) { prepared = status; });
    queue->runPending();
    ASSERT_TRUE(prepared && !prepared->ok());
    EXPECT_EQ(prepared->error().localizedDescription, kNothingToPlayMessage);
    EXPECT_FALSE(player->nowPlayingItem());

    prepared.reset();
    player->setQueueWithQuery({.title = "Song"});
    player->prepareToPlay([&](Status status) { prepared = status; });
    queue->runPending();
    ASSERT_TRUE(player->mediaPlayer());
    // Loading through the media layer may take several rounds, so this keeps driving the queue and
    // the player until the completion arrives.
    ASSERT_TRUE(mediatest::pumpUntil(*queue, *player->mediaPlayer(), [&] { return prepared.has_value(); }));
    EXPECT_TRUE(prepared->ok());
    ASSERT_TRUE(player->nowPlayingItem());
    EXPECT_EQ(player->nowPlayingItem()->title, "Song");
    // A prepared song that has not been started reports paused.
    EXPECT_EQ(player->playbackState(), SystemMusicPlayer::PlaybackState::paused);

    // Clearing the current item stops the player.
    player->setNowPlayingItem(std::nullopt);
    EXPECT_EQ(player->playbackState(), SystemMusicPlayer::PlaybackState::stopped);
    // Restores the default configuration so later tests do not inherit the headless one.
    MediaPlayer::setDefaultConfiguration({});
}

}  // namespace
}  // namespace tickora
