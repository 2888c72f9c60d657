/*
 * Sizes and paints the outlined button: bodySize grows a measured label by the padding, and
 * paintBody strokes the outline and centres the label inside it. OutlineButton feeds both from its
 * own font and text.
 */
#include "ui/controls/OutlineButtonStyle.h"

#include <QFontMetrics>

namespace tickora {

QSize OutlineButtonStyle::bodySize(QSize labelSize) {
    // For example, a label 40 wide and 16 high gives a body 80 by 36.
    return labelSize.grownBy(kPadding);
}

void OutlineButtonStyle::paintBody(QPainter& painter, const QRect& bounds, const QString& label) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::white, kLineWidth);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Moving each edge in by half the pen width keeps the 2-point stroke wholly inside bounds
    // instead of half outside it.
    const double inset = kLineWidth / 2;
    painter.drawRoundedRect(QRectF(bounds).adjusted(inset, inset, -inset, -inset), kCornerRadius,
                            kCornerRadius);
    painter.drawText(bounds.marginsRemoved(kPadding), Qt::AlignCenter, label);
    painter.restore();
}

OutlineButton::OutlineButton(const QString& title, QWidget* parent) : QAbstractButton(parent) {
    setText(title);
}

QSize OutlineButton::sizeHint() const {
    const QFontMetrics metrics(font());
    return OutlineButtonStyle::bodySize(QSize(metrics.horizontalAdvance(text()), metrics.height()));
}

void OutlineButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    OutlineButtonStyle::paintBody(painter, rect(), text());
}

}  // namespace tickora
