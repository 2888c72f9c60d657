// Points and rectangles of the painted displays, in the points of the view that
// holds them, so that the Qt-free models can say where things go.
#pragma once

namespace tickora {

struct ViewPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const ViewPoint&, const ViewPoint&) = default;
};

struct ViewRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    static ViewRect centredOn(ViewPoint centre, double width, double height) {
        return {centre.x - width / 2, centre.y - height / 2, width, height};
    }
    ViewPoint centre() const { return {x + width / 2, y + height / 2}; }
    double top() const { return y; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const ViewRect&, const ViewRect&) = default;
};

}  // namespace tickora
