// The desktop's lock-screen transport: Tickora as an MPRIS2 media player on the
// session bus ("org.mpris.MediaPlayer2.tickora"), so the desktop's media keys,
// panel applets and lock screen can play, pause and step it, and show what plays.
// Commands arrive on the main thread and go to the handlers a frame later (the
// last of a burst wins, through the main queue); the play state is
// read from them and announced when it changes. Without a session bus the
// service is simply not offered.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tickora {

inline constexpr const char* kMprisServiceName = "org.mpris.MediaPlayer2.tickora";
inline constexpr const char* kMprisObjectPath = "/org/mpris/MediaPlayer2";

class MprisService {
  public:
    enum class PlaybackStatus { stopped, playing, paused };

    struct Handlers {
        std::function<void()> play;
        std::function<void()> pause;
        std::function<void()> playPause;
        std::function<void()> stop;
        std::function<void()> next;
        std::function<void()> previous;
        std::function<void()> raise;
        std::function<PlaybackStatus()> status;
    };

    // `serviceName` other than the application's own serves tests and second instances.
    explicit MprisService(Handlers handlers, std::string serviceName = kMprisServiceName);
    ~MprisService();
    MprisService(const MprisService&) = delete;
    MprisService& operator=(const MprisService&) = delete;

    // Offers the player on the session bus; false (and nothing else) without one,
    // or when another process holds the name.
    bool start();
    void stop();
    bool isRegistered() const;

    // The play state changed: listeners are told.
    void playbackStatusChanged();
    // The title shown for what plays (the loaded preset).
    void setNowPlaying(const std::string& title, bool inPlaylist);

    static const char* statusText(PlaybackStatus status);

  private:
    struct Bus;
    std::unique_ptr<Bus> bus_;
};

}  // namespace tickora
