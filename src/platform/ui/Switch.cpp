/*
 * A hand-drawn checkable button whose knob position knob_ is a property that Animator::spring
 * moves toward 0 or 1 whenever toggled fires. A click passes through nextCheckState, which raises
 * userToggling_ so the slide animates and then runs the actions. setOn raises animateNext_ around
 * setChecked, so code chooses whether the slide animates and runs no action. paintEvent draws
 * everything from knob_, so the track colour and the knob follow the animation frame by frame.
 */
#include "platform/ui/Switch.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "platform/ui/Animator.h"
#include "platform/ui/Color.h"

namespace tickora {

Switch::Switch(QWidget* parent) : QAbstractButton(parent) {
    setObjectName("switch");
    setCheckable(true);
    // The fixed size comes from sizeHint: 51 by 31.
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // However the state changes (setChecked included), the knob follows it.
    connect(this, &QAbstractButton::toggled, this, [this] { slideKnob(userToggling_ || animateNext_); });
}

// toggled fires inside setChecked, so the knob slide reads animateNext_ while it is still set.
// Resetting it afterwards keeps later setChecked calls from elsewhere unanimated.
void Switch::setOn(bool on, bool animated) {
    animateNext_ = animated;
    if (on != isChecked()) setChecked(on);
    animateNext_ = false;
}

void Switch::addAction(std::function<void(Switch&)> action) {
    if (action) actions_.push_back(std::move(action));
}

void Switch::nextCheckState() {
    userToggling_ = true;
    // userToggling_ is true only while the base class flips the state, so the toggled handler
    // animates a click.
    QAbstractButton::nextCheckState();
    userToggling_ = false;
    auto actions = actions_;
    for (auto& action : actions) action(*this);
}

void Switch::slideKnob(bool animated) {
    // The target is 1 when on and 0 when off, over 0.3 s when animated and 0 s otherwise.
    Animator::spring(this, "knobPosition", isChecked() ? 1.0 : 0.0, animated ? 0.3 : 0, 0.8);
}

void Switch::setKnobPosition(double position) {
    // Positions set outside 0–1 are clamped, so painting never places the knob off the track.
    knob_ = std::clamp(position, 0.0, 1.0);
    update();
}

QColor Switch::onTintColor() const {
    return onTint_.resolve(Color::systemGreen());
}
void Switch::setOnTintColor(const QColor& color) {
    onTint_.setOwn(color);
    update();
}
void Switch::setAppearanceOnTintColor(const QColor& color) {
    onTint_.setTheme(color);
    update();
}
QColor Switch::thumbTintColor() const {
    return thumbTint_.resolve(QColor(Qt::white));
}
void Switch::setThumbTintColor(const QColor& color) {
    thumbTint_.setOwn(color);
    update();
}
void Switch::setAppearanceThumbTintColor(const QColor& color) {
    thumbTint_.setTheme(color);
    update();
}

void Switch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = track.height() / 2;
    // The track blends from the off grey to the on tint as the knob moves.
    const QColor off = Color::named("systemGray5");
    const QColor on = onTintColor();
    // Halfway through a slide, with knob_ at 0.5, the track is halfway between the grey and the
    // tint.
    QColor fill = Animator::interpolate(off, on, knob_).value<QColor>();
    if (!isEnabled()) fill.setAlphaF(fill.alphaF() * 0.5f);
    QPainterPath path;
    path.addRoundedRect(track, radius, radius);
    painter.fillPath(path, fill);
    const double diameter = track.height() - 4;
    // With the 51×31 size, the track is 50×30 from 0.5, the knob diameter is 26, and it travels 20
    // px, so its left edge goes from 2.5 to 22.5.
    const double x = track.left() + 2 + (track.width() - 4 - diameter) * knob_;
    const QRectF knob(x, track.top() + 2, diameter, diameter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    // A faint copy of the knob, drawn one pixel lower, serves as its shadow.
    painter.drawEllipse(knob.translated(0, 1));
    painter.setBrush(thumbTintColor());
    painter.drawEllipse(knob);
}

}  // namespace tickora
