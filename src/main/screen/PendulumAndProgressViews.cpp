#include "main/screen/PendulumAndProgressViews.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "ui/controls/ControlColors.h"

namespace tickora {

PendulumBar::PendulumBar(QWidget* parent, QWidget* anchor) : PendulumTrack(parent), anchor_(anchor) {
    setObjectName("pendulum");
    setProperty("tag", Pendulum::kTag);
    hide();
}

void PendulumBar::setPendulumAlpha(double alpha) {
    if (alpha == alpha_) return;
    alpha_ = alpha;
    setVisible(alpha > 0.0);
    if (alpha <= 0.0) glide_.stop();
    repaintOver(barRect());
}

// The strip spans the anchor's width at the bar's height; the bar stands at
// the frame's place along it.
void PendulumBar::setPendulumFrame(const PendulumFrame& f) {
    glide_.stop();
    const QRect bar = QRectF(f.x, f.y, f.width, f.height).toRect();
    QRect strip(0, bar.y(), int(std::lround(pendulumTravelWidth())), bar.height());
    if (parentWidget()) strip &= parentWidget()->rect();
    if (geometry() != strip) setGeometry(strip);
    if (bar.width() != barWidth_) {
        repaintOver(barRect());
        barWidth_ = bar.width();
    }
    moveBarTo(bar.x());
}

void PendulumBar::moveBarTo(int x) {
    if (x == barX_) return;
    const QRect was = barRect();
    barX_ = x;
    repaintOver(QRegion(was) + barRect());
}

// The bar glides on every frame while playing: each step repaints its old and
// new places, and only when it lands on another pixel.
void PendulumBar::animatePendulumToX(double x, double seconds) {
    glide_.stop();
    const double from = barX_;
    const double to = std::round(x);
    glide_ = Animator::animate(
        seconds,
        [this, from, to](double fraction) { moveBarTo(int(std::lround(from + (to - from) * fraction))); }, {},
        AnimationCurve::Linear, this);
}

double PendulumBar::pendulumTravelWidth() {
    return anchor_ ? anchor_->width() : 0.0;
}

void PendulumBar::paintOver(QPainter& painter, const QRegion& region) {
    const QRect bar = barRect();
    if (!region.intersects(bar)) return;
    painter.setOpacity(alpha_);
    painter.fillRect(bar, color_);
}

PresetProgressBar::PresetProgressBar(QWidget* parent) : QWidget(parent) {
    setObjectName("presetProgressView");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void PresetProgressBar::setPresetProgress(float progress) {
    progress = std::clamp(progress, 0.0f, 1.0f);
    // At 100 polls a second most values repeat the last one.
    if (progress == progress_) return;
    progress_ = progress;
    update();
}

void PresetProgressBar::paintEvent(QPaintEvent*) {
    ++repaints_;
    if (progress_ <= 0.0f) return;
    QPainter painter(this);
    painter.fillRect(QRectF(0, 0, width() * double(progress_), height()), ControlColors::main());
}

}  // namespace tickora
