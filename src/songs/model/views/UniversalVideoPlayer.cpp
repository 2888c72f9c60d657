/*
 * Builds the picture widget for a song from its VideoPlayerType and a visibility switch. A visible
 * av player gets an mpv view, a visible youTube player gets its embedded view under a spinner and
 * a red error row, and anything else gets a zero-size widget. In the embedded case the widget
 * subscribes to the player's state reports through showOverlay, and placeOverlay keeps both
 * overlays centred and on top, also after each resize. The destructor cancels the subscription
 * before deleting the picture view.
 */
#include "songs/model/views/UniversalVideoPlayer.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/media/views/MpvVideoView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/webvideo/views/WebVideoPlayer.h"
#include "ui/controls/ActivitySpinner.h"

namespace tickora {

UniversalVideoPlayer::UniversalVideoPlayer(VideoPlayerType videoPlayerType, bool isVideoVisible,
                                           QWidget* parent)
    : QWidget(parent), type_(std::move(videoPlayerType)) {
    setObjectName("UniversalVideoPlayer");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The switch and a non-null player are both needed; failing either falls through to the empty
    // case.
    if (isVideoVisible && type_.kind() == VideoPlayerType::Case::av && type_.avPlayer()) {
        content_ = Content::mediaPlayer;
        picture_ = MpvVideoView::make(type_.avPlayer(), this);
        // Playback is driven by the song player only; taps reach what lies beneath.
        picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(picture_);
    } else if (isVideoVisible && type_.kind() == VideoPlayerType::Case::youTube && type_.youTubePlayer()) {
        content_ = Content::embeddedPlayer;
        // Only a WebVideoPlayer can make a view; any other embedded player gets a plain widget
        // painted black.
        auto* web = dynamic_cast<WebVideoPlayer*>(type_.youTubePlayer().get());
        picture_ = web ? web->makeView(this) : new QWidget(this);
        picture_->setObjectName("EmbeddedPlayerView");
        picture_->setStyleSheet("background: black;");
        layout->addWidget(picture_);

        spinner_ = new ActivitySpinner(this, 32);
        auto* error = new QWidget(this);
        error->setObjectName("EmbeddedPlayerError");
        auto* row = new QHBoxLayout(error);
        row->setContentsMargins(10, 6, 10, 6);
        auto* icon = new QLabel(error);
        icon->setPixmap(Image::systemName(kErrorSymbol, Color::systemRed()).pixmap(20, 20));
        auto* text = new QLabel(kErrorText, error);
        text->setStyleSheet(QString("color: %1;").arg(Color::systemRed().name()));
        row->addWidget(icon);
        row->addWidget(text);
        // Sized now so that placeOverlay can centre it by its width and height.
        error->adjustSize();
        error_ = error;
        // The overlay starts from idle each time the view is made, then follows the player.
        QPointer<UniversalVideoPlayer> self(this);
        stateReports_ = type_.youTubePlayer()->observePlayerState([self](EmbeddedPlayerState state) {
            if (self) self->showOverlay(state);
        });
        // The player's own playerState is not consulted, so the spinner shows until the first
        // report.
        showOverlay(EmbeddedPlayerState::idle);
    } else {
        // Nothing to show takes no space.
        setFixedSize(0, 0);
    }
}

UniversalVideoPlayer::~UniversalVideoPlayer() {
    // Cancelled first so that no report can reach the widget while it is being torn down.
    stateReports_.cancel();
    delete picture_;
}

void UniversalVideoPlayer::showOverlay(EmbeddedPlayerState state) {
    overlayState_ = state;
    // Only called in the embedded case, where both overlays exist; the spinner shows only on idle,
    // the error only on error, and ready hides both.
    spinner_->setVisible(state == EmbeddedPlayerState::idle);
    error_->setVisible(state == EmbeddedPlayerState::error);
    placeOverlay();
}

void UniversalVideoPlayer::placeOverlay() {
    for (QWidget* overlay : {spinner_, error_}) {
        // In the av and empty cases both are null, and resizeEvent still calls this.
        if (!overlay) continue;
        // For example, a 480-wide view and a 200-wide error row put the row at x = 140; raise
        // keeps it above the picture.
        overlay->move((width() - overlay->width()) / 2, (height() - overlay->height()) / 2);
        overlay->raise();
    }
}

void UniversalVideoPlayer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeOverlay();
}

}  // namespace tickora
