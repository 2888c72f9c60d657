// What the library's playlist commands ask of the widget beyond the screen's
// own port: presenting the item adder page as a popover at the playlist's "…"
// button and closing it, and showing a written PDF file. Every call defaults to
// nothing, so the models run, and tests drive them, without a widget.
// Main thread.
#pragma once

#include <memory>
#include <string>

namespace tickora {

class ViewController;

class LibraryCommandsViewPort {
  public:
    virtual ~LibraryCommandsViewPort() = default;

    // The page at `width` × `height` points; a popover on the desktop.
    virtual void presentItemAdder(const std::shared_ptr<ViewController>& /*page*/, double /*width*/,
                                  double /*height*/) {}
    virtual void dismissPresented() {}
    // Answers whether the document opened; nothing shows when it did not.
    virtual bool showPdfDocument(const std::string& /*path*/) { return false; }
};

}  // namespace tickora
