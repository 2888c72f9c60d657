/*
 * Draws its own rounded background and centred title instead of the platform button look.
 */
#include "ui/controls/RoundButton.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/controls/ControlColors.h"

namespace tickora {

RoundButton::RoundButton(QWidget* parent) : QPushButton(parent) {
    // Flat, so the style's button frame is not drawn under the custom paint.
    setFlat(true);
}

void RoundButton::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    update();
}

void RoundButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), cornerRadius_, cornerRadius_);
    // The pressed colour follows isDown(), so it shows only while the button is held.
    painter.fillPath(path, isDown() ? ControlColors::buttonSelected() : ControlColors::buttonBG());
    painter.setPen(ControlColors::main());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace tickora
