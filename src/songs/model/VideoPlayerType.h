// What shows a song's picture on the transcribe screen: the video site's
// embedded player, the media player of a file with a video track, or nothing.
// The universal video player picks its view from this.
#pragma once

#include <memory>

#include "platform/media/MediaPlayer.h"

namespace tickora {

// The video site's embedded player object; the video-site song player provides it.
class EmbeddedVideoPlayer {
  public:
    virtual ~EmbeddedVideoPlayer() = default;
};

class VideoPlayerType {
  public:
    enum class Case { youTube, av, none };

    static VideoPlayerType youTube(std::shared_ptr<EmbeddedVideoPlayer> player) {
        VideoPlayerType type(Case::youTube);
        type.youTubePlayer_ = std::move(player);
        return type;
    }
    static VideoPlayerType av(std::shared_ptr<MediaPlayer> player) {
        VideoPlayerType type(Case::av);
        type.avPlayer_ = std::move(player);
        return type;
    }
    static VideoPlayerType none() { return VideoPlayerType(Case::none); }

    Case kind() const { return case_; }
    const std::shared_ptr<EmbeddedVideoPlayer>& youTubePlayer() const { return youTubePlayer_; }
    const std::shared_ptr<MediaPlayer>& avPlayer() const { return avPlayer_; }

  private:
    explicit VideoPlayerType(Case c) : case_(c) {}
    Case case_;
    std::shared_ptr<EmbeddedVideoPlayer> youTubePlayer_;
    std::shared_ptr<MediaPlayer> avPlayer_;
};

}  // namespace tickora
