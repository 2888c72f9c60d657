/*
 * Measures a text's drawn size in a font, unwrapped, by bounding it in a box far wider than any
 * line.
 */
#include "rhythm/tools/views/TextMeasure.h"

#include <QFontMetricsF>

namespace tickora {

QSizeF getSizeFor(const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font);
    const QRectF box = metrics.boundingRect(QRectF(0, 0, 999999, 99999), Qt::AlignLeft | Qt::AlignTop, text);
    return box.size();
}

}  // namespace tickora
