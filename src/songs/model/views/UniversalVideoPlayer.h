// The picture of the song being transcribed, whatever its source: the video
// file's picture (mpv's view, which lets taps through to what lies beneath),
// the video site's player in its web view with an overlay that follows the
// player's state (a spinner while loading, "An error occurred." in red on an
// error), or nothing at all, taking no space. It has no playback logic: the
// song player drives playback; this view only chooses what to draw.
#pragma once

#include <QLabel>
#include <QWidget>

#include "platform/Observable.h"
#include "songs/model/VideoPlayerType.h"

namespace tickora {

class UniversalVideoPlayer : public QWidget {
  public:
    static constexpr const char* kErrorText = "An error occurred.";
    static constexpr const char* kErrorSymbol = "xmark.circle.fill";

    UniversalVideoPlayer(VideoPlayerType videoPlayerType, bool isVideoVisible, QWidget* parent = nullptr);
    // The picture view goes first: it shows a page or a renderer that the player owns.
    ~UniversalVideoPlayer() override;

    enum class Content { nothing, mediaPlayer, embeddedPlayer };
    Content content() const { return content_; }
    // The view that shows the picture; null when there is nothing.
    QWidget* pictureView() const { return picture_; }
    // The overlay of the embedded player as it stands.
    EmbeddedPlayerState overlayState() const { return overlayState_; }
    QWidget* spinner() const { return spinner_; }
    QWidget* errorLabel() const { return error_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showOverlay(EmbeddedPlayerState state);
    void placeOverlay();

    VideoPlayerType type_;
    Content content_ = Content::nothing;
    QWidget* picture_ = nullptr;
    QWidget* spinner_ = nullptr;
    QWidget* error_ = nullptr;
    EmbeddedPlayerState overlayState_ = EmbeddedPlayerState::idle;
    Cancellable stateReports_;
};

}  // namespace tickora
