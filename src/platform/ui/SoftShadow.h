// The soft shadow under a presented screen's rounded frame, drawn from an image
// made once per frame size. A graphics effect would blur the frame's whole
// content again on every repaint of anything beneath it (a beat light, the
// progress bar), many times a second while the metronome plays; the shadow of
// a rounded rectangle depends only on its size, so it is blurred once.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

namespace tickora {

struct SoftShadowShape {
    QSize size;            // the frame's size
    int cornerRadius = 0;  // its corners' radius
    int blurRadius = 0;    // how far the shadow fades out beyond the frame
    QColor color;          // the shadow's colour where it is darkest
    bool operator==(const SoftShadowShape&) const = default;
};

// An image `blurRadius` larger than the frame on every side: the frame's shape
// in `color`, blurred. Drawn at the frame's top-left minus `blurRadius` (plus
// the shadow's offset).
QImage softShadowImage(const SoftShadowShape& shape);

}  // namespace tickora
