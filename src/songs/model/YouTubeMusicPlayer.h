// The song player of video-site songs: it drives the site's embedded player and
// gives the transcribe model what it expects of any song player.
//
// The embedded player's position is costly to ask for, so it is reported only
// every kPositionInterval seconds; between reports the position is carried on
// from the clock and the speed, so the model's 0.03 s clock reads a smooth
// position. Each report replaces the carried-on position, even backwards.
// The first seek of the player's life ends paused, so the video does not play
// on by itself after the model's first move to the song's start. The song
// counts as loaded, and shows its video, only once the duration has arrived.
// A song still titled with the placeholder of a new video-site song takes the
// video's own title. This player never calls onError: its failures are logged.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Observable.h"
#include "platform/webvideo/EmbeddedVideoPlayer.h"
#include "songs/model/SongProvider.h"

namespace tickora {

class YouTubeMusicPlayer : public SongProvider, public std::enable_shared_from_this<YouTubeMusicPlayer> {
  public:
    static constexpr double kPositionInterval = 0.5;
    static constexpr double kMinimumSpeed = 0.25;
    static constexpr double kMaximumSpeed = 2.0;
    static constexpr const char* kPlaceholderTitle = "YouTube Video 🖥️";
    static constexpr const char* kTitleSuffix = " 🖥️";

    // Seconds of a clock that only moves forward; MonotonicClock by default.
    using Clock = std::function<double()>;

    // The text is a video id, or a link when it contains "://".
    static std::shared_ptr<YouTubeMusicPlayer> create(const std::string& videoIdOrLink,
                                                      std::optional<std::string> title,
                                                      Clock clock = nullptr);
    ~YouTubeMusicPlayer() override;

    std::optional<double> duration() override { return retrievedDuration_; }
    float currentPosition() override;
    void seekTo(double seconds) override;
    void play() override { youTubePlayer_->play(); }
    void pause() override { youTubePlayer_->pause(); }
    void setSpeed(float rate) override;
    bool isPlaying() override;
    bool canRealtimeScrub() const override { return false; }
    bool playerIsReady() const override { return playerIsReady_; }
    VideoPlayerType videoPlayerType() const override { return videoPlayerType_; }

    const std::optional<std::string>& title() const { return title_; }
    double currentSpeed() const { return currentSpeed_; }
    bool hasPreventedAutoplay() const { return hasPreventedAutoplay_; }
    const std::shared_ptr<EmbeddedVideoPlayer>& youTubePlayer() const { return youTubePlayer_; }
    // How the embedded player is set up for a song.
    static EmbeddedPlayerConfiguration playerConfiguration();

  private:
    YouTubeMusicPlayer(std::optional<std::string> title, Clock clock);
    void subscribe();
    void requestDuration();
    void loaded();
    void fetchTitle();
    void stamp(double seconds);

    Clock clock_;
    bool playerIsReady_ = false;
    std::shared_ptr<EmbeddedVideoPlayer> youTubePlayer_;
    std::vector<Cancellable> subscriptions_;
    std::optional<std::string> title_;
    double currentTime_ = 0;
    double timeOffset_ = 0;
    std::optional<double> lastUpdateTime_;
    double currentSpeed_ = 1.0;
    bool hasPreventedAutoplay_ = false;
    std::optional<double> retrievedDuration_;
    VideoPlayerType videoPlayerType_ = VideoPlayerType::none();
};

}  // namespace tickora
