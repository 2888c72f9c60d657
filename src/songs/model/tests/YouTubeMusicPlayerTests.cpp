// The video-site song player over a fake embedded player and a clock the test
// moves: the carried-on position, speed limits, the first seek's pause, what
// the state reports say, when the song counts as loaded, and the title.
#include <gtest/gtest.h>

#include "platform/DispatchQueue.h"
#include "songs/model/YouTubeMusicPlayer.h"

namespace tickora {
namespace {

// Records what the player under test asks of it: the position interval, the latest duration and
// title completions, every seek's completion (left pending so the test decides when each seek
// finishes) and an ordered log of play, pause, seek and rate calls. Its three signals let the test
// push reports.
class FakeEmbeddedPlayer : public EmbeddedVideoPlayer {
  public:
    Cancellable observePosition(double interval, std::function<void(double)> report) override {
        positionInterval = interval;
        return positions.sink(report);
    }
    Cancellable observePlaybackState(std::function<void(EmbeddedPlaybackState)> report) override {
        return playbackStates.sink(report);
    }
    Cancellable observePlayerState(std::function<void(EmbeddedPlayerState)> report) override {
        return playerStates.sink(report);
    }
    EmbeddedPlaybackState playbackState() const override { return playback; }
    // Always idle, so in these tests readiness comes only from what is sent on playerStates.
    EmbeddedPlayerState playerState() const override { return EmbeddedPlayerState::idle; }
    void requestDuration(std::function<void(Result<double>)> completion) override {
        // Only the latest completion is kept; a second player made from the same fake replaces it.
        durationAsked = completion;
    }
    void requestTitle(std::function<void(Result<std::string>)> completion) override {
        titleAsked = completion;
    }
    void seek(double seconds, bool, std::function<void()> completion) override {
        // The seconds are cut to a whole number in the log, so seekTo(5) logs "seek 5".
        log.push_back("seek " + std::to_string(int(seconds)));
        // The completion is not run here; the test calls it later.
        seekDone.push_back(completion);
    }
    void play() override {
        log.push_back("play");
        playback = EmbeddedPlaybackState::playing;
    }
    void pause() override {
        log.push_back("pause");
        playback = EmbeddedPlaybackState::paused;
    }
    void setPlaybackRate(double rate) override { log.push_back("rate " + std::to_string(rate)); }

    // The stored state is set before sending, so playbackState() already matches inside any report
    // handler.
    void report(EmbeddedPlaybackState state) {
        playback = state;
        playbackStates.send(state);
    }

    Signal<double> positions;
    Signal<EmbeddedPlaybackState> playbackStates;
    Signal<EmbeddedPlayerState> playerStates;
    EmbeddedPlaybackState playback = EmbeddedPlaybackState::unstarted;
    double positionInterval = 0;
    std::function<void(Result<double>)> durationAsked;
    std::function<void(Result<std::string>)> titleAsked;
    std::vector<std::function<void()>> seekDone;
    std::vector<std::string> log;
};

// SetUp installs a factory that returns this same fake for every player made and records the
// source it was given, so madeWith always holds the source of the latest make(). TearDown removes
// the factory.
class YouTubeMusicPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EmbeddedVideoPlayer::setFactory(
            [this](std::optional<EmbeddedPlayerSource> source, const EmbeddedPlayerConfiguration&) {
                madeWith = source;
                return fake;
            });
    }
    void TearDown() override { EmbeddedVideoPlayer::setFactory(nullptr); }
    std::shared_ptr<YouTubeMusicPlayer> make(std::optional<std::string> title = std::string("Song"),
                                             const std::string& text = "dQw4w9WgXcQ") {
        // The clock reads the fixture's now, so a test moves time by adding to it.
        return YouTubeMusicPlayer::create(text, std::move(title), [this] { return now; });
    }

    // Posted main-queue work is run by the test through runPending.
    std::shared_ptr<ManualMainQueue> queue = ManualMainQueue::install();
    std::shared_ptr<FakeEmbeddedPlayer> fake = std::make_shared<FakeEmbeddedPlayer>();
    std::optional<EmbeddedPlayerSource> madeWith;
    double now = 100;
};

TEST_F(YouTubeMusicPlayerTest, PositionIsCarriedOnByClockAndSpeedUntilTheNextReport) {
    auto player = make();
    // The player asks for positions every 0.5 s and reports 0 before any report arrives.
    EXPECT_EQ(fake->positionInterval, 0.5);
    EXPECT_EQ(player->currentPosition(), 0.0f);

    player->setSpeed(1.5f);
    fake->report(EmbeddedPlaybackState::playing);
    fake->positions.send(10.0);
    now += 0.2;
    // Carried on from the report: 10 + 0.2 s × 1.5 = 10.3.
    EXPECT_FLOAT_EQ(player->currentPosition(), 10.3f);

    // Paused: stays where the carrying-on last put it.
    fake->report(EmbeddedPlaybackState::paused);
    now += 5;
    // Five seconds pass while paused and the position does not move.
    EXPECT_FLOAT_EQ(player->currentPosition(), 10.3f);

    // A report behind the carried-on position moves it back.
    fake->report(EmbeddedPlaybackState::playing);
    fake->positions.send(10.0);
    // 0.1 / 1.5 s at speed 1.5 is 0.1 s of song, giving 10.1.
    now += 0.1 / 1.5;
    EXPECT_FLOAT_EQ(player->currentPosition(), 10.1f);
    fake->positions.send(9.8);
    // 9.8 is below the carried-on 10.1 and is taken as it stands.
    EXPECT_FLOAT_EQ(player->currentPosition(), 9.8f);

    // A seek is the position at once, before the embedded player moves.
    fake->report(EmbeddedPlaybackState::paused);
    player->seekTo(42);
    EXPECT_EQ(player->currentPosition(), 42.0f);
}

TEST_F(YouTubeMusicPlayerTest, SpeedIsClampedIntoItsRange) {
    auto player = make();
    // Pairs of asked and kept speed: above 2 becomes 2, below 0.25 becomes 0.25, the bounds and
    // values inside are kept.
    const std::pair<float, double> cases[] = {
        {3.0f, 2.0}, {0.1f, 0.25}, {0.25f, 0.25}, {1.25f, 1.25}, {2.0f, 2.0}};
    for (const auto& [asked, kept] : cases) {
        player->setSpeed(asked);
        EXPECT_EQ(player->currentSpeed(), kept) << asked;
        // The embedded player gets the clamped rate, not the asked one.
        EXPECT_EQ(fake->log.back(), "rate " + std::to_string(kept));
    }
}

TEST_F(YouTubeMusicPlayerTest, OnlyTheFirstSeekPauses) {
    auto player = make();
    player->play();
    player->seekTo(0);
    player->seekTo(5);
    for (auto& done : fake->seekDone) done();
    // Both seeks go out at once; the single pause is logged only after their completions have run.
    EXPECT_EQ(fake->log, (std::vector<std::string>{"play", "seek 0", "seek 5", "pause"}));
    EXPECT_TRUE(player->hasPreventedAutoplay());
    player->play();
    player->seekTo(9);
    fake->seekDone.back()();
    // After the first pause, a later seek's completion leaves playback going.
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(YouTubeMusicPlayerTest, PlaybackReportsOfBufferingAndCuedSayNothing) {
    auto player = make();
    std::vector<bool> told;
    player->onPlaybackStateChanged = [&](bool playing) { told.push_back(playing); };
    for (auto state :
         {EmbeddedPlaybackState::unstarted, EmbeddedPlaybackState::buffering, EmbeddedPlaybackState::cued,
          EmbeddedPlaybackState::playing, EmbeddedPlaybackState::buffering, EmbeddedPlaybackState::paused,
          EmbeddedPlaybackState::playing, EmbeddedPlaybackState::ended})
        fake->report(state);
    // Unstarted, buffering and cued report nothing; playing, paused, playing and ended give true,
    // false, true, false.
    EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
}

TEST_F(YouTubeMusicPlayerTest, TheVideoShowsOnlyOnceTheDurationHasArrived) {
    auto player = make(std::string("My song"));
    int loaded = 0;
    player->onPlayerIsReadyAndLoaded = [&] { ++loaded; };
    // Ready alone sets playerIsReady but shows no video and fires no loaded callback.
    fake->playerStates.send(EmbeddedPlayerState::ready);
    EXPECT_TRUE(player->playerIsReady());
    EXPECT_EQ(player->videoPlayerType().kind(), VideoPlayerType::Case::none);
    EXPECT_EQ(loaded, 0);

    ASSERT_TRUE(fake->durationAsked);
    fake->durationAsked(212.5);
    EXPECT_EQ(player->duration(), 212.5);
    EXPECT_EQ(player->videoPlayerType().kind(), VideoPlayerType::Case::youTube);
    EXPECT_EQ(player->videoPlayerType().youTubePlayer(), fake);
    // The loaded callback is run from the main queue, so the queue is run before counting.
    queue->runPending();
    EXPECT_EQ(loaded, 1);
    // "My song" is not the placeholder, so no title is asked for.
    EXPECT_FALSE(fake->titleAsked) << "a title without the placeholder is kept";

    // A failed duration never loads.
    auto other = make();
    other->onPlayerIsReadyAndLoaded = [&] { ++loaded; };
    fake->durationAsked(Error("x", 1, "no duration"));
    queue->runPending();
    // The count stays at 1 and the duration stays empty after the failure.
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(other->duration());
}

TEST_F(YouTubeMusicPlayerTest, APlaceholderTitleBecomesTheVideosTitle) {
    auto player = make(std::string(YouTubeMusicPlayer::kPlaceholderTitle));
    std::vector<std::string> names;
    player->updateSongNameFromMeta = [&](const std::string& name) { names.push_back(name); };
    fake->durationAsked(60.0);
    // The title is asked for only once the duration has arrived and the queue has run.
    queue->runPending();
    ASSERT_TRUE(fake->titleAsked);
    fake->titleAsked(std::string("Song"));
    // The video's title gets a space and a marker appended, and the same text goes to
    // updateSongNameFromMeta.
    EXPECT_EQ(player->title(), "Song 🖥️");
    EXPECT_EQ(names, std::vector<std::string>{"Song \xF0\x9F\x96\xA5\xEF\xB8\x8F"});
}

TEST_F(YouTubeMusicPlayerTest, TextsWithASchemeAreReadAsLinks) {
    make(std::string("t"), "abc");
    // A text without a scheme becomes the id, with no start time and no third field.
    EXPECT_EQ(madeWith, (EmbeddedPlayerSource{"abc", {}, {}})) << "an id is used unchanged";
    make(std::string("t"), "https://youtu.be/dQw4w9WgXcQ?t=5");
    // The link's t=5 becomes a start time of 5 seconds.
    EXPECT_EQ(madeWith, (EmbeddedPlayerSource{"dQw4w9WgXcQ", 5.0, {}}));
    make(std::string("t"), "https://elsewhere.example/x");
    // A link to another site gives no source at all.
    EXPECT_FALSE(madeWith);
}

}  // namespace
}  // namespace tickora
