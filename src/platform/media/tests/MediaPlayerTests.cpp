// The media layer on real mpv, headless: loading, exact seeking, what it
// refuses to open, and speed changes that keep the pitch (heard through a WAV
// written by mpv's pcm output).
#include "platform/media/MediaPlayer.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "platform/Paths.h"
#include "platform/audio/AudioFile.h"
#include "platform/media/testing/MediaFixtures.h"

namespace tickora {
namespace {

namespace fs = std::filesystem;
using mediatest::pumpUntil;

class MediaPlayerTest : public ::testing::Test {
  protected:
    std::shared_ptr<ManualMainQueue> queue = ManualMainQueue::install();
    TemporaryDirectory folder;

    std::shared_ptr<MediaPlayer> makePlayer(
        MediaPlayer::Configuration configuration = mediatest::headless()) {
        auto player = MediaPlayer::make(configuration);
        EXPECT_TRUE(player.ok()) << (player.ok() ? "" : player.error().localizedDescription);
        return player.ok() ? player.value() : nullptr;
    }
};

TEST_F(MediaPlayerTest, ALocalSongLoadsPausedAtItsStartAndSeeksExactly) {
    const fs::path song = folder.path() / "song.wav";
    ASSERT_TRUE(mediatest::writeSineWav(song, 60.0));
    auto player = makePlayer();
    ASSERT_TRUE(player);
    int ready = 0;
    player->onReadyToPlay = [&] { ++ready; };
    EXPECT_FALSE(player->duration());
    ASSERT_TRUE(player->open(song).ok());
    ASSERT_TRUE(pumpUntil(*queue, *player, [&] { return ready == 1; }));
    EXPECT_EQ(player->status(), MediaPlayer::Status::readyToPlay);
    EXPECT_NEAR(player->duration().value_or(0), 60.0, 0.05);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_NEAR(player->currentTime().value_or(-1), 0.0, 1e-6);
    EXPECT_FALSE(player->hasVideoTrack());

    bool first = false, second = false;
    player->seek(12.0, [&] { first = true; });
    player->seek(30.0, [&] { second = true; });
    ASSERT_TRUE(pumpUntil(*queue, *player, [&] { return first && second; }));
    EXPECT_NEAR(player->currentTime().value_or(-1), 30.0, 1e-3);

    EXPECT_TRUE(player->setRate(0.5).ok());
    EXPECT_DOUBLE_EQ(player->rate(), 0.5);
    EXPECT_FALSE(player->setRate(0.0).ok());
    EXPECT_DOUBLE_EQ(player->rate(), 0.5);
}

TEST_F(MediaPlayerTest, OnlyRegularLocalFilesAreOpened) {
    const fs::path fifo = folder.path() / "pipe.wav";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(folder.path() / "folder.wav");
    auto player = makePlayer();
    ASSERT_TRUE(player);
    for (const fs::path& path : {fs::path(), folder.path() / "missing.wav", folder.path() / "folder.wav",
                                 fifo, fs::path("https://example.com/song.mp3")}) {
        const auto opened = player->open(path);
        ASSERT_FALSE(opened.ok()) << path;
        EXPECT_EQ(opened.error().code, kMediaPlayerNotALocalFile) << path;
        EXPECT_EQ(player->status(), MediaPlayer::Status::empty);
    }

    // A regular file that is no media fails while loading, and says so.
    const fs::path text = folder.path() / "notes.mp3";
    std::ofstream(text) << "just some words, no sound";
    std::optional<Error> failure;
    player->onFailed = [&](const Error& error) { failure = error; };
    ASSERT_TRUE(player->open(text).ok());
    ASSERT_TRUE(pumpUntil(*queue, *player, [&] { return failure.has_value(); }));
    EXPECT_EQ(failure->code, kMediaPlayerCannotOpen);
    EXPECT_EQ(player->status(), MediaPlayer::Status::failed);
    EXPECT_FALSE(player->duration());
}

// Zero crossings upwards per second over the middle of the signal.
double measuredFrequency(const std::vector<float>& samples) {
    const std::size_t from = samples.size() / 4, to = samples.size() * 3 / 4;
    int crossings = 0;
    std::size_t first = 0, last = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    }
    return crossings > 1 ? (crossings - 1) * 44100.0 / static_cast<double>(last - first) : 0.0;
}

TEST_F(MediaPlayerTest, HalfSpeedKeepsThePitchAndLastsTwiceAsLong) {
    const fs::path song = folder.path() / "a440.wav";
    const fs::path heard = folder.path() / "heard.wav";
    ASSERT_TRUE(mediatest::writeSineWav(song, 2.0, 440.0));
    MediaPlayer::Configuration configuration = mediatest::headless();
    configuration.audioOutput = "pcm";
    configuration.untimedAudio = false;
    configuration.pcmFile = heard;
    configuration.keepOpen = false;  // so the output is drained to its last sample
    {
        auto player = makePlayer(configuration);
        ASSERT_TRUE(player);
        bool ended = false;
        player->onEnded = [&] { ended = true; };
        // Set before loading: the pcm output fills its 1.5 s buffer while the
        // player waits paused, and what is buffered keeps the rate it had.
        ASSERT_TRUE(player->setRate(0.5).ok());
        ASSERT_TRUE(player->open(song).ok());
        ASSERT_TRUE(
            pumpUntil(*queue, *player, [&] { return player->status() == MediaPlayer::Status::readyToPlay; }));
        player->play();
        ASSERT_TRUE(pumpUntil(
            *queue, *player, [&] { return ended; }, 60.0));
    }  // the pcm output completes its file when the player goes
    const auto samples = AudioFile::decodeMono(heard);
    ASSERT_TRUE(samples.ok()) << samples.error().localizedDescription;
    EXPECT_NEAR(samples->size() / 44100.0, 4.0, 0.15);
    EXPECT_NEAR(measuredFrequency(samples.value()), 440.0, 3.0);
}

// A machine without a sound device (here: ALSA with no device configured)
// still plays a song, silently and in real time: the duration is known and the
// time runs.
TEST_F(MediaPlayerTest, WithoutASoundDeviceASongPlaysSilentlyPacedByTheClock) {
    const fs::path song = folder.path() / "song.wav";
    ASSERT_TRUE(mediatest::writeSineWav(song, 5.0));
    const fs::path noDevices = folder.path() / "asound.conf";
    std::ofstream(noDevices) << "\n";
    ASSERT_EQ(setenv("ALSA_CONFIG_PATH", noDevices.c_str(), 1), 0);
    MediaPlayer::Configuration configuration = mediatest::headless();
    configuration.audioOutput = "alsa";
    configuration.untimedAudio = false;
    auto player = makePlayer(configuration);
    unsetenv("ALSA_CONFIG_PATH");
    ASSERT_TRUE(player);
    ASSERT_TRUE(player->open(song).ok());
    ASSERT_TRUE(pumpUntil(*queue, *player, [&] { return player->status() == MediaPlayer::Status::readyToPlay; }));
    EXPECT_NEAR(player->duration().value_or(0), 5.0, 0.05);
    const auto started = std::chrono::steady_clock::now();
    player->play();
    ASSERT_TRUE(pumpUntil(*queue, *player, [&] { return player->currentTime().value_or(0) > 0.5; }, 10.0))
        << "the time does not run";
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GT(elapsed, 0.4) << "paced by the clock, not as fast as the decoder goes";
    player->pause();
}

}  // namespace
}  // namespace tickora
