// What the library's actions on chosen playlist items ask of the screen's
// widget beyond the screen's own port: the loop button of the playlist action
// bar and the cancel-loop button. Every call defaults to nothing, so the
// models run, and tests drive them, without a widget. Main thread.
#pragma once

#include <utility>

namespace tickora {

class LibraryItemsViewPort {
  public:
    virtual ~LibraryItemsViewPort() = default;

    // Selected: the loop is on for this selection; enabled: the button is usable.
    virtual void setLoopButton(bool /*selected*/, bool /*enabled*/) {}
    virtual void setCancelLoopButtonHidden(bool /*hidden*/) {}
    // The library view's width and height.
    virtual std::pair<double, double> libraryDimensions() { return {0.0, 0.0}; }
};

}  // namespace tickora
