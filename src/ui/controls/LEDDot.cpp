#include "ui/controls/LEDDot.h"

#include <QPainter>

#include <cmath>

#include "platform/ui/Animator.h"

namespace tickora {

LEDDot::LEDDot(QRect frame, const QColor& colour, double offAlpha, bool isRound, bool hasOutline,
               const QString& numberString, std::optional<QColor> offColor, QWidget* parent)
    : QWidget(parent),
      color_(colour),
      offAlpha_(offAlpha),
      offColor_(offColor),
      isRound_(isRound),
      hasOutline_(hasOutline),
      number_(numberString),
      alpha_(offAlpha),
      background_(offColor ? *offColor : colour) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(frame);
}

void LEDDot::setIsRound(bool round) {
    isRound_ = round;
    update();
}

void LEDDot::setColors(const QColor& colour, std::optional<QColor> offColor) {
    flash_.stop();
    color_ = colour;
    offColor_ = offColor;
    background_ = offColor ? *offColor : colour;
    alpha_ = offAlpha_;
    update();
}

// A lamp fades in tenths, as the start button's flash does: at sixty frames a
// second most frames of a fade would change it by less than the eye can tell,
// and each change repaints the lamp and what shows through it.
void LEDDot::flashWithDecay(double decay) {
    constexpr double kFadeSteps = 10.0;
    flash_.stop();
    const QColor lit = offColor_ ? QColor(Qt::white) : background_;
    const QColor rest = offColor_ ? *offColor_ : background_;
    alpha_ = 1;
    background_ = lit;
    update();
    flash_ = Animator::animate(
        decay,
        [this, lit, rest](double fraction) {
            const double step = std::round(fraction * kFadeSteps) / kFadeSteps;
            const double alpha = (1.0 - step) + offAlpha_ * step;
            const QColor background = Animator::interpolate(lit, rest, step).value<QColor>();
            if (alpha == alpha_ && background == background_) return;
            alpha_ = alpha;
            background_ = background;
            update();
        },
        {}, AnimationCurve::EaseInOut, this);
}

void LEDDot::paintEvent(QPaintEvent*) {
    // A lamp at rest under the pendulum's sweep is asked to paint on every
    // frame; at no opacity it shows nothing, so it takes no painter either.
    if (alpha_ <= 0.0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(alpha_);
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = isRound_ ? width() / 2.0 : 0;
    painter.setPen(hasOutline_ ? QPen(Qt::red, 1) : QPen(Qt::NoPen));
    painter.setBrush(background_);
    painter.drawRoundedRect(bounds, radius, radius);
    if (number_.isEmpty()) return;
    // 32 points, shrunk until the number fits the dot's width; measured once per
    // width, since a lamp repaints on every beat.
    QFont font = painter.font();
    if (fittedWidth_ != width()) {
        fittedWidth_ = width();
        fittedSize_ = 32;
        font.setPointSizeF(fittedSize_);
        while (fittedSize_ > 4 && QFontMetricsF(font).horizontalAdvance(number_) > width()) {
            fittedSize_ -= 1;
            font.setPointSizeF(fittedSize_);
        }
    }
    font.setPointSizeF(fittedSize_);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, number_);
}

}  // namespace tickora
