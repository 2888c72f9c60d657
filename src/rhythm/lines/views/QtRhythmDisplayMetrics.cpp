/*
 * Measures text for the rhythm display with Qt font metrics, in a font cache the const methods
 * share. Each font is made once per name and rounded pixel size.
 */
#include "rhythm/lines/views/QtRhythmDisplayMetrics.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "platform/assets/Assets.h"

namespace tickora {

const QFont& QtRhythmDisplayMetrics::font(const std::string& name, double size) const {
    // Sizes are rounded to whole pixels and held at one or more: 12.4 and 11.6 share the 12-pixel
    // font, and 0.3 uses 1. The reference returned stays valid, since std::map entries do not move
    // when others are added.
    const int pixels = std::max(1, static_cast<int>(std::lround(size)));
    const auto key = std::make_pair(name, pixels);
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        QFont made = assets::font(name, 0);
        made.setPixelSize(pixels);
        found = fonts_.emplace(key, made).first;
    }
    return found->second;
}

double QtRhythmDisplayMetrics::lineHeight(const std::string& name, double size) const {
    return QFontMetricsF(font(name, size)).height();
}

double QtRhythmDisplayMetrics::textWidth(const std::string& name, double size,
                                         const std::string& text) const {
    return QFontMetricsF(font(name, size)).horizontalAdvance(QString::fromStdString(text));
}

double QtRhythmDisplayMetrics::textHeight(const std::string& name, double size,
                                          const std::string& text) const {
    // Unlike textWidth, this lays the text out in a very large box, so text with line breaks is
    // measured over all its lines.
    const QFontMetricsF metrics(font(name, size));
    return metrics
        .boundingRect(QRectF(0, 0, 999999, 99999), Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(text))
        .height();
}

}  // namespace tickora
