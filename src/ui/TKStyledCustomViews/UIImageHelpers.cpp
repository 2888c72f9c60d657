/*
 * Builds new QImages by painting into a fresh image or by editing a converted copy pixel by pixel;
 * the images passed in are not changed.
 */
#include "ui/TKStyledCustomViews/UIImageHelpers.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tickora {

QImage UIImage::imageWithColor(const QColor& color, const QRect& bounds) {
    QImage image(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Only the size of `bounds` is used; its position is ignored and the fill starts at the
    // image's origin.
    painter.fillRect(QRect(QPoint(0, 0), bounds.size()), color);
    return image;
}

QImage UIImage::imageWithTint(const QImage& image, const QColor& tint) {
    QImage tinted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&tinted);
    // SourceIn keeps each pixel's alpha and takes the tint's colour, so transparent areas stay
    // transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), tint);
    return tinted;
}

QImage UIImage::imageFromImageView(QLabel* imageView) {
    if (!imageView) return {};
    return imageView->grab().toImage();
}

QImage UIImage::imageByReplacingColor(const QImage& image, const QColor& target, double minTolerance,
                                      double maxTolerance, const QColor& replacement) {
    // Premultiplied RGBA, as the bitmap the design draws into; alpha is kept.
    QImage bitmap = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    // Colour channels are brought to 0–255 so they compare directly with the bitmap's bytes.
    const int r0 = int(std::lround(target.redF() * 255)), g0 = int(std::lround(target.greenF() * 255)),
              b0 = int(std::lround(target.blueF() * 255));
    const int nr = int(std::lround(replacement.redF() * 255)),
              ng = int(std::lround(replacement.greenF() * 255)),
              nb = int(std::lround(replacement.blueF() * 255));
    auto blend = [](double d, int old, int fresh) {
        // Two rounded parts may add up to 256; a byte holds 255 at most.
        return std::min(255L, std::lround(d * old) + std::lround((1 - d) * fresh));
    };
    for (int y = 0; y < bitmap.height(); ++y) {
        uchar* pixel = bitmap.scanLine(y);
        for (int x = 0; x < bitmap.width(); ++x, pixel += 4) {
            // In RGBA8888 the bytes are red, green, blue, alpha, and 765 = 3 × 255 is the largest
            // possible sum. Against pure red, a pixel at (200, 0, 0) gives d = 55 / 765 ≈ 0.07.
            double d = (std::abs(pixel[0] - r0) + std::abs(pixel[1] - g0) + std::abs(pixel[2] - b0)) / 765.0;
            if (d > maxTolerance) d = 1;
            if (d < minTolerance) d = 0;
            // A weight of d on the old value means d = 0 takes the replacement and d = 1 keeps the
            // pixel; at d = 0.5, old 200 and new 100 give 150. The alpha byte is never written.
            pixel[0] = uchar(blend(d, pixel[0], nr));
            pixel[1] = uchar(blend(d, pixel[1], ng));
            pixel[2] = uchar(blend(d, pixel[2], nb));
        }
    }
    return bitmap;
}

}  // namespace tickora
