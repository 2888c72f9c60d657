// The desktop's application music player: it plays the queued songs of the
// music folder through the media layer (MediaPlayer), one file at a time.
//
// Preparing opens the queue's first song; its completion runs on the main
// queue. Store ids of the music catalogue cannot be queued (there is no
// catalogue playback on the desktop): such a queue is empty and fails to
// prepare.
#pragma once

#include <memory>

#include "platform/media/MediaPlayer.h"
#include "platform/musiclibrary/MusicLibrary.h"

namespace tickora {

inline constexpr const char* kMusicFolderPlayerErrorDomain = "MusicFolderPlayer";
inline constexpr const char* kNothingToPlayMessage = "There is no song to play.";

class MusicFolderPlayer : public SystemMusicPlayer, public std::enable_shared_from_this<MusicFolderPlayer> {
  public:
    explicit MusicFolderPlayer(std::shared_ptr<MusicLibrary> library);
    ~MusicFolderPlayer() override;

    void setQueueWithQuery(const MusicLibraryQuery& query) override;
    void setQueueWithItems(const std::vector<MusicLibraryItem>& items) override;
    bool canQueueStoreIDs() const override { return false; }
    void setQueueWithStoreIDs(const std::vector<std::string>& storeIDs) override;

    std::optional<MusicLibraryItem> nowPlayingItem() const override { return nowPlaying_; }
    void setNowPlayingItem(std::optional<MusicLibraryItem> item) override;
    void prepareToPlay(PrepareCompletion completion) override;

    void stop() override;
    void pause() override;
    PlaybackState playbackState() const override;
    double currentPlaybackTime() const override;
    void setCurrentPlaybackTime(double seconds) override;
    void setCurrentPlaybackRate(float rate) override;

    const std::shared_ptr<MediaPlayer>& mediaPlayer() const { return media_; }

  private:
    void closeMedia();

    std::shared_ptr<MusicLibrary> library_;
    std::vector<MusicLibraryItem> queue_;
    std::optional<MusicLibraryItem> nowPlaying_;
    std::shared_ptr<MediaPlayer> media_;
    // The file media_ has loaded, once it is ready.
    std::optional<std::filesystem::path> loadedFile_;
};

}  // namespace tickora
