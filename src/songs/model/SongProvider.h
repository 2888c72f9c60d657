// The one interface through which the transcribe screen and its model play a
// song, whatever its source: the music-library and catalogue player, the video
// site's player, and the player of local files (AVSongPlayer). The model holds
// one provider, installs the four handlers right after creating it, and from
// then on drives it only through this interface; all calls come on the main
// thread, and providers call the handlers there too (onError may come from any
// thread; the model moves it to the main queue).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "songs/model/VideoPlayerType.h"

namespace tickora {

class SongProvider {
  public:
    virtual ~SongProvider() = default;

    // Seconds; none while the player does not know it yet.
    virtual std::optional<double> duration() = 0;
    // After seekTo(x) no position below x is reported until the next seek or
    // pause, so the position slider does not jump back while the player seeks.
    virtual float currentPosition() = 0;
    virtual void seekTo(double seconds) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // 1 is normal speed. A playing provider applies it at once, a paused one
    // from the next play().
    virtual void setSpeed(float rate) = 0;
    virtual bool isPlaying() = 0;
    // Whether the position slider may seek on every change while it is dragged.
    virtual bool canRealtimeScrub() const = 0;
    virtual bool playerIsReady() const = 0;
    virtual VideoPlayerType videoPlayerType() const = 0;

    // True when playing starts, false when it stops (a pause, or the end).
    std::function<void(bool playing)> onPlaybackStateChanged;
    // A message for the user ("" clears it); stop asks the screen to stop.
    std::function<void(const std::string& message, bool stop)> onError;
    // Once, when the song has loaded and duration() can answer.
    std::function<void()> onPlayerIsReadyAndLoaded;
    // A better title read from the media.
    std::function<void(const std::string& title)> updateSongNameFromMeta;
};

}  // namespace tickora
