#include "platform/ui/SoftShadow.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <vector>

namespace tickora {

namespace {

// One pass of a box blur over the alpha channel, along rows (or columns): three
// passes come close to a Gaussian blur, at a cost that does not grow with the radius.
void boxBlurPass(std::vector<int>& alpha, int width, int height, int radius, bool alongRows) {
    const int lines = alongRows ? height : width;
    const int length = alongRows ? width : height;
    const int stride = alongRows ? 1 : width;
    const int window = 2 * radius + 1;
    std::vector<int> line(std::size_t(length), 0);
    for (int l = 0; l < lines; ++l) {
        const int base = alongRows ? l * width : l;
        for (int i = 0; i < length; ++i) line[std::size_t(i)] = alpha[std::size_t(base + i * stride)];
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            if (i >= 0 && i < length) sum += line[std::size_t(i)];
        for (int i = 0; i < length; ++i) {
            alpha[std::size_t(base + i * stride)] = sum / window;
            const int leaving = i - radius;
            const int entering = i + radius + 1;
            if (leaving >= 0) sum -= line[std::size_t(leaving)];
            if (entering < length) sum += line[std::size_t(entering)];
        }
    }
}

}  // namespace

QImage softShadowImage(const SoftShadowShape& shape) {
    const int margin = std::max(0, shape.blurRadius);
    const int width = shape.size.width() + 2 * margin;
    const int height = shape.size.height() + 2 * margin;
    if (shape.size.isEmpty() || width <= 0 || height <= 0) return {};

    QImage mask(width, height, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(margin, margin, shape.size.width(), shape.size.height()),
                            shape.cornerRadius, shape.cornerRadius);
        painter.fillPath(path, Qt::black);
    }
    std::vector<int> alpha(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const uchar* row = mask.constScanLine(y);
        for (int x = 0; x < width; ++x) alpha[std::size_t(y * width + x)] = row[x];
    }
    // Three passes of a box half the margin wide fade the shape out within
    // the margin, as the blur radius of a drop shadow does.
    const int box = std::max(1, margin / 4);
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(alpha, width, height, box, true);
        boxBlurPass(alpha, width, height, box, false);
    }

    QImage shadow(width, height, QImage::Format_ARGB32_Premultiplied);
    const int a = shape.color.alpha();
    const int r = shape.color.red(), g = shape.color.green(), b = shape.color.blue();
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int coverage = alpha[std::size_t(y * width + x)] * a / 255;
            row[x] = qRgba(r * coverage / 255, g * coverage / 255, b * coverage / 255, coverage);
        }
    }
    return shadow;
}

}  // namespace tickora
