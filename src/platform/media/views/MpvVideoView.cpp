#include "platform/media/views/MpvVideoView.h"

#include <mpv/render_gl.h>

#include <QMetaObject>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPointer>

#include "platform/DevLog.h"
#include "platform/media/views/MpvSoftwareVideoView.h"

namespace tickora {

namespace {

// Rasterisers in software, on which mpv's OpenGL renderer draws nothing.
bool isSoftwareRenderer(const QString& renderer) {
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast"})
        if (renderer.contains(QLatin1String(name), Qt::CaseInsensitive)) return true;
    return false;
}

}  // namespace

bool MpvVideoView::isSupported() {
    static const bool supported = [] {
        QOpenGLContext probe;
        if (!probe.create()) return false;
        QOffscreenSurface surface;
        surface.setFormat(probe.format());
        surface.create();
        if (!probe.makeCurrent(&surface)) return false;
        const auto* renderer = reinterpret_cast<const char*>(probe.functions()->glGetString(GL_RENDERER));
        const bool hardware = renderer && !isSoftwareRenderer(QString::fromLatin1(renderer));
        DevLog::write(std::string("OpenGL renderer: ") + (renderer ? renderer : "unknown"));
        probe.doneCurrent();
        return hardware;
    }();
    return supported;
}

QWidget* MpvVideoView::make(std::shared_ptr<MediaPlayer> player, QWidget* parent) {
    if (isSupported()) return new MpvVideoView(std::move(player), parent);
    DevLog::write("No hardware OpenGL here: the video picture is drawn in software");
    return new MpvSoftwareVideoView(std::move(player), parent);
}

MpvVideoView::MpvVideoView(std::shared_ptr<MediaPlayer> player, QWidget* parent)
    : QOpenGLWidget(parent), player_(std::move(player)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

MpvVideoView::~MpvVideoView() {
    // Before the GL context and the player go.
    makeCurrent();
    freeRenderContext();
    doneCurrent();
}

void* MpvVideoView::procAddress(void*, const char* name) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

// On a thread of mpv's; the view outlives every call (the renderer is freed
// first), and the queued repaint is dropped if the view has gone by then.
void MpvVideoView::frameDue(void* context) {
    auto* view = static_cast<MpvVideoView*>(context);
    QMetaObject::invokeMethod(
        view, [view] { view->update(); }, Qt::QueuedConnection);
}

void MpvVideoView::initializeGL() {
    if (!player_ || render_) return;
    mpv_opengl_init_params glInit{&MpvVideoView::procAddress, nullptr};
    char apiType[] = MPV_RENDER_API_TYPE_OPENGL;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, apiType},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (const int rc = mpv_render_context_create(&render_, player_->renderHandle(), params); rc < 0) {
        DevLog::write(std::string("The video picture cannot be drawn: ") + mpv_error_string(rc));
        render_ = nullptr;
        return;
    }
    mpv_render_context_set_update_callback(render_, &MpvVideoView::frameDue, this);
    // The context may go before the widget (a move to another window).
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        makeCurrent();
        freeRenderContext();
        doneCurrent();
    });
    player_->setVideoOutput("libmpv");
}

void MpvVideoView::paintGL() {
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

void MpvVideoView::freeRenderContext() {
    if (!render_) return;
    // Freeing a renderer that mpv still draws with would turn its video off.
    player_->setVideoOutput("null");
    mpv_render_context_set_update_callback(render_, nullptr, nullptr);
    mpv_render_context_free(render_);
    render_ = nullptr;
}

}  // namespace tickora
