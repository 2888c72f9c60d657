// What the library's playlist commands ask of the widget beyond the screen's
// own port: presenting the item adder page as a popover at the playlist's "…"
// button and closing it, and showing a written PDF file. The library's widget
// answers every call; tests use one recording fake. Main thread.
#pragma once

#include <memory>
#include <string>

namespace tickora {

class ViewController;

class LibraryCommandsViewPort {
  public:
    virtual ~LibraryCommandsViewPort() = default;

    // The page at `width` × `height` points; a popover on the desktop.
    virtual void presentItemAdder(const std::shared_ptr<ViewController>& page, double width,
                                  double height) = 0;
    virtual void dismissPresented() = 0;
    // Answers whether the document opened; nothing shows when it did not.
    virtual bool showPdfDocument(const std::string& path) = 0;
};

}  // namespace tickora
