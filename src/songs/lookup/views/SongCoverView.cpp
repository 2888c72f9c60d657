/*
 * Fetches and draws a found song's cover. Each showing starts an https fetch capped at
 * kMaximumCoverBytes, and the answer is decoded under an allocation limit. paintEvent draws the
 * picture cropped into a rounded square, or a gray square while there is none. The shared alive_
 * flag lets a late answer notice that the view is gone.
 */
#include "songs/lookup/views/SongCoverView.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include "platform/URLComponents.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Color.h"

namespace tickora {

SongCoverView::SongCoverView(std::string url, QWidget* parent) : QWidget(parent), url_(std::move(url)) {
    setObjectName("songCover");
    setFixedSize(kSide, kSide);
}

// Callbacks hold only a weak pointer to this flag, which also expires when alive_ is destroyed
// with the view.
SongCoverView::~SongCoverView() { *alive_ = false; }

QImage SongCoverView::decodeCover(const std::string& bytes) {
    // Empty or oversized bytes give a null image without decoding.
    if (bytes.empty() || bytes.size() > kMaximumCoverBytes) return {};
    QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(kDecodeAllocationLimitMiB);
    return reader.read();
}

void SongCoverView::loadImage() {
    const auto link = URLComponents::parse(url_);
    // Anything but a parsed https address leaves the gray square.
    if (!link || link->scheme != "https") return;
    auto request = HttpRequest::get(url_);
    request.maximumResponseBytes = kMaximumCoverBytes;
    std::weak_ptr<bool> alive = alive_;
    // The weak flag is checked before this is touched, so an answer that comes after destruction
    // is dropped.
    HttpClient::shared().send(std::move(request), [this, alive](Result<HttpResponse> response) {
        if (alive.expired() || !response.ok() || !response->isSuccess()) return;
        QImage decoded = decodeCover(response->body);
        if (decoded.isNull()) return;
        image_ = std::move(decoded);
        update();
    });
}

void SongCoverView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    loadImage();
}

void SongCoverView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.setClipPath(clip);
    if (image_.isNull()) {
        painter.fillRect(rect(), Color::systemGray());
        return;
    }
    // Fill the square keeping the aspect ratio: the longer side is cut.
    const QSize scaled = image_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(),
                       scaled.height());
    painter.drawImage(target, image_);
}

}  // namespace tickora
