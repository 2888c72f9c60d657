// What the picture view shows for each kind of song and visibility, the video
// file's picture letting taps through, and the embedded player's overlay
// following its state (a screenshot of the error overlay). The embedded player
// is a fake here: the web engine has its own smoke test.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/DispatchQueue.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/testing/UITesting.h"
#include "songs/model/views/UniversalVideoPlayer.h"

namespace tickora {
namespace {

// Only player-state reports do anything here; the other observers return empty cancellables. It
// claims to be ready, which lets the second test show that the overlay still starts from idle.
class FakeEmbeddedPlayer : public EmbeddedVideoPlayer {
  public:
    Cancellable observePosition(double, std::function<void(double)>) override { return {}; }
    Cancellable observePlaybackState(std::function<void(EmbeddedPlaybackState)>) override { return {}; }
    Cancellable observePlayerState(std::function<void(EmbeddedPlayerState)> report) override {
        return states.sink(report);
    }
    EmbeddedPlaybackState playbackState() const override { return EmbeddedPlaybackState::unstarted; }
    EmbeddedPlayerState playerState() const override { return EmbeddedPlayerState::ready; }
    void requestDuration(std::function<void(Result<double>)>) override {}
    void requestTitle(std::function<void(Result<std::string>)>) override {}
    void seek(double, bool, std::function<void()>) override {}
    void play() override {}
    void pause() override {}
    void setPlaybackRate(double) override {}
    Signal<EmbeddedPlayerState> states;
};

class UniversalVideoPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        uitest::ensureApplication();
        // Null audio and video outputs let mpv run without devices; value() expects creation to
        // succeed.
        MediaPlayer::Configuration headless;
        headless.audioOutput = "null";
        headless.videoOutput = "null";
        media = MediaPlayer::make(headless).value();
    }
    std::shared_ptr<ManualMainQueue> queue = ManualMainQueue::install();
    std::shared_ptr<MediaPlayer> media;
    std::shared_ptr<FakeEmbeddedPlayer> embedded = std::make_shared<FakeEmbeddedPlayer>();
};

TEST_F(UniversalVideoPlayerTest, ContentFollowsTheSourceAndTheSwitch) {
    using C = UniversalVideoPlayer::Content;
    struct Case {
        VideoPlayerType type;
        bool visible;
        C content;
    };
    // Every case whose type is none or whose switch is off expects nothing.
    const Case cases[] = {
        {VideoPlayerType::none(), true, C::nothing},
        {VideoPlayerType::none(), false, C::nothing},
        {VideoPlayerType::av(media), false, C::nothing},
        {VideoPlayerType::av(media), true, C::mediaPlayer},
        {VideoPlayerType::youTube(embedded), false, C::nothing},
        {VideoPlayerType::youTube(embedded), true, C::embeddedPlayer},
    };
    for (const auto& c : cases) {
        UniversalVideoPlayer view(c.type, c.visible);
        EXPECT_EQ(view.content(), c.content);
        if (c.content == C::nothing) {
            EXPECT_EQ(view.pictureView(), nullptr);
            // Either check is enough, since a fixed size of 0 shows up in the maximum height.
            EXPECT_EQ(view.sizeHint().height() <= 0 || view.maximumHeight() == 0, true) << "takes no space";
        }
    }
    UniversalVideoPlayer file(VideoPlayerType::av(media), true);
    EXPECT_TRUE(file.pictureView()->testAttribute(Qt::WA_TransparentForMouseEvents))
        << "taps on a video file's picture reach the view beneath";
    UniversalVideoPlayer site(VideoPlayerType::youTube(embedded), true);
    // The site's player keeps its taps.
    EXPECT_FALSE(site.pictureView()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(UniversalVideoPlayerTest, TheOverlayFollowsTheEmbeddedPlayerFromIdle) {
    UniversalVideoPlayer view(VideoPlayerType::youTube(embedded), true);
    view.resize(480, 270);
    view.show();
    // Events are processed so that showing and sizing have taken effect before visibility is
    // checked.
    QApplication::processEvents();
    EXPECT_EQ(view.overlayState(), EmbeddedPlayerState::idle) << "starts from idle whatever the player says";
    EXPECT_TRUE(view.spinner()->isVisible());
    EXPECT_FALSE(view.errorLabel()->isVisible());

    // The fake sends synchronously, so the overlay changes with no event processing.
    embedded->states.send(EmbeddedPlayerState::ready);
    EXPECT_FALSE(view.spinner()->isVisible());
    EXPECT_FALSE(view.errorLabel()->isVisible());

    embedded->states.send(EmbeddedPlayerState::error);
    // Processed again so the error row's geometry is settled before it is measured.
    QApplication::processEvents();
    ASSERT_TRUE(view.errorLabel()->isVisible());
    EXPECT_TRUE(view.rect().contains(view.errorLabel()->geometry()));
    EXPECT_EQ(view.errorLabel()->geometry().center(), view.rect().center()) << "centred over the picture";
    // The test fails outright if the screenshot cannot be saved.
    ASSERT_TRUE(uitest::saveScreenshot(&view, uitest::screenshotPath("songs_universal_video_error.png")));
}

}  // namespace
}  // namespace tickora
