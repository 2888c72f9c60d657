/*
 * Reads the bound fraction on each refresh and, when it changes, animates the shown value linearly
 * toward it from where it currently stands. Painting draws a translucent full track circle, then
 * an arc for the shown value clamped to 0…1.
 */
#include "ui/controls/CircularProgressView.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "ui/controls/ControlColors.h"
#include "ui/controls/ValueAnimation.h"

namespace tickora {

CircularProgressView::CircularProgressView(Binding<float> progress, QColor progressColor, QWidget* parent)
    : DeclarativeView(parent), progress_(std::move(progress)), color_(progressColor) {
    // The first value shows at once, without animation.
    shown_ = target_ = progress_ ? progress_() : 0;
}

double CircularProgressView::arcDegrees() const {
    return std::clamp(shown_, 0.0, 1.0) * 360.0;
}

void CircularProgressView::refresh() {
    const double value = progress_ ? progress_() : 0;
    // An unchanged value leaves any running animation alone.
    if (value == target_) return;
    target_ = value;
    animation_.stop();
    // The animation starts from shown_ rather than the old target, so a change during an animation
    // continues from the arc's current end.
    animation_ = animateValue(this, shown_, shown_, value, kAnimationSeconds, AnimationCurve::Linear);
}

void CircularProgressView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Taking off the line width keeps the pen, which is centred on the circle, inside the widget.
    const double side = std::min(width(), height()) - kLineWidth;
    if (side <= 0) return;
    const QRectF circle(width() / 2.0 - side / 2, height() / 2.0 - side / 2, side, side);

    QColor track = ControlColors::timerButtonCancel();
    track.setAlphaF(0.3);
    QPen trackPen(track, kLineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    trackPen.setMiterLimit(10);
    painter.setPen(trackPen);
    painter.drawEllipse(circle);

    const double sweep = arcDegrees();
    if (sweep <= 0) return;
    painter.setPen(QPen(color_, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Qt counts angles anticlockwise from three o'clock in sixteenths of a degree.
    if (sweep >= 360) {
        painter.drawEllipse(circle);
    } else {
        // The arc starts at 90°, which is twelve o'clock, and a negative span runs clockwise; for
        // example, 0.25 gives 90° and a span of -1440.
        painter.drawArc(circle, 90 * 16, -int(sweep * 16));
    }
}

}  // namespace tickora
