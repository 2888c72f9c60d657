/*
 * Builds a song player around the embedded video player and keeps it in step with the embedded
 * player's reports. create makes the shared player first, then attaches the embedded player,
 * subscribes to its position, playback and player-state streams, and asks for the duration.
 * Position reports set a base time that currentPosition carries forward by clock and speed. When
 * the duration arrives, the video type is set and loaded runs on the main queue. It marks the
 * player ready, fires onPlayerIsReadyAndLoaded and may swap a placeholder title for the video's
 * own.
 */
#include "songs/model/YouTubeMusicPlayer.h"

#include <algorithm>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "platform/MonotonicClock.h"

namespace tickora {

// An empty Clock falls back to MonotonicClock::now, so callers can pass nullptr.
YouTubeMusicPlayer::YouTubeMusicPlayer(std::optional<std::string> title, Clock clock)
    : clock_(clock ? std::move(clock) : Clock([] { return MonotonicClock::now(); })),
      title_(std::move(title)) {}

// Autoplay and every on-screen control are off, leaving play, pause and seeking to this player.
EmbeddedPlayerConfiguration YouTubeMusicPlayer::playerConfiguration() {
    EmbeddedPlayerConfiguration configuration;
    configuration.autoPlay = false;
    configuration.showControls = false;
    configuration.enableKeyboardControls = false;
    configuration.showFullscreenButton = false;
    configuration.showCaptions = false;
    configuration.showRelatedVideos = false;
    configuration.useSystemFullscreen = true;
    return configuration;
}

std::shared_ptr<YouTubeMusicPlayer> YouTubeMusicPlayer::create(const std::string& videoIdOrLink,
                                                               std::optional<std::string> title,
                                                               Clock clock) {
    // The player must be owned by a shared_ptr before subscribe and requestDuration run, because
    // both take weak_from_this, which would be empty on a bare object.
    std::shared_ptr<YouTubeMusicPlayer> player(new YouTubeMusicPlayer(std::move(title), std::move(clock)));
    std::optional<EmbeddedPlayerSource> source;
    // Any text with "://" is parsed as a link; anything else, such as "abc123", becomes the
    // source's id with the other two fields empty.
    if (videoIdOrLink.find("://") != std::string::npos)
        source = EmbeddedVideoPlayer::sourceFromLink(videoIdOrLink);
    else
        source = EmbeddedPlayerSource{videoIdOrLink, std::nullopt, std::nullopt};
    player->youTubePlayer_ = EmbeddedVideoPlayer::make(std::move(source), playerConfiguration());
    // Subscriptions must exist before the duration request so no ready or position report is
    // missed.
    player->subscribe();
    player->requestDuration();
    return player;
}

YouTubeMusicPlayer::~YouTubeMusicPlayer() {
    subscriptions_.clear();
    DevLog::write("!£YouTubePlayer deinitialised");
}

void YouTubeMusicPlayer::subscribe() {
    std::weak_ptr<YouTubeMusicPlayer> weak = weak_from_this();
    // Each observer holds only a weak pointer, so a subscription never keeps the player alive and
    // reports after destruction are dropped.
    subscriptions_.push_back(youTubePlayer_->observePosition(kPositionInterval, [weak](double seconds) {
        if (auto self = weak.lock()) self->stamp(seconds);
    }));
    subscriptions_.push_back(youTubePlayer_->observePlaybackState([weak](EmbeddedPlaybackState state) {
        auto self = weak.lock();
        if (!self || !self->onPlaybackStateChanged) return;
        // States other than playing, paused and ended report nothing.
        if (state == EmbeddedPlaybackState::playing) self->onPlaybackStateChanged(true);
        if (state == EmbeddedPlaybackState::paused || state == EmbeddedPlaybackState::ended)
            self->onPlaybackStateChanged(false);
    }));
    subscriptions_.push_back(youTubePlayer_->observePlayerState([weak](EmbeddedPlayerState state) {
        auto self = weak.lock();
        if (!self) return;
        if (state == EmbeddedPlayerState::ready) {
            self->playerIsReady_ = true;
            DevLog::write("!!Player is ready and loaded");
        } else if (state == EmbeddedPlayerState::error) {
            DevLog::write("!!Player state error");
        }
    }));
}

// Resetting the offset makes the report the new base for extrapolation.
void YouTubeMusicPlayer::stamp(double seconds) {
    currentTime_ = seconds;
    lastUpdateTime_ = clock_();
    timeOffset_ = 0;
}

// Example: a report of 10 s at clock 100, read at clock 100.3 with speed 1.5, gives an offset of
// 0.45 and returns 10.45. When not playing, the last computed offset is kept.
float YouTubeMusicPlayer::currentPosition() {
    if (lastUpdateTime_ && youTubePlayer_->playbackState() == EmbeddedPlaybackState::playing)
        timeOffset_ = (clock_() - *lastUpdateTime_) * currentSpeed_;
    return static_cast<float>(currentTime_ + timeOffset_);
}

// The seek completion pauses only the first time in the player's life; stamping at once makes the
// position read the target before any report arrives.
void YouTubeMusicPlayer::seekTo(double seconds) {
    std::weak_ptr<YouTubeMusicPlayer> weak = weak_from_this();
    youTubePlayer_->seek(seconds, true, [weak] {
        auto self = weak.lock();
        if (!self || self->hasPreventedAutoplay_) return;
        self->youTubePlayer_->pause();
        self->hasPreventedAutoplay_ = true;
    });
    stamp(seconds);
}

// The rate is stored clamped, so 3.0 becomes 2.0 and 0.1 becomes 0.25.
void YouTubeMusicPlayer::setSpeed(float rate) {
    currentSpeed_ = std::clamp(static_cast<double>(rate), kMinimumSpeed, kMaximumSpeed);
    youTubePlayer_->setPlaybackRate(currentSpeed_);
}

bool YouTubeMusicPlayer::isPlaying() {
    return youTubePlayer_->playbackState() == EmbeddedPlaybackState::playing;
}

// On failure only a log line is written: the video type stays none and loaded never runs.
void YouTubeMusicPlayer::requestDuration() {
    std::weak_ptr<YouTubeMusicPlayer> weak = weak_from_this();
    youTubePlayer_->requestDuration([weak](Result<double> duration) {
        auto self = weak.lock();
        if (!self) return;
        if (!duration.ok()) return DevLog::write("!!" + duration.error().localizedDescription);
        self->retrievedDuration_ = duration.value();
        self->videoPlayerType_ = VideoPlayerType::youTube(self->youTubePlayer_);
        DispatchQueue::main().async([weak] {
            if (auto player = weak.lock()) player->loaded();
        });
    });
}

void YouTubeMusicPlayer::loaded() {
    DevLog::write("£ YTPlayer - duration = " + std::to_string(retrievedDuration_.value_or(-1)));
    fetchTitle();
    playerIsReady_ = true;
    if (onPlayerIsReadyAndLoaded) onPlayerIsReadyAndLoaded();
}

void YouTubeMusicPlayer::fetchTitle() {
    // Returns without a request when there is no title or it lacks the placeholder.
    if (!title_ || title_->find(kPlaceholderTitle) == std::string::npos) return;
    // The request keeps this player alive until it answers.
    youTubePlayer_->requestTitle([self = shared_from_this()](Result<std::string> title) {
        if (!title.ok()) return DevLog::write("!!" + title.error().localizedDescription);
        self->title_ = title.value() + kTitleSuffix;
        if (self->updateSongNameFromMeta) self->updateSongNameFromMeta(*self->title_);
    });
}

}  // namespace tickora
