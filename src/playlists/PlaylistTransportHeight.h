// How tall the playlist transport is, from the size slider and the window: the
// transport never gets shorter than its base (the buttons' least useful height)
// and, while the window allows, leaves 200 points of the window to the rest of
// the screen. The height is one value for the whole application; the main
// screen follows it through "kPlaylistTransportSizeChanged", whose user info
// carries it under "height".
// Main thread only.
#pragma once

namespace tickora {

class PlaylistTransportHeight {
  public:
    static constexpr double kTabletBase = 220;
    static constexpr double kPhoneBase = 140;
    // What the transport leaves of the window at the largest size.
    static constexpr double kRoomLeftAbove = 200;
    static constexpr double kDefaultControlsWidth = 150;

    // The base for the device idiom (the desktop counts as a tablet).
    static double base();
    // base + (H − 200 − base) · s, kept within [base, max(base, H − 200)] so a
    // short window still gets a usable transport and never a negative height.
    static double heightFor(double sliderValue, double windowHeight, double base);

    static double transportControlsHeight();
    // Stores the height and posts "kPlaylistTransportSizeChanged" with {"height"}.
    static void setTransportControlsHeight(double height);
    // The transport's width in the wide library layout.
    static double controlsWidth();
    static void setControlsWidth(double width);

    static void resetForTesting();
};

}  // namespace tickora
