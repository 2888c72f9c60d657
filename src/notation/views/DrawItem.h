// What the native notation views draw, as plain geometry: every view of the
// module turns its values into a list of these items, and one Qt painter draws
// any list. Keeping the numbers here, without Qt, lets the tests check where a
// stem ends or how wide a beam runs without rendering anything.
//
// Coordinates are points in the owning box, y growing downwards.
#pragma once

#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace tickora::notation {

struct PointF {
    double x = 0;
    double y = 0;
    friend bool operator==(const PointF&, const PointF&) = default;
};

struct RectF {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    PointF center() const { return {x + width / 2, y + height / 2}; }
    static RectF centeredAt(PointF c, double width, double height) {
        return {c.x - width / 2, c.y - height / 2, width, height};
    }
    friend bool operator==(const RectF&, const RectF&) = default;
};

// Which colour an item takes: the note colour of its view (red for a
// highlighted note), or the surrounding foreground colour (beams and
// articulations, so that a highlight does not spill onto a neighbour's beam).
enum class ItemColor { note, foreground };

struct DrawItem {
    enum class Kind {
        image,   // a named image fitted into `frame`, aspect kept, centred
        line,    // a straight stroke from `from` to `to`, `width` wide, butt caps
        rect,    // a filled rectangle
        circle,  // a filled circle inscribed in `frame`
        text,    // `text` in the system font at `fontSize`, centred in `frame`
    };

    // A side of an image frame that does not limit the fit: the image is
    // sized by the other side alone.
    static constexpr double kUnbounded = std::numeric_limits<double>::infinity();

    Kind kind = Kind::rect;
    std::string name;  // image name, or the text to show
    RectF frame;
    PointF from;  // a line's start; an image's centre (its frame may be unbounded)
    PointF to;
    double width = 0;
    double fontSize = 0;
    ItemColor color = ItemColor::foreground;
    bool topAnchored = false;  // a text placed by the middle of its top edge, not its centre

    static DrawItem image(std::string name, PointF center, double width, double height, ItemColor color);
    static DrawItem line(PointF from, PointF to, double width, ItemColor color);
    static DrawItem rect(RectF frame, ItemColor color);
    static DrawItem circle(RectF frame, ItemColor color);
    static DrawItem text(std::string text, PointF center, double fontSize, ItemColor color);
};

using DrawItems = std::vector<DrawItem>;

inline void appendItems(DrawItems& to, DrawItems&& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

// The union of the items' frames (lines by their end points); empty for none.
RectF boundsOf(const DrawItems& items);

}  // namespace tickora::notation
