/*
 * Toggle button that paints a tinted symbol for its on or off state. Each make… method fills a
 * Look, and applyLook copies it into the fields that currentSymbol, currentColor, sizeHint and
 * paintEvent read. A click first runs the toggle connected by makePressable, then the owners'
 * actions, because Qt calls slots connected to one signal in the order they were connected.
 * Owners' actions therefore see the new isOn.
 */
#include "ui/controls/CustomSwitchButton.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "platform/DevLog.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "ui/controls/ControlColors.h"

namespace tickora {

CustomSwitchButton::CustomSwitchButton(QWidget* parent) : QAbstractButton(parent) {
    // Focus comes only by tabbing, not by clicking.
    setFocusPolicy(Qt::TabFocus);
    makeUpDownButton();
    makePressable();  // first, so that the owners' actions below read the new state
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Iterating over a copy keeps the loop intact if an action adds further actions.
        auto actions = actions_;
        for (auto& action : actions) action();
    });
}

void CustomSwitchButton::setIsOn(bool on) {
    isOn_ = on;
    update();
}

void CustomSwitchButton::didTapButton() {
    setIsOn(!isOn_);
}

void CustomSwitchButton::makePressable() {
    // The guard keeps a second call from connecting a second toggle, which would flip the state
    // twice per click.
    if (pressable_) return;
    pressable_ = true;
    connect(this, &QAbstractButton::clicked, this, [this] { didTapButton(); });
}

void CustomSwitchButton::addAction(std::function<void()> action) {
    // An empty function is not stored; the log line names the button by its objectName.
    if (action)
        actions_.push_back(std::move(action));
    else
        DevLog::write("Switch button " + objectName().toStdString() + " was given no action");
}

void CustomSwitchButton::configureWithBackgroundTintWhenSelected(bool tint) {
    backgroundTint_ = tint;
    update();
}

void CustomSwitchButton::applyLook(const Look& look) {
    configureWithBackgroundTintWhenSelected(look.backgroundTintWhenSelected);
    color_ = look.normal;
    selectedColor_ = look.on;
    offSymbol_ = look.offSymbol;
    // Without an on symbol, both states share one symbol, so only the colour and tint differ when
    // on.
    onSymbol_ = look.onSymbol.value_or(look.offSymbol);
    pointSize_ = look.pointSize.value_or(kDefaultPointSize);
    // The point size determines sizeHint, so the layout must ask again.
    updateGeometry();
    update();
}

void CustomSwitchButton::makeLockButton() {
    // Look fields in order: off colour, on colour, off symbol, on symbol, point size, and whether
    // to tint while on.
    applyLook({ControlColors::main(), ControlColors::main(), "lock.open.fill", "lock.fill", 17.0, false});
}
void CustomSwitchButton::makeRotationLockButton() {
    // This is the only look with a point size other than 17, so it asks for a larger button.
    applyLook({Color::systemGray(), ControlColors::overridden(), "lock.rotation.open", "lock.rotation", 60.0,
               false});
}
void CustomSwitchButton::makeCheckCrossButton() {
    applyLook({ControlColors::main(), ControlColors::buttonSelected(), "xmark", "checkmark", 17.0, true});
}
void CustomSwitchButton::makeiPadLibraryToggle() {
    applyLook({ControlColors::main(), ControlColors::main(), "list.bullet", std::nullopt, 17.0, false});
}
void CustomSwitchButton::makeUpDownButton() {
    applyLook({ControlColors::main(), ControlColors::main(), "chevron.down", "chevron.up", 17.0, false});
}
void CustomSwitchButton::makeSortUpDownButton() {
    applyLook({ControlColors::main(), ControlColors::main(), "arrowtriangle.up.circle",
               "arrowtriangle.down.circle", 17.0, false});
}
void CustomSwitchButton::makeMixerButton() {
    applyLook({ControlColors::main(), ControlColors::buttonSelected(), "slider.vertical.3", std::nullopt,
               17.0, true});
}
void CustomSwitchButton::makePracticeEventButton() {
    applyLook({ControlColors::main(), ControlColors::buttonSelected(), "chart.bar.xaxis", std::nullopt, 17.0,
               true});
}

QColor CustomSwitchButton::currentColor() const {
    const std::optional<QColor>& chosen = isOn_ ? selectedColor_ : color_;
    // The on state uses selectedColor_, and the off state uses color_.
    return chosen.value_or(ControlColors::main());
}

QSize CustomSwitchButton::sizeHint() const {
    // For example, 17 points gives 17 × 1.3 + 20 = 42.1, rounded up to a 43 px square.
    const int side = int(std::ceil(pointSize_ * 1.3 + 2 * kPadding));
    return {side, side};
}

void CustomSwitchButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // While on with tinting enabled, a 20 % opaque rounded rectangle, inset 1 px with radius 8,
    // sits under the symbol.
    if (isOn_ && backgroundTint_) {
        QColor tint = currentColor();
        tint.setAlphaF(0.2);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
        painter.fillPath(path, tint);
    }
    // The symbol at its point size, never larger than the button leaves room for.
    const double room = std::min(width(), height()) - 2 * kPadding;
    // For example, a 30 px button leaves room 10, so the symbol is drawn at 10 rather than 22.1,
    // and never below 4.
    const double side = std::max(4.0, std::min(pointSize_ * 1.3, room));
    const QRectF target(width() / 2.0 - side / 2, height() / 2.0 - side / 2, side, side);
    QColor color = currentColor();
    // Darkening while pressed gives visible feedback for the press.
    if (isDown()) color = color.darker(130);
    const QPixmap pixmap =
        Image::systemPixmap(currentSymbol(), int(std::ceil(side * devicePixelRatioF())), color);
    painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
}

}  // namespace tickora
