// Which of the three screen layouts shows (0 the metronome page only, 1 the
// metronome page and the library side by side, 2 the library only), kept across
// launches under "lastScreenLayout"; the safe-area offsets the main screen
// reports; and the fixed metrics of the main, library and table screens. It
// decides nothing itself: the main screen sets the layout and lays its pages out
// from the answers. Main thread.
#pragma once

#include <functional>

#include "preferences/MoreOptionEnumerations.h"

namespace tickora {

class TKLayout {
  public:
    static constexpr const char* kDefaultLastScreenLayout = "lastScreenLayout";
    static constexpr TickoraScreenLayout kMetronomeOnly{0};
    static constexpr TickoraScreenLayout kSideBySide{1};
    static constexpr TickoraScreenLayout kLibraryOnly{2};

    static constexpr double navBarButtonSpacing = 0.0;
    static constexpr double tabBarHeight = 50.0;
    static constexpr double minHeightForEyeNotes = 130.0;
    static constexpr double bottomOffsetForSmallEyeNotes = 25.0;
    static constexpr double searchBarHeight = 50.0;
    static constexpr double tableHeaderViewHeight = 50.0;
    // Kept on the side of a landscape screen with the rounded corner but no sensor housing.
    static constexpr double paddingForCurve = 10.0;

    struct EdgeInsets {
        double top = 0, left = 0, bottom = 0, right = 0;
    };
    struct Size {
        double width = 0, height = 0;
        friend bool operator==(const Size&, const Size&) = default;
    };

    static TKLayout& shared();
    // The layout a device starts with: the library only on a phone, side by side otherwise.
    static TickoraScreenLayout deviceDefaultLayout();

    TickoraScreenLayout screenLayout() const { return screenLayout_; }
    // Replaces the current layout; stores nothing.
    void setScreenLayout(TickoraScreenLayout layout) { screenLayout_ = layout; }
    void saveLayout() const;
    // The stored layout when it is 0, 1 or 2, else the device's default.
    TickoraScreenLayout savedScreenLayout() const;

    bool isLibraryPageVisible() const;
    bool isSequencerPageVisible() const;
    bool isFullScreenLayout() const;

    void updateSafeArea(EdgeInsets insets);
    double fullSafeOffsetHorizontal() const { return safeAreaOffsetHorizontal_; }
    double fullSafeOffsetVertical() const { return safeAreaOffsetVertical_; }
    // Whether the screen is turned so that a sensor housing is on the right; a
    // desktop has none, so false unless the interface layer says otherwise.
    bool notchOnRight() const;
    double leftSafeOffsetLessWithNoNotch() const;
    double rightSafeOffsetLessWithNoNotch() const;

    // The labels pop-up of a view this high: 267 by 320, or by 365 above 568 points.
    static Size sizeForLabelsPopUpFor(double viewHeight);

    // How the interface layer tells the orientation (tests set one too).
    static void setNotchOnRightReader(std::function<bool()> reader);
    // A fresh shared state (tests).
    static void resetForTesting();

  private:
    TickoraScreenLayout screenLayout_ = deviceDefaultLayout();
    double safeAreaOffsetHorizontal_ = 0;
    double safeAreaOffsetVertical_ = 0;
};

}  // namespace tickora
