// The picture of a song file with a video track: mpv's render API drawing into
// an OpenGL widget. The view keeps its player alive, because mpv's render
// context must be freed before its player is; it takes no mouse input, so taps
// reach the transcribe controls laid over it.
//
// mpv tells the view from its own thread that a new frame is due; the view then
// asks Qt for a repaint on the interface thread.
//
// Qt cannot show an OpenGL widget where the platform has no OpenGL (a machine
// without a usable driver, the offscreen platform of the tests): it crashes on
// the first paint. And on a software rasteriser mpv's OpenGL renderer shows no
// picture. So screens make the view through make(), which gives mpv's software
// renderer in a plain widget there (MpvSoftwareVideoView).
#pragma once

#include <QOpenGLWidget>

#include <memory>

#include "platform/media/MediaPlayer.h"

struct mpv_render_context;

namespace tickora {

class MpvVideoView : public QOpenGLWidget {
    Q_OBJECT

  public:
    // The OpenGL view where a hardware OpenGL driver can be had, else the
    // software-rendered one; both let taps through.
    static QWidget* make(std::shared_ptr<MediaPlayer> player, QWidget* parent = nullptr);
    static bool isSupported();

    explicit MpvVideoView(std::shared_ptr<MediaPlayer> player, QWidget* parent = nullptr);
    ~MpvVideoView() override;

    const std::shared_ptr<MediaPlayer>& player() const { return player_; }
    // Whether mpv draws here (the OpenGL context and mpv's renderer were made).
    bool isRendering() const { return render_ != nullptr; }

  protected:
    void initializeGL() override;
    void paintGL() override;

  private:
    static void* procAddress(void* context, const char* name);
    static void frameDue(void* context);
    void freeRenderContext();

    std::shared_ptr<MediaPlayer> player_;
    mpv_render_context* render_ = nullptr;
};

}  // namespace tickora
