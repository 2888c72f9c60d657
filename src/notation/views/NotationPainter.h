// Draws the items of the notation records with QPainter: the one place where
// the module's geometry meets Qt.
#pragma once

#include <QColor>
#include <QPainter>

#include "notation/views/DrawItem.h"

namespace tickora::notation {

struct NotationColors {
    QColor note;
    QColor foreground;
    const QColor& of(ItemColor c) const { return c == ItemColor::note ? note : foreground; }
};

// Paints items in the painter's current coordinates, offset by `origin`.
void paintItems(QPainter& painter, const DrawItems& items, const NotationColors& colors, QPointF origin = {});

inline QRectF toQRectF(const RectF& r) {
    return {r.x, r.y, r.width, r.height};
}

}  // namespace tickora::notation
