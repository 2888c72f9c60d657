/*
 * Draws a grey three-quarter arc in a square widget that lets mouse events pass through. If
 * animations are enabled when the spinner is built, a looping animation turns the arc once every
 * 900 ms by storing a new angle and repainting. If they are off, the arc stays at angle 0.
 */
#include "ui/controls/ActivitySpinner.h"

#include <QPainter>
#include <QVariantAnimation>

#include "platform/ui/Animator.h"
#include "platform/ui/Color.h"

namespace tickora {

ActivitySpinner::ActivitySpinner(QWidget* parent, int size) : QWidget(parent) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (Animator::areAnimationsEnabled()) {
        auto* turn = new QVariantAnimation(this);
        turn->setStartValue(0.0);
        turn->setEndValue(360.0);
        turn->setDuration(900);
        // A loop count of -1 makes the turn repeat until the widget and its child animation are
        // destroyed.
        turn->setLoopCount(-1);
        connect(turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            angle_ = value.toDouble();
            update();
        });
        turn->start();
    }
}

void ActivitySpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double pen = width() / 8.0;
    painter.setPen(QPen(Color::systemGray(), pen, Qt::SolidLine, Qt::RoundCap));
    // The pen is an eighth of the width, and the rectangle is inset by that much so the round caps
    // stay inside. Qt takes angles in sixteenths of a degree. The angle is negated so the arc
    // turns clockwise, and the span is 270°.
    painter.drawArc(QRectF(rect()).adjusted(pen, pen, -pen, -pen), int(-angle_ * 16), 270 * 16);
}

}  // namespace tickora
