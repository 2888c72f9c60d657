// Playing one song file for the transcribe workspace, over libmpv.
//
// mpv rather than Qt Multimedia because the workspace needs what mpv does well
// and Qt Multimedia does not promise on every backend: a changed speed that
// keeps the pitch (audio-pitch-correction), seeks that land on the exact time
// asked (hr-seek, "absolute+exact"), a sub-second double position (time-pos),
// every file type the workspace accepts through FFmpeg, and a headless mode
// (ao=null or ao=pcm, vo=null) so tests run without a sound card or display.
//
// Only regular local files are opened, and nothing a file refers to is
// followed (playlists, references, neighbouring subtitle or audio files), so a
// file from outside cannot make the player read anything else or go online. No
// user configuration, scripts or key bindings of mpv are loaded.
//
// mpv works on threads of its own. It tells us it has news through its wakeup
// callback; the news is read on the main queue, where every callback of this
// class runs. The picture is drawn by a view that attaches to renderHandle()
// (MpvVideoView, in the views target): mpv draws nowhere ("vo=null") until the
// view has made its renderer and switches the output to it, and back when the
// view goes. (An mpv started on its view output without a renderer gives up
// the video track for good.)
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"

struct mpv_handle;
struct mpv_event;

namespace tickora {

inline constexpr const char* kMediaPlayerErrorDomain = "MediaPlayer";

enum MediaPlayerErrorCode : std::int64_t {
    kMediaPlayerCannotStart = 1,  // mpv could not be created or initialised
    kMediaPlayerNotALocalFile = 2,
    kMediaPlayerCannotOpen = 3,  // mpv could not read the file as media
    kMediaPlayerRefusedValue = 4,
};

class MediaPlayer : public std::enable_shared_from_this<MediaPlayer> {
  public:
    struct Configuration {
        // mpv's audio output: "" for its own choice of device, "null" or "pcm".
        // A device output that cannot open falls back to "null": silent, paced by the clock.
        std::string audioOutput;
        // Where "pcm" writes its WAV file.
        std::filesystem::path pcmFile;
        // With "null": play as fast as the decoder goes, so no test waits in real time.
        bool untimedAudio = false;
        // "null" until a view attaches (see above).
        std::string videoOutput = "null";
        // Paused on the last frame at the end, as the workspace wants. Without it
        // the file is closed at its end, and only then is the audio output drained
        // to the last sample: a recording of the output (ao=pcm) needs that.
        bool keepOpen = true;
    };

    enum class Status { empty, loading, readyToPlay, failed };

    // What players made without an explicit configuration use; tests make it headless.
    static void setDefaultConfiguration(Configuration configuration);
    static Configuration defaultConfiguration();

    static Result<std::shared_ptr<MediaPlayer>> make();
    static Result<std::shared_ptr<MediaPlayer>> make(Configuration configuration);
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    // Starts loading a regular local file, paused at its start; anything else is
    // refused at once. onReadyToPlay or onFailed tells how loading ended.
    ::tickora::Status open(const std::filesystem::path& file);
    Status status() const { return status_; }

    // Seconds; none until the file is loaded.
    std::optional<double> duration() const;
    std::optional<double> currentTime() const;
    // Playing and not held up (paused, waiting for data, at the end).
    bool isPlaying() const;

    void play();
    void pause();
    double rate() const;
    // mpv takes 0.01 to 100; another rate is refused and the old one kept.
    ::tickora::Status setRate(double rate);
    // An exact seek. The completion runs on the main queue once playback has
    // restarted at the new time, or once a later seek has replaced this one.
    void seek(double seconds, std::function<void()> completion = {});

    // At least one video track that is not a cover picture.
    bool hasVideoTrack() const;

    // Told on the main queue.
    std::function<void()> onReadyToPlay;
    std::function<void(const Error&)> onFailed;
    // Paused or resumed: by us, or by mpv at the end of the file.
    std::function<void(bool playing)> onPlayingChanged;
    // The file was played to its end and closed (only without keepOpen).
    std::function<void()> onEnded;

    // For the video view only: the handle its render context attaches to, kept
    // alive by the view's reference to this player.
    mpv_handle* renderHandle() const { return handle_; }
    // "libmpv" once a view's renderer exists, "null" before that renderer goes.
    void setVideoOutput(const std::string& output);

    // Waits until mpv has posted news to the main queue since the last call, or
    // the timeout passes; true when it did. For tests and tools that drive a
    // manual main queue: they wait for mpv's own threads, never for a clock.
    bool waitForEvents(double timeoutSeconds);

  private:
    struct Wakeup;
    struct PendingSeek {
        std::uint64_t id;
        bool replied = false;
        std::function<void()> completion;
    };

    MediaPlayer() = default;
    ::tickora::Status start(const Configuration& configuration);
    void drainEvents();
    void handleEvent(const ::mpv_event& event);
    void finishSeeks(bool all);
    std::optional<double> doubleProperty(const char* name) const;
    bool flagProperty(const char* name) const;

    mpv_handle* handle_ = nullptr;
    std::shared_ptr<Wakeup> wakeup_;
    Status status_ = Status::empty;
    bool hasVideo_ = false;
    bool lastPlaying_ = false;
    std::uint64_t nextSeekID_ = 1;
    std::vector<PendingSeek> seeks_;
};

}  // namespace tickora
