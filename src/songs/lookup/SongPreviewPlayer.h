// The song lookup's preview player: plays a found song's short preview from its
// web address. The media layer opens only local files, so the preview is first
// fetched through the application's HTTP client (https only, at most
// kMaximumPreviewBytes) into a file of the private temporary folder, then
// played from there; the file goes with the player. A preview that cannot be
// fetched or played stays silent and says so in the developer log.
//
// "Playing" counts only sound coming out: a preview still being fetched is
// waiting, so a tap on its button asks it to play, as on a paused one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/Error.h"

namespace tickora {

class MediaPlayer;

class SongPreviewPlayer {
  public:
    using Factory = std::function<std::shared_ptr<SongPreviewPlayer>(const std::string& url)>;
    static constexpr std::size_t kMaximumPreviewBytes = 5 * 1024 * 1024;
    static constexpr double kPreviewTimeout = 30.0;

    virtual ~SongPreviewPlayer() = default;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual bool isPlaying() const = 0;

    // A player of `url` over the media layer, already asked to play.
    static std::shared_ptr<SongPreviewPlayer> make(const std::string& url);
};

// The player over a downloaded file.
class DownloadedPreviewPlayer : public SongPreviewPlayer, public std::enable_shared_from_this<DownloadedPreviewPlayer> {
  public:
    explicit DownloadedPreviewPlayer(std::string url) : url_(std::move(url)) {}
    ~DownloadedPreviewPlayer() override;

    // Fetches the preview; the outcome (the local file, or why not) is told to
    // `fetched` on the main queue, and playback starts when it is wanted.
    void start(std::function<void(Status)> fetched = {});
    void play() override;
    void pause() override;
    bool isPlaying() const override;

    const std::filesystem::path& file() const { return file_; }
    const std::shared_ptr<MediaPlayer>& mediaPlayer() const { return media_; }
    bool wantsToPlay() const { return wantsToPlay_; }

    // The refusals before anything is sent: only https addresses.
    static Status checkAddress(const std::string& url);

  private:
    Status openFile(const std::string& body);

    std::string url_;
    std::filesystem::path file_;
    std::shared_ptr<MediaPlayer> media_;
    bool wantsToPlay_ = true;
};

}  // namespace tickora
