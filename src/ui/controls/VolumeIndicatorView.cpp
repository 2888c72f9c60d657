#include "ui/controls/VolumeIndicatorView.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/controls/ValueAnimation.h"

namespace tickora {

VolumeIndicatorView::VolumeIndicatorView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const double w = width();
    const double h = height();
    triangleFrame_ = maskFrame_ = QRectF(0, 0.25 * h, w, h);
}

void VolumeIndicatorView::setMutedText(const QString& text) {
    mutedText_ = text;
    update();
}

void VolumeIndicatorView::setMutedTextColor(const QColor& color) {
    if (color == mutedTextColor_) return;
    mutedTextColor_ = color;
    update();
}

void VolumeIndicatorView::setVolume(float volume) {
    if (volume == currentVolume_) return;
    // The first volume after creation is placed without a flash.
    maskAlpha_ = currentVolume_ < 0 ? 0 : 1;
    const double w = width();
    const double h = height();
    const double hidden = (1.0 - volume) * w;
    // The wedge keeps its place on screen while the window over it slides left,
    // so only its part from 0 to volume × width shows.
    triangleFrame_ = QRectF(hidden, 0, w, h);
    maskFrame_ = QRectF(-hidden, 0, w, h);
    fade_.stop();
    fade_ = animateValue(this, maskAlpha_, maskAlpha_, 0, kFadeSeconds);
    mutedHidden_ = volume >= kMutedBelow;
    currentVolume_ = volume;
    update();
}

void VolumeIndicatorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (maskAlpha_ > 0) {
        painter.save();
        painter.setOpacity(maskAlpha_);
        painter.setClipRect(maskFrame_);
        // The wedge, in the mask's coordinates, rises from nothing at the left to
        // the full height at the right.
        const QRectF wedge = triangleFrame_.translated(maskFrame_.topLeft());
        QPainterPath path;
        path.moveTo(wedge.bottomLeft());
        path.lineTo(wedge.bottomRight());
        path.lineTo(wedge.topRight());
        path.closeSubpath();
        painter.fillPath(path, QColor(255, 255, 255, 150));
        painter.restore();
    }
    if (!mutedHidden_) {
        QFont font = painter.font();
        font.setPointSizeF(14);
        painter.setFont(font);
        painter.setOpacity(0.5);
        painter.setPen(mutedTextColor_);
        painter.drawText(rect(), Qt::AlignCenter, mutedText_);
    }
}

}  // namespace tickora
