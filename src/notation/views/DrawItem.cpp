/*
 * Builds the plain-geometry draw items through one factory per kind, each setting the kind, colour
 * and a frame plus only the fields that kind uses, and measures a list by the union of its frames.
 * boundsOf reads nothing but `frame`, so the frame each factory derives decides what the bounds
 * cover.
 */
#include "notation/views/DrawItem.h"

#include <algorithm>
#include <cmath>

namespace tickora::notation {

DrawItem DrawItem::image(std::string name, PointF center, double width, double height, ItemColor color) {
    DrawItem item;
    item.kind = Kind::image;
    item.name = std::move(name);
    item.from = center;
    // The frame is centred on `center`; a kUnbounded side makes it infinite (x = -inf, width =
    // inf), and boundsOf then leaves the image out.
    item.frame = {center.x - width / 2, center.y - height / 2, width, height};
    item.color = color;
    return item;
}

DrawItem DrawItem::line(PointF from, PointF to, double width, ItemColor color) {
    DrawItem item;
    item.kind = Kind::line;
    item.from = from;
    item.to = to;
    item.width = width;
    // Only the horizontal extent is widened by the stroke, half on each side: a vertical stem from
    // (10, 0) to (10, 20), 2 wide, gets {9, 0, 2, 20}, while a horizontal line from (0, 5) to (10,
    // 5) gets {-1, 5, 12, 0}.
    item.frame = {std::min(from.x, to.x) - width / 2, std::min(from.y, to.y), std::abs(to.x - from.x) + width,
                  std::abs(to.y - from.y)};
    item.color = color;
    return item;
}

DrawItem DrawItem::rect(RectF frame, ItemColor color) {
    DrawItem item;
    item.kind = Kind::rect;
    item.frame = frame;
    item.color = color;
    return item;
}

DrawItem DrawItem::circle(RectF frame, ItemColor color) {
    // A circle is a rect frame with another kind, so both share the same bounds.
    DrawItem item = rect(frame, color);
    item.kind = Kind::circle;
    return item;
}

DrawItem DrawItem::text(std::string text, PointF center, double fontSize, ItemColor color) {
    DrawItem item;
    item.kind = Kind::text;
    item.name = std::move(text);
    item.fontSize = fontSize;
    // The text's own size is only known to the painter; the frame is its anchor.
    item.frame = {center.x, center.y, 0, 0};
    item.color = color;
    return item;
}

RectF boundsOf(const DrawItems& items) {
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (const auto& item : items) {
        RectF f = item.frame;
        // Skips frames with an infinite side, such as an image frame with a kUnbounded side, so
        // one of them cannot turn the whole union infinite.
        if (!std::isfinite(f.width) || !std::isfinite(f.height)) continue;
        if (!any) {
            left = f.x, top = f.y, right = f.right(), bottom = f.bottom();
            any = true;
        } else {
            left = std::min(left, f.x), top = std::min(top, f.y);
            right = std::max(right, f.right()), bottom = std::max(bottom, f.bottom());
        }
    }
    // With no finite frame the result is the all-zero default RectF.
    return any ? RectF{left, top, right - left, bottom - top} : RectF{};
}

}  // namespace tickora::notation
