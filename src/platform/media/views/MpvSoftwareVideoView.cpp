#include "platform/media/views/MpvSoftwareVideoView.h"

#include <mpv/render.h>

#include <QMetaObject>
#include <QPainter>

#include "platform/DevLog.h"

namespace tickora {

MpvSoftwareVideoView::MpvSoftwareVideoView(std::shared_ptr<MediaPlayer> player, QWidget* parent)
    : QWidget(parent), player_(std::move(player)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    if (!player_) return;
    char apiType[] = MPV_RENDER_API_TYPE_SW;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, apiType},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (const int rc = mpv_render_context_create(&render_, player_->renderHandle(), params); rc < 0) {
        DevLog::write(std::string("The video picture cannot be drawn: ") + mpv_error_string(rc));
        render_ = nullptr;
        return;
    }
    mpv_render_context_set_update_callback(render_, &MpvSoftwareVideoView::frameDue, this);
    player_->setVideoOutput("libmpv");
}

MpvSoftwareVideoView::~MpvSoftwareVideoView() {
    if (!render_) return;
    // Freeing a renderer that mpv still draws with would turn its video off;
    // once freed, no update callback runs or will start.
    player_->setVideoOutput("null");
    mpv_render_context_set_update_callback(render_, nullptr, nullptr);
    mpv_render_context_free(render_);
}

// On a thread of mpv's; the renderer is freed (and its callback removed) before
// the view goes, and the queued repaint is dropped if the view has gone by then.
void MpvSoftwareVideoView::frameDue(void* context) {
    auto* view = static_cast<MpvSoftwareVideoView*>(context);
    QMetaObject::invokeMethod(
        view, [view] { view->update(); }, Qt::QueuedConnection);
}

void MpvSoftwareVideoView::renderFrame() {
    const qreal scale = devicePixelRatioF();
    const QSize pixels(std::max(1, int(width() * scale)), std::max(1, int(height() * scale)));
    const bool resized = frame_.size() != pixels;
    if (resized) {
        frame_ = QImage(pixels, QImage::Format_RGB32);
        frame_.fill(Qt::black);
        frame_.setDevicePixelRatio(scale);
    }
    // A new frame, or the last one again at a new size.
    if (!(mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME) && !resized) return;
    int size[2] = {pixels.width(), pixels.height()};
    // Format_RGB32 is 0xffRRGGBB in a 32-bit word: B, G, R, pad in memory on
    // little-endian machines, 0, R, G, B on big-endian ones.
    char format[] = {Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 'b' : '0', Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 'g' : 'r',
                     Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 'r' : 'g', Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? '0' : 'b', '\0'};
    std::size_t stride = static_cast<std::size_t>(frame_.bytesPerLine());
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, size},
        {MPV_RENDER_PARAM_SW_FORMAT, format},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride},
        {MPV_RENDER_PARAM_SW_POINTER, frame_.bits()},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_render(render_, params) >= 0) ++framesDrawn_;
}

void MpvSoftwareVideoView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!render_) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    renderFrame();
    painter.drawImage(QPoint(0, 0), frame_);
}

}  // namespace tickora
