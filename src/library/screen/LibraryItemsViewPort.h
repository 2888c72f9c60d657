// What the library's actions on chosen playlist items ask of the screen's
// widget beyond the screen's own port: the loop button of the playlist action
// bar and the cancel-loop button. The library's widget answers every call;
// tests use one recording fake. Main thread.
#pragma once

#include <utility>

namespace tickora {

class LibraryItemsViewPort {
  public:
    virtual ~LibraryItemsViewPort() = default;

    // Selected: the loop is on for this selection; enabled: the button is usable.
    virtual void setLoopButton(bool selected, bool enabled) = 0;
    virtual void setCancelLoopButtonHidden(bool hidden) = 0;
    // The library view's width and height.
    virtual std::pair<double, double> libraryDimensions() = 0;
};

}  // namespace tickora
