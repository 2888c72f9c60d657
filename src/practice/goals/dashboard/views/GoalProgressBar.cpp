/*
 * Draws a rounded track with a rounded fill for the clamped fraction on top; both setters skip
 * update() when nothing changes.
 */
#include "practice/goals/dashboard/views/GoalProgressBar.h"

#include <QPainter>

#include <algorithm>

#include "platform/ui/Color.h"

namespace tickora {

GoalProgressBar::GoalProgressBar(QWidget* parent) : QWidget(parent), tint_(Color::systemBlue()) {
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void GoalProgressBar::setProgress(float progress) {
    // The value is clamped before the comparison, so 1.5 arriving after 1.0 counts as no change.
    progress = std::clamp(progress, 0.0f, 1.0f);
    if (progress == progress_) return;
    progress_ = progress;
    update();
}

void GoalProgressBar::setTint(const QColor& tint) {
    if (tint == tint_) return;
    tint_ = tint;
    update();
}

void GoalProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track = rect();
    const double radius = track.height() / 2.0;
    QColor trackColor = Color::systemGray();
    trackColor.setAlphaF(0.25f);
    painter.setBrush(trackColor);
    painter.drawRoundedRect(track, radius, radius);
    // A zero fraction draws only the track.
    if (progress_ <= 0.0f) return;
    QRectF filled = track;
    // The fill is never narrower than the bar's height, so a tiny fraction still shows as a round
    // dot; 1% of a 200 wide bar gives 6 pixels, not 2.
    filled.setWidth(std::max(track.height(), track.width() * progress_));
    painter.setBrush(tint_);
    painter.drawRoundedRect(filled, radius, radius);
}

}  // namespace tickora
