#include "main/screen/PendulumAndProgressViews.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "ui/controls/ControlColors.h"

namespace tickora {

PendulumBar::PendulumBar(QWidget* parent, QWidget* anchor) : QWidget(parent), anchor_(anchor) {
    setObjectName("pendulum");
    setProperty("tag", Pendulum::kTag);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void PendulumBar::setPendulumAlpha(double alpha) {
    if (alpha == alpha_) return;
    alpha_ = alpha;
    setVisible(alpha > 0.0);
    if (alpha <= 0.0) glide_.stop();
}

void PendulumBar::setPendulumFrame(const PendulumFrame& f) {
    glide_.stop();
    setGeometry(QRectF(f.x, f.y, f.width, f.height).toRect());
}

void PendulumBar::animatePendulumToX(double x, double seconds) {
    glide_ = Animator::animateProperty(this, "pos", QPoint(int(std::lround(x)), y()), seconds, {},
                                       AnimationCurve::Linear);
}

double PendulumBar::pendulumTravelWidth() {
    return anchor_ ? anchor_->width() : 0.0;
}

void PendulumBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(alpha_);
    painter.fillRect(rect(), color_);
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
