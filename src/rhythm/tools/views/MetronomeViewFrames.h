// What the item-reveal cover needs of a main-screen rhythm panel: the panel's
// widget, for converting coordinates, and the rectangles of its parts in the
// panel's own coordinates. The panel widget lives in the main screen, above
// this folder, so it is reached through this small interface.
#pragma once

#include <QRect>
#include <QWidget>

namespace tickora {

class MetronomeViewFrames {
  public:
    virtual ~MetronomeViewFrames() = default;
    // The panel; null once it is gone.
    virtual QWidget* view() const = 0;
    virtual QRect rhythmViewFrame() const = 0;
    virtual QRect accentViewFrame() const = 0;
    virtual QRect line1ViewFrame() const = 0;
    virtual QRect line2ViewFrame() const = 0;
    virtual QRect swingLabelRect() const = 0;
};

}  // namespace tickora
