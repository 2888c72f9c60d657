// What the library's menus ask of the widget beyond the screen's port: showing
// or hiding the notes panel. The library's widget answers it; tests use one
// recording fake.
#pragma once

namespace tickora {

struct LibraryMenusViewPort {
    virtual ~LibraryMenusViewPort() = default;
    virtual void setEyeNotesIsVisible(bool visible) = 0;
};

}  // namespace tickora
