// What the library's menus ask of the widget beyond the screen's port: showing
// or hiding the notes panel. The default shows nothing, for a screen without a
// widget.
#pragma once

namespace tickora {

struct LibraryMenusViewPort {
    virtual ~LibraryMenusViewPort() = default;
    virtual void setEyeNotesIsVisible(bool /*visible*/) {}
};

}  // namespace tickora
