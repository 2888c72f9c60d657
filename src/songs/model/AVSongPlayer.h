// The song player of local audio and video files for the transcribe workspace:
// an attached file (attachments folder or cloud drive) or a file of the music
// folder. It plays through the media layer (MediaPlayer), says whether the file
// has a picture, and keeps the reported position from stepping back while a
// seek is under way.
//
// Creation fails when there is nothing to play: no address, no regular file at
// it, or a cloud-drive file still on its way (then with the message the user
// should see, "Song not downloaded from iCloud. Try again in a moment."). So a
// player that exists always has its file and becomes ready, or reports through
// onError why it cannot.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/DispatchTimer.h"
#include "platform/Error.h"
#include "platform/media/MediaPlayer.h"
#include "songs/model/SongProvider.h"

namespace tickora {

class AVSongPlayer : public SongProvider, public std::enable_shared_from_this<AVSongPlayer> {
  public:
    static constexpr const char* kNotDownloadedMessage =
        "Song not downloaded from iCloud. Try again in a moment.";
    // How long after play() the stored speed is applied.
    static constexpr double kSpeedDelay = 0.1;

    static Result<std::shared_ptr<AVSongPlayer>> create(std::optional<std::filesystem::path> fileURL,
                                                        std::optional<std::string> title = std::nullopt);
    ~AVSongPlayer() override;

    std::optional<double> duration() override;
    float currentPosition() override;
    void seekTo(double seconds) override;
    void play() override;
    void pause() override;
    void setSpeed(float rate) override;
    bool isPlaying() override;
    bool canRealtimeScrub() const override { return true; }
    bool playerIsReady() const override { return playerIsReady_; }
    VideoPlayerType videoPlayerType() const override;

    // The file player's own names for two of the operations.
    float currentTime() { return currentPosition(); }
    void seek(double seconds) { seekTo(seconds); }

    bool hasVideo() const { return hasVideo_; }
    bool finishedSeeking() const { return pendingSeeks_ == 0; }
    float speed() const { return speed_; }
    const std::optional<std::string>& title() const { return title_; }
    const std::optional<std::filesystem::path>& fileURL() const { return fileURL_; }
    const std::shared_ptr<MediaPlayer>& player() const { return player_; }

  private:
    AVSongPlayer(std::optional<std::filesystem::path> fileURL, std::optional<std::string> title)
        : title_(std::move(title)), fileURL_(std::move(fileURL)) {}
    static Status checkFile(const std::optional<std::filesystem::path>& fileURL);
    void setupAudioSessionAndCheckVideo();
    void becomeReady();

    bool playerIsReady_ = false;
    bool hasVideo_ = false;
    std::optional<std::string> title_;
    std::optional<std::filesystem::path> fileURL_;
    float speed_ = 1.0f;
    std::shared_ptr<MediaPlayer> player_;
    // The last seek target or the last reported position.
    std::optional<double> specifiedLocation_;
    int pendingSeeks_ = 0;
    // What the screen was last told, so mpv's own pause at the end is told once.
    bool reportedPlaying_ = false;
    CancelToken pendingSpeed_;
};

}  // namespace tickora
