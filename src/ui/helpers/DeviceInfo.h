// The layout code's questions about the device: portrait or landscape, phone or
// tablet. A desktop counts as a tablet. The screen's current size comes from the
// interface layer, which registers a reader at start-up (tests set one too).
#pragma once

#include <functional>

namespace tickora {

class DeviceInfo {
  public:
    enum class Idiom { Phone, Tablet };
    struct Size {
        double width = 0.0;
        double height = 0.0;
    };
    using ScreenSizeReader = std::function<Size()>;

    DeviceInfo() = default;

    // Narrower than tall; a square screen counts as landscape, and so does an
    // unknown one (no reader registered).
    static bool isPortrait();
    static bool isIphone();
    static bool isIpad();

    // The screen's size from the registered reader; zero without one.
    static Size screenSize();
    static void setScreenSizeReader(ScreenSizeReader reader);
    static void setIdiom(Idiom idiom);
    static Idiom idiom();
};

}  // namespace tickora
