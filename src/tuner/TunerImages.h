// Small images drawn by the tuner's views and lent to other screens (the
// jump-to-section menu's colour swatches).
#pragma once

#include <QColor>
#include <QImage>

namespace tickora {

// A `diameter`-point square image holding a filled circle of `color`; clear outside it.
// An empty image for a diameter below one point.
QImage circleImage(const QColor& color, double diameter);

}  // namespace tickora
