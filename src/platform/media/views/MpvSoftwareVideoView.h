// The picture of a song file with a video track where OpenGL cannot draw it:
// mpv's software renderer drawing into an image that a plain widget paints.
// Used where the platform has no OpenGL (the offscreen platform) and where the
// only OpenGL is a software rasteriser, on which mpv's OpenGL renderer shows no
// picture; it costs more processor time than a hardware renderer, so it is the
// fallback, not the rule.
//
// mpv tells the view from its own thread that a new frame is due; the view then
// asks Qt for a repaint on the interface thread and renders in the paint.
#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

#include "platform/media/MediaPlayer.h"

struct mpv_render_context;

namespace tickora {

class MpvSoftwareVideoView : public QWidget {

  public:
    explicit MpvSoftwareVideoView(std::shared_ptr<MediaPlayer> player, QWidget* parent = nullptr);
    ~MpvSoftwareVideoView() override;

    const std::shared_ptr<MediaPlayer>& player() const { return player_; }
    bool isRendering() const { return render_ != nullptr; }
    // Frames drawn so far (a test waits for the first).
    int framesDrawn() const { return framesDrawn_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    static void frameDue(void* context);
    void renderFrame();

    std::shared_ptr<MediaPlayer> player_;
    mpv_render_context* render_ = nullptr;
    QImage frame_;
    int framesDrawn_ = 0;
};

}  // namespace tickora
