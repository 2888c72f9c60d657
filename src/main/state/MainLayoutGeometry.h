// Where every area of the main metronome screen goes, as one pure function of
// the window and the screen's layout state. The screen's design places its views
// with groups of constraints that are replaced as a whole on each layout pass; a
// pass here recomputes every frame from the same rules, so a group can never be
// left half-replaced and the rules run and test without a display.
//
// The rules, in points (Qt's logical pixels):
//   - The anchor is the visible scrolling area: the whole window above the
//     bottom bar (a tablet's attached-document panel takes all but 330 of it).
//   - The scroll content holds the library pane at the left and the rhythm area
//     (the sequencer) at its right. Scrolling layouts (phones; a tablet showing
//     one page) make each a full anchor width and scroll to a page; the split
//     layout gives the library a share of the anchor, at least 330 wide.
//   - Tall layout (phones in portrait, tablets always): the rhythm panels over a
//     control area of two columns of three rows, at most 300 high.
//   - Wide layout (phones in landscape): one column of six controls, at most 160
//     wide, at the right of the rhythm panels.
//   - The beat LEDs flash in the strip above the bar where a status bar makes
//     it visible, else in a thin band along the bar's bottom edge.
//   - The big numbers take the whole window (0), a 180-wide strip at the right
//     (1), the library pane (2) or the rhythm area (3); a phone in the wide
//     layout always uses 1, and a stored position outside 0-3 places nothing.
#pragma once

#include <cstdint>
#include <optional>

namespace tickora {

struct LayoutRect {
    double x = 0, y = 0, width = 0, height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    double centerX() const { return x + width / 2; }
    double centerY() const { return y + height / 2; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Whether the two share an area (touching edges do not count).
    bool intersects(const LayoutRect& other) const;
    // Whether `inner` lies wholly inside.
    bool contains(const LayoutRect& inner) const;
    bool operator==(const LayoutRect&) const = default;
};

struct LayoutInsets {
    double top = 0, left = 0, bottom = 0, right = 0;
};

// Screen layouts of the main screen: which of the two pages show.
enum ScreenLayout : std::int64_t {
    kScreenLayoutMetronome = 0,
    kScreenLayoutSplit = 1,
    kScreenLayoutLibrary = 2,
};

struct MainLayoutInput {
    double width = 0, height = 0;
    LayoutInsets safeArea;
    bool tablet = true;
    std::int64_t screenLayout = kScreenLayoutSplit;
    // The library's share of the anchor in the split layout (0.5, or 0.25 minimised).
    double libraryPercentage = 0.5;
    // The scroll page shown in a scrolling layout: 0 library, 1 rhythm area.
    std::int64_t page = 1;
    std::int64_t bigNumbersPosition = 0;
    bool practiceEventEditorShown = false;
    bool bottomBarShown = false;
    bool quickLookShown = false;
    // Widths that keep the rhythm area clear of a notch in landscape.
    double leftSafeStrip = 0, rightSafeStrip = 0;
    double navBarHeight = 44;
    // Phones: what the quick-look panel leaves to the tab bar and the playlist transport.
    double tabBarHeight = 50;
    double transportControlsHeight = 0;
    double transportControlsWidth = 150;
};

struct MainLayoutFrames {
    bool tall = true;
    bool scrolling = false;
    // The position the big numbers take, or none.
    std::optional<std::int64_t> bigNumbersPosition;

    LayoutRect anchor;     // the visible scrolling area
    LayoutRect content;    // the scroll content, at its scrolled place
    LayoutRect library;    // the library pane
    LayoutRect sequencer;  // the rhythm area
    LayoutRect leftSafeStrip, rightSafeStrip;
    LayoutRect navBar, navBarExtend;
    LayoutRect metronomeParent, met0Guide, met1Guide, separator;
    LayoutRect fullScreenMetParent, met0FullScreenGuide, met1FullScreenGuide;
    LayoutRect controlButtonParent;
    LayoutRect repeats, tempo, tweakGroup, tempoTweakDec, tempoTweakInc;
    LayoutRect timerGroup, startStop, iconButtons;
    LayoutRect practiceEventEditor;
    LayoutRect bottomBar;
    LayoutRect ledDisplay, presetProgress;
    LayoutRect bigNumbers;
    LayoutRect flashingTapTempoNumber, pauseIcon, lockButton, volChangeDisplay;
    LayoutRect quickLook, verticalDivider;
    LayoutRect transcribe, transcribeExtension;
    LayoutRect routePicker;
};

struct MainLayoutSizes {
    static constexpr double kPadding = 10;
    static constexpr double kBottomBarHeight = 40;
    static constexpr double kPracticeEventEditorHeight = 85;
    static constexpr double kMinimumLibraryWidth = 330;
    static constexpr double kQuickLookAnchorWidth = 330;
    static constexpr double kMaximumTallControlsHeight = 300;
    static constexpr double kMaximumWideControlsWidth = 160;
    static constexpr double kMinimumMetronomeHeight = 220;
    static constexpr double kBigNumbersStripWidth = 180;
    static constexpr double kLedDisplayHeight = 150;
    static constexpr double kLedBandHeight = 6;
    static constexpr double kNavBarExtendHeight = 100;
    static constexpr double kSplitThreshold = 660;
    // Row heights and the least start/stop height: phone, tablet.
    static double rowHeight(bool tablet) { return tablet ? 50 : 35; }
    static double minimumStartStopHeight(bool tablet) { return tablet ? 110 : 70; }
};

// The tall layout serves phones in portrait and tablets in every orientation.
bool usesTallLayout(bool portrait, bool tablet);
// Where the big numbers go for a stored position: a phone in the wide layout
// always uses the right strip; none for a position outside 0-3.
std::optional<std::int64_t> bigNumbersPositionFor(std::int64_t preferred, bool tablet, bool tall);
// The split layout needs an anchor wider than 660 points; exactly 660 is too narrow.
bool wideEnoughToDisplayLibraryAndMetronome(double anchorWidth);

MainLayoutFrames layoutMainScreen(const MainLayoutInput& input);

}  // namespace tickora
