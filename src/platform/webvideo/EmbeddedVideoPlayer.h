// The video site's embedded player as the song players see it: a player of one
// video that takes requests (play, pause, seek, rate), answers questions later
// (duration, title) and reports its position, playback state and player state
// as streams. Plain C++; the desktop's player is a web view hosting the site's
// published iframe player (WebVideoPlayer in views/), and tests use fakes.
//
// The program installs the factory that makes players (setFactory); without
// one, make() gives a player that never loads, so a song player still works
// and simply never becomes ready.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Error.h"
#include "platform/Observable.h"

namespace tickora {

enum class EmbeddedPlaybackState { unstarted, ended, playing, paused, buffering, cued };
enum class EmbeddedPlayerState { idle, ready, error };

// What to play: a video id of the site's form, and where to start and stop.
struct EmbeddedPlayerSource {
    std::string videoId;
    std::optional<double> startSeconds;
    std::optional<double> endSeconds;
    friend bool operator==(const EmbeddedPlayerSource&, const EmbeddedPlayerSource&) = default;
};

// How the site's player is set up; what is not named here is the site's default.
struct EmbeddedPlayerConfiguration {
    bool autoPlay = false;
    bool showControls = false;
    bool enableKeyboardControls = false;
    bool showFullscreenButton = false;
    bool showCaptions = false;
    bool showRelatedVideos = false;
    bool useSystemFullscreen = true;
};

class EmbeddedVideoPlayer {
  public:
    virtual ~EmbeddedVideoPlayer() = default;

    // Position reports in seconds, about every `interval` seconds, on the main queue.
    [[nodiscard]] virtual Cancellable observePosition(double interval,
                                                      std::function<void(double)> report) = 0;
    [[nodiscard]] virtual Cancellable observePlaybackState(
        std::function<void(EmbeddedPlaybackState)> report) = 0;
    [[nodiscard]] virtual Cancellable observePlayerState(std::function<void(EmbeddedPlayerState)> report) = 0;
    virtual EmbeddedPlaybackState playbackState() const = 0;
    virtual EmbeddedPlayerState playerState() const = 0;

    // Completions on the main queue.
    virtual void requestDuration(std::function<void(Result<double>)> completion) = 0;
    virtual void requestTitle(std::function<void(Result<std::string>)> completion) = 0;
    virtual void seek(double seconds, bool allowSeekAhead, std::function<void()> completion) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void setPlaybackRate(double rate) = 0;

    // The site's video ids: exactly 11 of [A-Za-z0-9_-]. Nothing else reaches a page.
    static bool isValidVideoId(std::string_view id);
    // Reads a link of the site (watch, short, embed and shortened links) into a
    // source, with its start time ("t" or "start") when it has one; none for
    // any other link or an id of another form.
    static std::optional<EmbeddedPlayerSource> sourceFromLink(const std::string& link);

    using Factory = std::function<std::shared_ptr<EmbeddedVideoPlayer>(std::optional<EmbeddedPlayerSource>,
                                                                       const EmbeddedPlayerConfiguration&)>;
    static std::shared_ptr<EmbeddedVideoPlayer> make(std::optional<EmbeddedPlayerSource> source,
                                                     const EmbeddedPlayerConfiguration& configuration);
    // Null restores the player that never loads.
    static void setFactory(Factory factory);
};

}  // namespace tickora
