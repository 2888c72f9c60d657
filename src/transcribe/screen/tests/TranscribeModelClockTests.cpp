// The 0.03 s clock on virtual time: the selected bar follows the position,
// loops jump back, and the end of the playable range stops or restarts.
#include <algorithm>
#include <cmath>
#include <functional>

#include "TranscribeFixture.h"

namespace tickora::testing {
namespace {

using TranscribeClockTest = TranscribeFixture;

// Plays on: the fake player's position moves with virtual time.
void playFor(ManualMainQueue& queue, FakeSongProvider& player, double seconds) {
    const int steps = static_cast<int>(seconds / TranscribeModel::kTimerInterval + 0.5);
    for (int i = 0; i < steps; ++i) {
        if (player.playing) player.position += static_cast<float>(TranscribeModel::kTimerInterval);
        queue.advance(TranscribeModel::kTimerInterval);
    }
}

TEST_F(TranscribeClockTest, TheReadyStepStartsOneTimerAndAppliesTheSpeed) {
    player->ready = false;
    player->durationValue.reset();
    TranscribedSong song;
    song.storedSpeed = 0.5f;
    open(song);
    EXPECT_FALSE(model->hasTimer());
    EXPECT_EQ(model->sliderEndLocation.get(), 1000.0f);
    player->durationValue = 30.0;
    player->onPlayerIsReadyAndLoaded();
    queue->runPending();
    EXPECT_TRUE(model->hasTimer());
    EXPECT_EQ(model->sliderEndLocation.get(), 30.0f);
    EXPECT_EQ(player->speed, 0.5f);
    model->setDuration();
    EXPECT_TRUE(model->hasTimer()) << "a second ready step keeps the one timer";
}

TEST_F(TranscribeClockTest, APausedSeekOntoABarLineSelectsTheBarStartingThere) {
    TranscribedSong song;
    song.bars = {bar(10), bar(20), bar(30)};
    open(song);
    model->seekToLocation(15.0f);
    EXPECT_EQ(model->selectedBarMarker.get().location, 10.0);
    model->seekToLocation(20.0f);
    EXPECT_EQ(model->selectedBarMarker.get().location, 20.0);

    model->seekToLocation(15.0f);
    player->playing = true;
    model->seekToLocation(20.0f);
    EXPECT_EQ(model->selectedBarMarker.get().location, 10.0) << "playing, 20.0 is still the end of the bar";
}

TEST_F(TranscribeClockTest, ALoopJumpsBackToItsStart) {
    TranscribedSong song;
    song.loopMarkers = std::vector<Marker>{loop(10, true), loop(20, false)};
    open(song);
    model->toggleLooping();
    model->seekToLocation(12.0f);
    model->startPlayback();
    EXPECT_EQ(model->loopParams.get().end, 20.0f);
    playFor(*queue, *player, 8.5);
    EXPECT_GE(player->position, 10.0f);
    EXPECT_LT(player->position, 11.0f) << "jumped back to the loop start";

    model->seekToLocation(25.0f);
    EXPECT_EQ(model->loopParams.get().end, TranscribeModel::LoopParams::kNoLoopEnd);
    playFor(*queue, *player, 3);
    EXPECT_GT(player->position, 27.0f) << "no loop end ahead: never jumps";
}

TEST_F(TranscribeClockTest, TheEndOfTheSongPausesAndTellsTheHost) {
    player->durationValue = 10.0;
    open();
    model->seekToLocation(9.5f);
    model->startPlayback();
    playFor(*queue, *player, 0.5);
    EXPECT_FALSE(player->playing);
    EXPECT_EQ(player->seeks.back(), 0.0) << "back to the range start";
    EXPECT_EQ(playButton, (std::vector<bool>{false}));
    EXPECT_GE(stops, 1) << "the stop reaches the host";
}

// The player reached the end and paused before the clock saw it (a busy main
// thread): the next "play" starts from the start, not at the end where nothing plays.
TEST_F(TranscribeClockTest, PlayAfterThePlayerRanToTheEndByItselfStartsAgainFromTheStart) {
    player->durationValue = 10.0;
    open();
    model->startPlayback();
    player->position = 10.0f;
    player->pause();
    model->startPlayback();
    EXPECT_TRUE(player->playing);
    EXPECT_EQ(player->position, 0.0f);
}

TEST_F(TranscribeClockTest, AZoomedSongRestartsAtTheZoomStart) {
    player->durationValue = 60.0;
    open();
    model->zoomToRange(5.0f, 8.0f);
    EXPECT_TRUE(model->isLoopingSong());
    model->seekToLocation(7.9f);
    model->startPlayback();
    playFor(*queue, *player, 0.2);
    EXPECT_TRUE(player->playing);
    EXPECT_GE(player->position, 5.0f);
    EXPECT_LT(player->position, 6.0f);
    EXPECT_TRUE(playButton.empty());
}

TEST_F(TranscribeClockTest, TrimmingKeepsBothEndsAndAnInvertedTrimIsReset) {
    player->durationValue = 100.0;
    TranscribedSong song;
    song.songStartLocation = 50.0f;
    song.songEndLocation = 40.0f;
    song.isTrimmed = true;
    open(song);
    EXPECT_EQ(model->currentSong().songStartLocation, 0.0f);
    EXPECT_EQ(model->currentSong().songEndLocation, 100.0f);

    player->position = 30.0f;
    model->setSongEndToCurrentPosition();
    player->position = 60.0f;
    model->setSongStartToCurrentPosition();
    EXPECT_EQ(model->currentSong().songStartLocation, 60.0f);
    EXPECT_EQ(model->currentSong().songEndLocation, 100.0f) << "a start past the end moves the end out";
    EXPECT_TRUE(model->hasSongStartTrim());
    EXPECT_FALSE(model->hasSongEndTrim());
    model->toggleTrim();
    EXPECT_EQ(model->sliderStartLocation.get(), 0.0f);
    model->toggleTrim();
    EXPECT_EQ(model->sliderStartLocation.get(), 60.0f);
}

TEST_F(TranscribeClockTest, TheEditorPreviewRepeatsTheEditedBar) {
    TranscribedSong song;
    song.bars = {bar(0), bar(4), bar(8)};
    open(song);
    model->tapMarker(model->bars.get()[1], false, false);
    model->prepareEditPreview(model->bars.get()[1], false);
    model->isShowingEditMarkerSheet = true;
    model->startPlayback();
    playFor(*queue, *player, 4.1);
    EXPECT_GE(player->position, 4.0f);
    EXPECT_LT(player->position, 5.0f);
}

TEST_F(TranscribeClockTest, ALateTickAfterReleaseDoesNothing) {
    open();
    std::weak_ptr<TranscribeModel> weak = model;
    model.reset();
    EXPECT_TRUE(weak.expired()) << "nothing the player holds keeps the model";
    player->onPlaybackStateChanged(true);
    queue->advance(1.0);
}

// The time played is the clock's time while the song moves on, whatever its
// position does meanwhile: each case sets the position the player reports at
// every tick from the start of playing, for `seconds` of the clock.
TEST_F(TranscribeClockTest, TheTimePlayedIsTheClocksTimeWhileTheSongMovesOn) {
    constexpr double tick = TranscribeModel::kTimerInterval;
    struct Case {
        const char* what;
        double seconds;
        std::function<double(int tick)> position;
        double played;
        double tolerance;
    };
    const auto heldUp = [&](int i) {
        const double t = i * tick;
        return t < 1.0 ? t : std::max(1.0, t - 2.0);
    };
    const Case cases[] = {
        {"at its speed", 3.0, [&](int i) { return i * tick; }, 3.0, 2 * tick},
        {"in half-second steps", 3.2, [&](int i) { return std::floor(i * tick / 0.5) * 0.5; }, 3.0, 2 * tick},
        // Its position lags behind and catches up in jumps of 0.3 s, then creeps
        // on a little at each tick until the next jump, as a player running on
        // a clock of its own is seen from ticks that come in bursts.
        {"in jumps, creeping between them", 3.0, [&](int i) { return (i / 10) * 0.3 + (i % 10) * 0.001; },
         3.0, 2 * tick},
        {"stuck where it started", 3.0, [](int) { return 0.0; }, 0.0, 0.0},
        {"held up for two seconds after one", 4.0, heldUp, 2.0, 2 * tick},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player = std::make_shared<FakeSongProvider>();
        player->durationValue = 1000.0;
        open();
        model->startPlayback();
        const int ticks = static_cast<int>(c.seconds / tick + 0.5);
        for (int i = 1; i <= ticks; ++i) {
            player->position = static_cast<float>(c.position(i));
            queue->advance(tick);
        }
        EXPECT_NEAR(model->secondsPlayed(), c.played, c.tolerance);
        player->pause();
        model.reset();
    }
}

}  // namespace
}  // namespace tickora::testing
