// The OpenGL video module (see GlVideo.h): mpv's render API drawing into a
// QOpenGLWidget. The view keeps its player alive, because mpv's render context
// must be freed before its player is; it takes no mouse input, so taps reach
// the transcribe controls laid over it.
//
// mpv tells the view from its own thread that a new frame is due; the view then
// asks Qt for a repaint on the interface thread.
#include <mpv/render_gl.h>

#include <QMetaObject>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>

#include <type_traits>

#include "platform/media/views/GlVideo.h"

namespace tickora {

namespace {

class GlVideoWidget : public QOpenGLWidget, public GlVideoView {
  public:
    GlVideoWidget(GlVideoPlayer player, QWidget* parent) : QOpenGLWidget(parent), player_(std::move(player)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    ~GlVideoWidget() override {
        // Before the GL context and the player go.
        makeCurrent();
        freeRenderContext();
        doneCurrent();
    }

    QWidget* widget() override { return this; }
    bool isRendering() const override { return render_ != nullptr; }

  protected:
    void initializeGL() override {
        if (!player_.handle || render_) return;
        mpv_opengl_init_params glInit{&GlVideoWidget::procAddress, nullptr};
        char apiType[] = MPV_RENDER_API_TYPE_OPENGL;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_API_TYPE, apiType},
            {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        if (const int rc = mpv_render_context_create(&render_, player_.handle, params); rc < 0) {
            if (player_.log)
                player_.log(std::string("The video picture cannot be drawn: ") + mpv_error_string(rc));
            render_ = nullptr;
            return;
        }
        mpv_render_context_set_update_callback(render_, &GlVideoWidget::frameDue, this);
        // The context may go before the widget (a move to another window).
        connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
            makeCurrent();
            freeRenderContext();
            doneCurrent();
        });
        player_.setVideoOutput("libmpv");
    }

    void paintGL() override {
        if (!render_) {
            QOpenGLFunctions* gl = context()->functions();
            gl->glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            gl->glClear(GL_COLOR_BUFFER_BIT);
            return;
        }
        const qreal scale = devicePixelRatioF();
        mpv_opengl_fbo fbo{static_cast<int>(defaultFramebufferObject()), static_cast<int>(width() * scale),
                           static_cast<int>(height() * scale), 0};
        int flipY = 1;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
            {MPV_RENDER_PARAM_FLIP_Y, &flipY},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        mpv_render_context_render(render_, params);
    }

  private:
    static void* procAddress(void*, const char* name) {
        QOpenGLContext* context = QOpenGLContext::currentContext();
        return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
    }

    // On a thread of mpv's; the view outlives every call (the renderer is freed
    // first), and the queued repaint is dropped if the view has gone by then.
    static void frameDue(void* context) {
        auto* view = static_cast<GlVideoWidget*>(context);
        QMetaObject::invokeMethod(
            view, [view] { view->update(); }, Qt::QueuedConnection);
    }

    void freeRenderContext() {
        if (!render_) return;
        // Freeing a renderer that mpv still draws with would turn its video off.
        player_.setVideoOutput("null");
        mpv_render_context_set_update_callback(render_, nullptr, nullptr);
        mpv_render_context_free(render_);
        render_ = nullptr;
    }

    GlVideoPlayer player_;
    mpv_render_context* render_ = nullptr;
};

GlVideoView* makeView(GlVideoPlayer player, QWidget* parent) {
    return new GlVideoWidget(std::move(player), parent);
}

}  // namespace

}  // namespace tickora

extern "C" __attribute__((visibility("default"))) const tickora::GlVideoCalls* tickora_gl_video_calls() {
    static const tickora::GlVideoCalls calls{&tickora::makeView};
    return &calls;
}

static_assert(std::is_same_v<decltype(&tickora_gl_video_calls), tickora::GetGlVideoCalls>,
              "the exported function has the type the program looks it up as");
