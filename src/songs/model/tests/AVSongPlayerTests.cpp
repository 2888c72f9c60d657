// The local-file song player on real mpv, headless: the held position around
// seeks, the speed that waits for play, the picture check, readiness, and the
// files it refuses to be made for.
#include "songs/model/AVSongPlayer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "exchange/files/CloudDrive.h"
#include "platform/DevLog.h"
#include "platform/Paths.h"
#include "platform/media/testing/MediaFixtures.h"
#include "songs/model/TranscribeError.h"

namespace tickora {
namespace {

namespace fs = std::filesystem;
using mediatest::pumpUntil;

class AVSongPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MediaPlayer::setDefaultConfiguration(mediatest::headless());
        Paths::setRootForTesting(root.path());
    }
    void TearDown() override {
        MediaPlayer::setDefaultConfiguration({});
        CloudDrive::setBackend(nullptr);
        Paths::setRootForTesting({});
    }

    std::shared_ptr<AVSongPlayer> readyPlayer(const fs::path& file) {
        auto made = AVSongPlayer::create(file, "Song");
        EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error().localizedDescription);
        if (!made.ok()) return nullptr;
        auto player = made.value();
        EXPECT_TRUE(pumpUntil(*queue, *player->player(), [&] { return player->playerIsReady(); }));
        return player;
    }

    fs::path sixtySecondSong() {
        const fs::path song = root.path() / "song.wav";
        if (!fs::exists(song)) {
            EXPECT_TRUE(mediatest::writeSineWav(song, 60.0));
        }
        return song;
    }

    std::shared_ptr<ManualMainQueue> queue = ManualMainQueue::install();
    TemporaryDirectory root;
};

TEST_F(AVSongPlayerTest, APositionNeverFallsBelowTheLastSeekUntilPause) {
    auto player = readyPlayer(sixtySecondSong());
    ASSERT_TRUE(player);
    player->seek(30.0);
    EXPECT_FLOAT_EQ(player->currentTime(), 30.0f);  // at once, before mpv has moved
    ASSERT_TRUE(pumpUntil(*queue, *player->player(), [&] { return player->finishedSeeking(); }));
    EXPECT_NEAR(player->currentTime(), 30.0f, 1e-3);

    // Untimed output plays the rest of the song as fast as it decodes.
    bool stopped = false;
    player->onPlaybackStateChanged = [&](bool playing) { stopped = !playing; };
    player->play();
    float previous = 30.0f;
    ASSERT_TRUE(pumpUntil(*queue, *player->player(), [&] {
        const float now = player->currentPosition();
        EXPECT_GE(now, previous);
        previous = now;
        return stopped;
    }, 90.0)) << "decoding 30 s of song is quick, but a loaded machine shares its processor";
    EXPECT_NEAR(player->currentPosition(), 60.0f, 0.1f);

    // After a pause a backward seek sets a new, lower floor.
    player->pause();
    player->seekTo(10.0);
    EXPECT_FLOAT_EQ(player->currentPosition(), 10.0f);
    ASSERT_TRUE(pumpUntil(*queue, *player->player(), [&] { return player->finishedSeeking(); }));
    EXPECT_NEAR(player->currentPosition(), 10.0f, 1e-3);
}

TEST_F(AVSongPlayerTest, ASpeedSetWhilePausedIsAppliedJustAfterPlay) {
    MediaPlayer::Configuration timed = mediatest::headless();
    timed.untimedAudio = false;  // playing for real time, of which the test waits none
    MediaPlayer::setDefaultConfiguration(timed);
    auto player = readyPlayer(sixtySecondSong());
    ASSERT_TRUE(player);
    std::vector<bool> reports;
    player->onPlaybackStateChanged = [&](bool playing) { reports.push_back(playing); };

    player->setSpeed(0.5f);
    EXPECT_DOUBLE_EQ(player->player()->rate(), 1.0);
    player->play();
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_DOUBLE_EQ(player->player()->rate(), 1.0);
    queue->advance(0.09);
    EXPECT_DOUBLE_EQ(player->player()->rate(), 1.0);
    queue->advance(0.02);
    EXPECT_DOUBLE_EQ(player->player()->rate(), 0.5);

    // While playing a new speed takes effect at once.
    player->setSpeed(0.75f);
    EXPECT_DOUBLE_EQ(player->player()->rate(), 0.75);

    // A pause inside the delay cancels the pending speed step.
    player->pause();
    player->setSpeed(2.0f);
    EXPECT_DOUBLE_EQ(player->player()->rate(), 0.75);
    player->play();
    player->pause();
    queue->advance(1.0);
    EXPECT_DOUBLE_EQ(player->player()->rate(), 1.0);
    EXPECT_EQ(reports, (std::vector<bool>{true, false, true, false}));
}

TEST_F(AVSongPlayerTest, AMovieShowsThroughItsPlayerAndASongHasNoPicture) {
    // The ready callback runs while the player still reads as not ready.
    auto made = AVSongPlayer::create(sixtySecondSong());
    ASSERT_TRUE(made.ok());
    auto song = made.value();
    std::optional<bool> readyInCallback;
    song->onPlayerIsReadyAndLoaded = [&] { readyInCallback = song->playerIsReady(); };
    ASSERT_TRUE(pumpUntil(*queue, *song->player(), [&] { return song->playerIsReady(); }));
    EXPECT_EQ(readyInCallback, false);
    EXPECT_FALSE(song->hasVideo());
    EXPECT_EQ(song->videoPlayerType().kind(), VideoPlayerType::Case::none);
    EXPECT_NEAR(song->duration().value_or(0), 60.0, 0.05);
    EXPECT_TRUE(song->canRealtimeScrub());

    if (!mediatest::hasFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed: the movie fixture cannot be made";
    const fs::path movie = root.path() / "clip.mp4";
    ASSERT_TRUE(mediatest::makeVideoFile(movie));
    auto clip = readyPlayer(movie);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->hasVideo());
    const auto type = clip->videoPlayerType();
    EXPECT_EQ(type.kind(), VideoPlayerType::Case::av);
    EXPECT_EQ(type.avPlayer(), clip->player());
}

TEST_F(AVSongPlayerTest, NothingToPlayMeansNoPlayer) {
    const fs::path missing = root.path() / "missing.mp3";
    fs::create_directory(root.path() / "folder.mp3");
    const struct {
        std::optional<fs::path> file;
        const char* expected;
    } cases[] = {
        {std::nullopt, "Invalid file URL."},
        {missing, "Invalid file URL."},
        {root.path() / "folder.mp3", "Invalid file URL."},
        // The stand-in cloud drive has every file it has: a missing one is missing.
        {Paths::cloudDrive() / "Documents" / "gone.mp3", "Invalid file URL."},
    };
    for (const auto& c : cases) {
        DevLogCapture log;
        const auto made = AVSongPlayer::create(c.file);
        ASSERT_FALSE(made.ok());
        EXPECT_EQ(made.error().localizedDescription, c.expected);
        EXPECT_TRUE(log.contains("£ Attempt to load file " + (c.file ? c.file->string() : "nil")));
    }

    // A cloud-drive file still on its way: its download is asked for and the
    // user is told to try again.
    auto drive = std::make_shared<ScriptedCloudDrive>(root.path() / "Cloud");
    const fs::path pending = root.path() / "Cloud" / "Documents" / "Attached_Files" / "song.m4a";
    drive->setPending(pending, 10.0);
    CloudDrive::setBackend(drive);
    const auto made = AVSongPlayer::create(pending);
    ASSERT_FALSE(made.ok());
    EXPECT_EQ(made.error().localizedDescription, "Song not downloaded from iCloud. Try again in a moment.");
    EXPECT_EQ(drive->downloadRequests(), std::vector<fs::path>{pending});
}

TEST_F(AVSongPlayerTest, AFileThatIsNoMediaIsReportedAndNeverReady) {
    const fs::path text = root.path() / "song.mp3";
    std::ofstream(text) << "not a song";
    auto made = AVSongPlayer::create(text);
    ASSERT_TRUE(made.ok());
    auto player = made.value();
    std::optional<std::pair<std::string, bool>> reported;
    player->onError = [&](const std::string& message, bool stop) { reported = {message, stop}; };
    ASSERT_TRUE(pumpUntil(*queue, *player->player(), [&] { return reported.has_value(); }));
    EXPECT_TRUE(reported->second);
    EXPECT_FALSE(player->playerIsReady());
    EXPECT_FALSE(player->duration());
}

}  // namespace
}  // namespace tickora
