/*
 * A fixed-size control of two auto-repeating tool buttons that step value_ by step_ between
 * minimum_ and maximum_. A click goes through stepBy, which snaps the value to the step grid,
 * clamps or wraps it, and only on a real change emits valueChanged and runs the actions. setValue
 * and the limit setters only clamp and refresh. refresh re-tints the icons and disables a button
 * at its limit unless wrapping is on.
 */
#include "platform/ui/Stepper.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

namespace tickora {

Stepper::Stepper(QWidget* parent) : QWidget(parent) {
    setObjectName("stepper");
    setFixedSize(94, 32);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    minus_ = new QToolButton(this);
    plus_ = new QToolButton(this);
    minus_->setObjectName("stepperMinus");
    plus_->setObjectName("stepperPlus");
    minus_->setAccessibleName("Decrement");
    plus_->setAccessibleName("Increment");
    for (QToolButton* button : {minus_, plus_}) {
        button->setAutoRaise(true);
        button->setAutoRepeat(true);
        // A held button first repeats after 500 ms and then clicks every 100 ms, each click
        // stepping once.
        button->setAutoRepeatDelay(500);
        button->setAutoRepeatInterval(100);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setStyleSheet("QToolButton { border: none; background: transparent; }");
        row->addWidget(button);
    }
    connect(minus_, &QToolButton::clicked, this, [this] { decrement(); });
    connect(plus_, &QToolButton::clicked, this, [this] { increment(); });
    refresh();
}

void Stepper::setValue(double value) {
    // std::clamp needs minimum_ <= maximum_, which both limit setters keep.
    value_ = std::clamp(value, minimum_, maximum_);
    refresh();
}

void Stepper::setMinimumValue(double minimum) {
    minimum_ = minimum;
    // Raising the minimum above the maximum drags the maximum up with it.
    maximum_ = std::max(maximum_, minimum_);
    setValue(value_);
}

void Stepper::setMaximumValue(double maximum) {
    maximum_ = maximum;
    minimum_ = std::min(minimum_, maximum_);
    setValue(value_);
}

void Stepper::setWraps(bool wraps) {
    wraps_ = wraps;
    refresh();
}

void Stepper::setAutorepeat(bool repeat) {
    autorepeat_ = repeat;
    minus_->setAutoRepeat(repeat);
    plus_->setAutoRepeat(repeat);
}

void Stepper::addAction(std::function<void(Stepper&)> action) {
    if (action) actions_.push_back(std::move(action));
}

void Stepper::increment() {
    stepBy(step_);
}

void Stepper::decrement() {
    stepBy(-step_);
}

void Stepper::stepBy(double delta) {
    double next = value_ + delta;
    // Steps of a tenth add up to 0.30000000000000004; keep values on the step grid.
    next = minimum_ + std::round((next - minimum_) / step_ * 1e9) / 1e9 * step_;
    // A value past a limit by more than the tolerance comes round to the other limit when
    // wrapping, or stops at the limit otherwise. Example: with range 0–10, step 3 and value 9, a
    // step gives 12, which becomes 10 without wrapping and 0 with it.
    if (next > maximum_ + 1e-9) next = wraps_ ? minimum_ : maximum_;
    if (next < minimum_ - 1e-9) next = wraps_ ? maximum_ : minimum_;
    // A step that leaves the value in place, such as at the maximum without wrapping, emits
    // nothing and runs no action.
    if (std::abs(next - value_) < 1e-12) return;
    value_ = next;
    refresh();
    emit valueChanged(value_);
    // The actions run from a copy, so an action that adds actions does not disturb the loop.
    auto actions = actions_;
    for (auto& action : actions) action(*this);
}

void Stepper::refresh() {
    const QColor tint = tintColor();
    minus_->setIcon(Image::systemName("minus", tint));
    plus_->setIcon(Image::systemName("plus", tint));
    // Each button is disabled at its limit, unless wrapping lets it come round.
    minus_->setEnabled(wraps_ || value_ > minimum_);
    plus_->setEnabled(wraps_ || value_ < maximum_);
    update();
}

QColor Stepper::tintColor() const {
    return tint_.resolve(Color::label());
}

void Stepper::setTintColor(const QColor& color) {
    tint_.setOwn(color);
    refresh();
}
void Stepper::setAppearanceTintColor(const QColor& color) {
    tint_.setTheme(color);
    refresh();
}

void Stepper::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(path, Color::named("systemFill"));
    // Draws the one-pixel divider between the buttons, inset 8 px at the top and bottom.
    painter.fillRect(QRect(width() / 2, 8, 1, height() - 16), Color::separator());
}

}  // namespace tickora
