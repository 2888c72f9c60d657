#include "main/screen/PendulumAndProgressViews.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "main/screen/PendulumTrack.h"
#include "ui/controls/ControlColors.h"

namespace tickora {

PendulumBar::PendulumBar(QWidget* parent, QWidget* anchor) : QWidget(parent), anchor_(anchor) {
    setObjectName("pendulum");
    setProperty("tag", Pendulum::kTag);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    if (parent) {
        track_ = new PendulumTrack(parent, this);
        track_->stackUnder(this);
    }
}

void PendulumBar::setPendulumAlpha(double alpha) {
    if (alpha == alpha_) return;
    alpha_ = alpha;
    sayWhetherOpaque();
    setVisible(alpha > 0.0);
    if (alpha <= 0.0) glide_.stop();
    placeTrack();
}

// A bar in full colour covers its rect whole, and says so: Qt then copies it
// to its next place on each step and repaints beneath only the strip it left,
// where a see-through bar had the views beneath its new place repainted too.
void PendulumBar::sayWhetherOpaque() {
    setAttribute(Qt::WA_OpaquePaintEvent, alpha_ >= 1.0 && color_.alpha() == 255);
    placeTrack();
}

// The track spans the bar's travel at the bar's height while the bar covers
// its place whole; a see-through bar shows the views beneath as they are.
void PendulumBar::placeTrack() {
    if (!track_) return;
    const bool shown = !isHidden() && testAttribute(Qt::WA_OpaquePaintEvent) && anchor_;
    if (shown) {
        const QRect strip =
            QRect(0, y(), int(std::lround(pendulumTravelWidth())), height()) & parentWidget()->rect();
        if (track_->geometry() != strip) track_->setGeometry(strip);
    }
    if (track_->isHidden() == shown) track_->setVisible(shown);
}

void PendulumBar::setPendulumFrame(const PendulumFrame& f) {
    glide_.stop();
    setGeometry(QRectF(f.x, f.y, f.width, f.height).toRect());
    placeTrack();
}

// The bar glides on every frame while playing: each step moves it straight,
// without the property system's lookup and boxing of a position per frame, and
// only when it lands on another pixel.
void PendulumBar::animatePendulumToX(double x, double seconds) {
    glide_.stop();
    const double from = pos().x();
    const double to = std::round(x);
    glide_ = Animator::animate(
        seconds,
        [this, from, to](double fraction) {
            const int at = int(std::lround(from + (to - from) * fraction));
            if (at != pos().x()) move(at, pos().y());
        },
        {}, AnimationCurve::Linear, this);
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
