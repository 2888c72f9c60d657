// The library song player over a scripted music player and library, on the
// manual main queue: the look-up order and its failures, the timed retries,
// the position floor, and the look-up by title in a real music folder.
#include <gtest/gtest.h>

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <deque>

#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/media/testing/MediaFixtures.h"
#include "platform/musiclibrary/MusicFolderLibrary.h"
#include "songs/model/AppleMusicSongPlayer.h"
#include "songs/model/TranscribeError.h"
#include "songs/model/tests/FakeMusicLibrary.h"

namespace tickora {
namespace {

using State = SystemMusicPlayer::PlaybackState;

using testing::FakeLibrary;

// Prepares answer from a script (success when it runs out); queued songs come
// from the fake library.
class FakeMusicPlayer : public SystemMusicPlayer {
  public:
    // Holds the fake library whose items answer queue queries.
    explicit FakeMusicPlayer(std::shared_ptr<FakeLibrary> library) : library_(std::move(library)) {}
    void setQueueWithQuery(const MusicLibraryQuery& query) override {
        queue = library_->items(query);
        // The log joins title and id with 0 for a missing id, so title "T" with no id logs "query
        // T0" and id 42 alone logs "query 42".
        log.push_back("query " + query.title.value_or("") + std::to_string(query.persistentID.value_or(0)));
    }
    void setQueueWithItems(const std::vector<MusicLibraryItem>& items) override {
        queue = items;
        log.push_back("items");
    }
    bool canQueueStoreIDs() const override { return storeIDsPlay; }
    // Store ids always queue one catalogue item with id 9 and log only the first id.
    void setQueueWithStoreIDs(const std::vector<std::string>& ids) override {
        queue = {MusicLibraryItem{.persistentID = 9, .title = "catalogue"}};
        log.push_back("store " + ids.at(0));
    }
    std::optional<MusicLibraryItem> nowPlayingItem() const override { return nowPlaying; }
    void setNowPlayingItem(std::optional<MusicLibraryItem> item) override { nowPlaying = std::move(item); }
    void prepareToPlay(PrepareCompletion completion) override {
        ++prepares;
        Status answer;
        if (!script.empty()) {
            answer = script.front();
            script.pop_front();
        }
        // Only a successful prepare with a non-empty queue moves the queue's first item into now
        // playing.
        if (answer.ok() && !queue.empty()) nowPlaying = queue.front();
        completion(answer);
    }
    void stop() override { state = State::stopped; }
    void pause() override { state = State::paused; }
    State playbackState() const override { return state; }
    double currentPlaybackTime() const override { return time; }
    void setCurrentPlaybackTime(double seconds) override { time = seconds; }
    // Setting a rate counts as starting playback here, which is how play shows up in the state.
    void setCurrentPlaybackRate(float r) override {
        rate = r;
        state = State::playing;
    }

    std::shared_ptr<FakeLibrary> library_;
    std::vector<MusicLibraryItem> queue;
    std::optional<MusicLibraryItem> nowPlaying;
    std::deque<Status> script;
    std::vector<std::string> log;
    bool storeIDsPlay = false;
    int prepares = 0;
    State state = State::stopped;
    double time = 0;
    float rate = 0;
};

Status failure(const std::string& text) {
    return Error("Prepare", 1, text);
}

class AppleMusicSongPlayerTest : public ::testing::Test {
  protected:
    // The getter hands back the same fake on every call, so tests can inspect what the player did
    // to it.
    AppleMusicSongPlayer::Dependencies dependencies() {
        return {library, [this] { return music; }};
    }
    Result<std::shared_ptr<AppleMusicSongPlayer>> make(std::optional<std::string> storeID,
                                                       std::optional<std::string> title,
                                                       std::optional<std::uint64_t> persistentID,
                                                       std::optional<MusicLibraryItem> item = std::nullopt) {
        return AppleMusicSongPlayer::create(storeID, title, persistentID, item, dependencies());
    }
    void listen(AppleMusicSongPlayer& player) {
        // Each error is kept with the manual queue's time, letting tests check retry spacing.
        player.onError = [this](const std::string& text, bool stop) {
            messages.push_back({text, stop, queue->now()});
        };
        player.onPlayerIsReadyAndLoaded = [this] { ++readyCalls; };
    }
    struct Message {
        std::string text;
        bool stop;
        double at;
    };

    std::shared_ptr<ManualMainQueue> queue = ManualMainQueue::install();
    std::shared_ptr<FakeLibrary> library = std::make_shared<FakeLibrary>();
    std::shared_ptr<FakeMusicPlayer> music = std::make_shared<FakeMusicPlayer>(library);
    std::vector<Message> messages;
    int readyCalls = 0;
    const MusicLibraryItem song{
        .persistentID = 42, .title = "Song", .playbackDuration = 180, .file = "/m/s.wav"};
};

TEST_F(AppleMusicSongPlayerTest, ASongThatCannotBeFoundFailsWithTheFileName) {
    struct Case {
        std::optional<std::string> storeID;
        std::optional<std::string> title;
        std::optional<std::uint64_t> persistentID;
        std::string fileName;
    };
    // The expected file name is the title when one is given and "Unknown" otherwise.
    const Case cases[] = {
        {"0", std::nullopt, std::nullopt, "Unknown"},
        {"-00", "Title", 0, "Title"},
        {std::nullopt, std::nullopt, 7, "Unknown"},      // not in the library
        {"1440818839", "Title", std::nullopt, "Title"},  // catalogue songs do not play here
    };
    for (const auto& c : cases) {
        auto made = make(c.storeID, c.title, c.persistentID);
        ASSERT_FALSE(made.ok());
        EXPECT_EQ(made.error(), TranscribeError::cannotFindAudioFile(c.fileName).asError());
        EXPECT_EQ(made.error().localizedDescription,
                  TranscribeError::cannotFindAudioFile(c.fileName).errorDescription());
    }

    // What a player with its handlers installed says on the way.
    music->storeIDsPlay = true;
    // A store id that is not a number still makes a player, but loading reports a stopping error
    // through the installed handler.
    auto player = make("abc", std::nullopt, std::nullopt).value();
    listen(*player);
    EXPECT_TRUE(player->load().ok());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error loading song: No mediaItem or persistentID available");
    EXPECT_TRUE(messages[0].stop);
    queue->runPending();
    EXPECT_EQ(music->log.back(), "store abc") << "a store id that is not a number is queued unchanged";
}

TEST_F(AppleMusicSongPlayerTest, LookUpOrderIsItemThenPersistentIdThenStoreId) {
    library->songs = {song};
    music->storeIDsPlay = true;
    auto withItem = make("123", "T", 42, song).value();
    queue->runPending();
    // Each player's first log entry is the same fixed title query; after it the item path logs
    // "items" and the persistent-id path logs "query 42".
    EXPECT_EQ(music->log, (std::vector<std::string>{"query Non_Existant_Song_Name0", "items"}));

    music->log.clear();
    auto withID = make("123", "T", 42).value();
    queue->runPending();
    EXPECT_EQ(music->log, (std::vector<std::string>{"query Non_Existant_Song_Name0", "query 42"}));
    EXPECT_EQ(music->nowPlaying, song);
}

TEST_F(AppleMusicSongPlayerTest, FailedPreparesRetryThreeTimesOneSecondApart) {
    library->songs = {song};
    // Four scripted failures: the first three give non-stopping "Loading..." messages at 0, 1 and
    // 2 seconds, and the fourth gives the final stopping message carrying its own error text.
    music->script = {failure("a"), failure("b"), failure("c"), failure("gone")};
    auto player = make(std::nullopt, "T", 42).value();
    listen(*player);
    queue->advance(10);
    ASSERT_EQ(messages.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(messages[i].text, "Loading...");
        EXPECT_FALSE(messages[i].stop);
        EXPECT_DOUBLE_EQ(messages[i].at, i * 1.0);
    }
    EXPECT_EQ(messages[3].text, "'Prepare to play error'. Please try again:\ngone");
    EXPECT_TRUE(messages[3].stop);
    EXPECT_EQ(music->prepares, 4);
    EXPECT_FALSE(player->playerIsReady());
    EXPECT_EQ(readyCalls, 0);
}

TEST_F(AppleMusicSongPlayerTest, ALoadReportsReadyOnceAndStartsAtZero) {
    library->songs = {song};
    // One failure then success, since an empty script answers success: readiness is reported once
    // and the playback time is reset from 12 to 0.
    music->script = {failure("a")};
    auto player = make(std::nullopt, "T", 42).value();
    listen(*player);
    music->time = 12;
    queue->advance(2);
    EXPECT_EQ(readyCalls, 1);
    EXPECT_TRUE(player->playerIsReady());
    EXPECT_EQ(music->time, 0);
    ASSERT_EQ(messages.size(), 2u);
    // The second message, after the single "Loading...", is empty.
    EXPECT_EQ(messages[1].text, "");
    EXPECT_EQ(player->duration(), 180);

    // A later successful prepare (load and play) neither reports nor seeks again.
    music->nowPlaying.reset();
    music->time = 5;
    player->play();
    queue->advance(2);
    EXPECT_EQ(readyCalls, 1);
    EXPECT_EQ(music->time, 5);
    EXPECT_EQ(music->state, State::playing);
}

TEST_F(AppleMusicSongPlayerTest, PlayBeforeLoadingEndsInTheLoadAndPlayErrorAfterThreeAttempts) {
    library->songs = {song};
    auto player = make(std::nullopt, "T", 42).value();
    listen(*player);
    // Every prepare fails from here on: the first load's own chain, and each attempt's.
    for (int i = 0; i < 40; ++i) music->script.push_back(failure("offline"));
    player->play();
    queue->advance(10);
    std::vector<std::string> finals;
    for (const auto& m : messages)
        if (m.stop) finals.push_back(m.text);
    EXPECT_NE(std::find(finals.begin(), finals.end(),
                        "Load and Play error. \nCheck you're online and try again.\noffline"),
              finals.end());
    // The load-and-play error must be reported exactly once however many prepares fail.
    EXPECT_EQ(std::count(finals.begin(), finals.end(),
                         "Load and Play error. \nCheck you're online and try again.\noffline"),
              1);
}

TEST_F(AppleMusicSongPlayerTest, PositionDoesNotFallBelowASeekUntilPause) {
    library->songs = {song};
    auto player = make(std::nullopt, "T", 42).value();
    queue->runPending();
    EXPECT_EQ(player->currentPosition(), 0);
    player->seekTo(30);
    music->time = 29.5;
    // While playing after a seek, a lower reported time reads as the seek target; a higher one
    // passes through.
    EXPECT_EQ(player->currentPosition(), 30.0f);
    music->time = 31;
    EXPECT_EQ(player->currentPosition(), 31.0f);
    player->pause();
    music->time = 29.5;
    // Pausing lifts the floor, so the raw time shows again.
    EXPECT_EQ(player->currentPosition(), 29.5f);

    // Speed set while paused is used by the next play.
    player->setSpeed(0.5f);
    // The rate stays 0 while paused; the stored speed is applied when play is called.
    EXPECT_EQ(music->rate, 0.0f);
    player->play();
    EXPECT_EQ(music->rate, 0.5f);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(AppleMusicSongPlayerTest, MediaItemFromSongFindsATaggedFileInTheMusicFolder) {
    TemporaryDirectory root;
    const auto file = root.path() / "Music" / "Album" / "track.wav";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(mediatest::writeSineWav(file, 1.0));
    {
        TagLib::FileRef ref(file.c_str());
        ref.tag()->setTitle("Take Five");
        ref.tag()->setArtist("Quartet");
        ref.tag()->setAlbum("Time Out");
        ASSERT_TRUE(ref.save());
    }
    // An untagged second file sits beside the tagged one so the search must filter on tags.
    ASSERT_TRUE(mediatest::writeSineWav(root.path() / "Music" / "other.wav", 1.0));
    MusicFolderLibrary folder(root.path() / "Music");

    TranscribedSong wanted;
    wanted.mediaTitle = "Take Five";
    wanted.artist = "Quartet";
    wanted.albumTitle = "Time Out";
    const auto found = AppleMusicSongPlayer::mediaItemFromSong(wanted, folder);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->file, file);

    wanted.artist = "Somebody else";
    // A mismatched artist rules the tagged file out, so nothing is found.
    EXPECT_FALSE(AppleMusicSongPlayer::mediaItemFromSong(wanted, folder));
    // Nothing to filter on: the library's first song.
    EXPECT_TRUE(AppleMusicSongPlayer::mediaItemFromSong(TranscribedSong(), folder));
}

}  // namespace
}  // namespace tickora
