// Image helpers of the older screens: a filled rectangle, a tinted copy, a
// snapshot of an image view, and replacing one colour by another with a blend
// by colour distance between two tolerances.
#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QRect>

namespace tickora {

class UIImage {
  public:
    static QImage imageWithColor(const QColor& color, const QRect& bounds);
    // The image's shape (its alpha) filled with `tint`.
    static QImage imageWithTint(const QImage& image, const QColor& tint);
    static QImage imageFromImageView(QLabel* imageView);
    // Pixels whose colour lies within `minTolerance` of `target` (distance: the sum
    // of the red, green and blue differences over 765) take `replacement`; those
    // beyond `maxTolerance` keep their colour; those between blend by the distance.
    static QImage imageByReplacingColor(const QImage& image, const QColor& target, double minTolerance,
                                        double maxTolerance, const QColor& replacement);
};

}  // namespace tickora
