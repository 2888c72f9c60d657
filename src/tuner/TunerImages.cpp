/*
 * Draws one antialiased filled circle of a colour into a transparent square image whose side is
 * the diameter rounded up.
 */
#include "tuner/TunerImages.h"

#include <QPainter>
#include <cmath>

namespace tickora {

QImage circleImage(const QColor& color, double diameter) {
    const int side = static_cast<int>(std::ceil(diameter));
    // Any positive diameter rounds up to a side of at least one, so only a diameter of zero or
    // less returns a null image.
    if (side < 1) return {};
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(0, 0, diameter, diameter));
    return image;
}

}  // namespace tickora
