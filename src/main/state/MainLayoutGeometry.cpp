/*
 * Computes every frame of the main screen from one MainLayoutInput, with no view involved.
 * layoutMainScreen first lays out the pages (anchor, scroll content, library, sequencer), then the
 * safe strips and the practice-event strip. Next comes the tall or the wide layout, which reads
 * those frames, and last the rhythm-panel halves, the overlays and the big numbers. The order
 * matters: later steps read frames the earlier ones set, and the practice-event strip takes its x
 * and width only after the metronome area exists.
 */
#include "main/state/MainLayoutGeometry.h"

#include <algorithm>

namespace tickora {

namespace {

using S = MainLayoutSizes;

// Builds a rect from its edges and clamps a negative size to zero; for example, rect(10, 0, 5, 20)
// has width 0.
LayoutRect rect(double left, double top, double right, double bottom) {
    return {left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
}

// Centres a rect of the given size on a point.
LayoutRect centred(double cx, double cy, double width, double height) {
    return {cx - width / 2, cy - height / 2, width, height};
}

// The two rhythm panels share their host: rhythm 1 above, rhythm 2 below, with a
// gap that holds the thin separator 8 points above rhythm 2. Each keeps its own
// half whether rhythm 2 shows or not: hiding rhythm 2 only hides its panel (its
// slot then holds the button that shows it again), so showing it never shrinks
// rhythm 1 or its notation, and a preset of two rhythms draws its notes as
// large as a preset of one.
void splitPanels(const LayoutRect& host, LayoutRect& top, LayoutRect& bottom, LayoutRect* separator) {
    constexpr double kGap = 17;
    // Example: a host 217 high gives each panel 100, with rhythm 1 at y..y+100 and rhythm 2 at
    // y+117..y+217. The separator then sits at y+108.5, inside the gap, and is 80% of the panel's
    // width.
    const double half = std::max(0.0, (host.height - kGap) / 2);
    top = {host.x, host.y, host.width, half};
    bottom = {host.x, host.bottom() - half, host.width, half};
    if (separator) {
        const double width = bottom.width * 0.8;
        *separator = {bottom.centerX() - width / 2, bottom.y - 8 - 0.5, width, 0.5};
    }
}

// The anchor, the scroll content and the two pages in it.
void layOutPages(const MainLayoutInput& in, MainLayoutFrames& f) {
    const double safeBottom = in.height - in.safeArea.bottom;
    // The bar waits just below the visible area and slides up over it when shown;
    // the scrolling area ends at its top either way.
    const double barBottom = safeBottom + (in.bottomBarShown ? 0 : S::kBottomBarHeight);
    const double anchorBottom = barBottom - S::kBottomBarHeight;

    if (in.tablet) {
        // On a tablet with quick look shown, the anchor keeps 330 (or the window width if
        // narrower) and quick look fills the rest; a window 1024 wide gives quick look 694.
        const double anchorWidth =
            in.quickLookShown ? std::min(S::kQuickLookAnchorWidth, in.width) : in.width;
        f.anchor = rect(0, 0, anchorWidth, anchorBottom);
        f.quickLook = rect(f.anchor.right(), 0, in.width, anchorBottom);
    } else {
        f.anchor = rect(0, 0, in.width, anchorBottom);
    }
    f.bottomBar = {0, barBottom - S::kBottomBarHeight, f.anchor.width, S::kBottomBarHeight};

    // Only a tablet in the split layout shows both panes side by side; every other case scrolls
    // between pages.
    f.scrolling = !in.tablet || in.screenLayout != kScreenLayoutSplit;
    double libraryWidth = 0;
    if (f.scrolling) {
        libraryWidth = f.anchor.width;
    } else {
        // The share is capped at 1, and a share of zero or less leaves the library 0 wide.
        // Otherwise the library is at least 330 but never wider than the anchor: on an anchor of
        // 1024, 0.25 gives 256, which is raised to 330.
        const double share = std::min(in.libraryPercentage, 1.0);
        if (share > 0)
            libraryWidth =
                std::min(f.anchor.width, std::max(S::kMinimumLibraryWidth, f.anchor.width * share));
    }
    // When scrolling, the content holds two pages of one anchor width each.
    const double contentWidth = f.anchor.width * (f.scrolling ? 2 : 1);
    std::int64_t page = in.page;
    // The tablet's single-page layouts fix the page regardless of the stored one.
    if (in.tablet && in.screenLayout == kScreenLayoutMetronome) page = 1;
    if (in.tablet && in.screenLayout == kScreenLayoutLibrary) page = 0;
    // The page is clamped to 0 or 1. Example: an anchor 390 wide on page 1 puts the content at x
    // -390, the library at -390..0 and the sequencer at 0..390.
    const double offset = f.scrolling ? double(std::clamp<std::int64_t>(page, 0, 1)) * f.anchor.width : 0;

    f.content = {f.anchor.x - offset, f.anchor.y, contentWidth, f.anchor.height};
    f.library = {f.content.x, f.content.y, libraryWidth, f.content.height};
    // The sequencer runs from the library's right edge to the content's end: a full page when
    // scrolling, the remainder when split.
    f.sequencer = rect(f.library.right(), f.content.y, f.content.right(), f.content.bottom());

    if (!in.tablet) {
        // Phones keep the quick-look panel over the library page, clear of the
        // tab bar and the playlist transport.
        if (usesTallLayout(in.width < in.height, false))
            f.quickLook = rect(f.library.x, 0, f.library.right(),
                               f.sequencer.bottom() - (in.tabBarHeight + in.transportControlsHeight));
        else
            f.quickLook =
                rect(f.library.x, f.library.y, in.width - in.transportControlsWidth, f.library.bottom());
    }
}

void layOutTall(const MainLayoutInput& in, MainLayoutFrames& f) {
    const LayoutRect& seq = f.sequencer;
    const double rowHeight = S::rowHeight(in.tablet);
    f.navBar = rect(f.leftSafeStrip.right(), in.safeArea.top, seq.right(), in.safeArea.top + in.navBarHeight);

    const double metronomeTop = f.navBar.bottom() + 9;
    const double controlsBottom = f.practiceEventEditor.y - 3;
    // The metronome starts 9 below the nav bar, and the controls end 3 above the practice-event
    // strip.
    const double available = std::max(0.0, controlsBottom - metronomeTop - 3);
    const double leastControls = 2 * rowHeight + 2 * 5 + S::minimumStartStopHeight(in.tablet);
    // Example on a phone (rows 35): the least is 35+35+10+70 = 150. With 600 available, max(150,
    // 380) is capped at 300, leaving the metronome 300. With 300 available, the controls take 150
    // and the metronome only 150.
    const double controlsHeight = std::min(S::kMaximumTallControlsHeight,
                                           std::max(leastControls, available - S::kMinimumMetronomeHeight));
    const double metronomeHeight = std::max(0.0, available - controlsHeight);

    f.metronomeParent = {seq.x + S::kPadding, metronomeTop, std::max(0.0, seq.width - 2 * S::kPadding),
                         metronomeHeight};
    f.controlButtonParent = {f.metronomeParent.x, controlsBottom - controlsHeight, f.metronomeParent.width,
                             controlsHeight};
    f.fullScreenMetParent = rect(seq.x, f.navBar.y, seq.right(), seq.bottom());

    // Two equal columns of three rows: repeats, tempo, tweak | timer, start/stop, icons.
    const LayoutRect& c = f.controlButtonParent;
    const double columnWidth = std::max(0.0, (c.width - 5) / 2);
    // The middle row takes what the two fixed rows and two gaps of 5 leave; 300 high with rows of
    // 35 gives 220.
    const double middle = std::max(0.0, c.height - 2 * rowHeight - 2 * 5);
    const double rightColumn = c.x + columnWidth + 5;
    f.repeats = {c.x, c.y, columnWidth, rowHeight};
    f.tempo = {c.x, f.repeats.bottom() + 5, columnWidth, middle};
    f.tweakGroup = {c.x, f.tempo.bottom() + 5, columnWidth, rowHeight};
    f.timerGroup = {rightColumn, c.y, columnWidth, rowHeight};
    f.startStop = {rightColumn, f.timerGroup.bottom() + 5, columnWidth, middle};
    f.iconButtons = {rightColumn, f.startStop.bottom() + 5, columnWidth, rowHeight};
}

void layOutWide(const MainLayoutInput& in, MainLayoutFrames& f) {
    const LayoutRect& seq = f.sequencer;
    const double rowHeight = S::rowHeight(in.tablet);
    const double controlsRight = f.rightSafeStrip.x;
    const double metronomeLeft = f.leftSafeStrip.right();
    const double controlsWidth =
        std::min(S::kMaximumWideControlsWidth, std::max(0.0, controlsRight - metronomeLeft - S::kPadding));
    const double metronomeRight = controlsRight - controlsWidth - S::kPadding;

    f.navBar =
        rect(metronomeLeft, in.safeArea.top, metronomeRight + S::kPadding, in.safeArea.top + in.navBarHeight);
    f.metronomeParent =
        rect(metronomeLeft, f.navBar.bottom() + 9, metronomeRight, f.practiceEventEditor.y - 3);
    f.fullScreenMetParent = rect(metronomeLeft, 0, controlsRight, in.height);

    // One column: timer, repeats, tempo, tweak, start/stop, icons, 7 apart.
    const double top = seq.y + 17;
    const double height = std::max(0.0, seq.bottom() - 5 - top);
    // Example on a phone: a height of 300 gives (300-140-35)/2 = 62.5, which is raised to 70. The
    // column then needs 315, so it runs past its area.
    const double big = std::max(S::minimumStartStopHeight(in.tablet), (height - 4 * rowHeight - 5 * 7) / 2);
    const double x = controlsRight - controlsWidth;
    double y = top;
    // Each call stacks the next control 7 below the previous one.
    const auto next = [&](double h) {
        const LayoutRect r{x, y, controlsWidth, h};
        y += h + 7;
        return r;
    };
    f.timerGroup = next(rowHeight);
    f.repeats = next(rowHeight);
    f.tempo = next(big);
    f.tweakGroup = next(rowHeight);
    f.startStop = next(big);
    f.iconButtons = next(rowHeight);
    // The parent reaches to whichever is lower, so it still encloses the icons when the minimum
    // start/stop height pushes the column down.
    f.controlButtonParent = rect(x, top, controlsRight, std::max(seq.bottom() - 5, f.iconButtons.bottom()));
}

}  // namespace

bool LayoutRect::intersects(const LayoutRect& o) const {
    // Strict comparisons leave rects that only touch edges apart, and an empty rect intersects
    // nothing.
    return !isEmpty() && !o.isEmpty() && x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
}

bool LayoutRect::contains(const LayoutRect& inner) const {
    // The small slack absorbs floating-point rounding in computed edges.
    constexpr double kSlack = 1e-6;
    return inner.x >= x - kSlack && inner.y >= y - kSlack && inner.right() <= right() + kSlack &&
           inner.bottom() <= bottom() + kSlack;
}

bool usesTallLayout(bool portrait, bool tablet) {
    return portrait || tablet;
}

std::optional<std::int64_t> bigNumbersPositionFor(std::int64_t preferred, bool tablet, bool tall) {
    // A phone in the wide layout ignores the preference and uses 1, so only tablets and tall
    // layouts can reach the 0-3 range check with another value.
    const std::int64_t position = (tablet || tall) ? preferred : 1;
    if (position < 0 || position > 3) return std::nullopt;
    return position;
}

bool wideEnoughToDisplayLibraryAndMetronome(double anchorWidth) {
    // The comparison is strict, so exactly 660 is too narrow.
    return anchorWidth > S::kSplitThreshold;
}

MainLayoutFrames layoutMainScreen(const MainLayoutInput& in) {
    MainLayoutFrames f;
    f.tall = usesTallLayout(in.width < in.height, in.tablet);
    layOutPages(in, f);

    const LayoutRect& seq = f.sequencer;
    // Only the strips' x and width are read later: the tall and wide layouts start at the left
    // strip's right edge and stop at the right strip's x.
    f.leftSafeStrip = {seq.x, seq.y, in.leftSafeStrip, 20};
    f.rightSafeStrip = {seq.right() - in.rightSafeStrip, seq.y, in.rightSafeStrip, 20};
    // The practice-event strip waits below the rhythm area until it is shown.
    const double editorBottom =
        seq.bottom() + (in.practiceEventEditorShown ? 0 : S::kPracticeEventEditorHeight);
    // When hidden, the strip's top lies at the sequencer's bottom; when shown, its bottom does.
    // Its y must be set here because both control layouts end their areas 3 above it, and its
    // width stays 0 until the metronome area exists.
    f.practiceEventEditor = {seq.x + S::kPadding, editorBottom - S::kPracticeEventEditorHeight, 0,
                             S::kPracticeEventEditorHeight};

    if (f.tall)
        layOutTall(in, f);
    else
        layOutWide(in, f);
    f.practiceEventEditor.x = f.metronomeParent.x;
    f.practiceEventEditor.width = f.metronomeParent.width;

    splitPanels(f.metronomeParent, f.met0Guide, f.met1Guide, &f.separator);
    splitPanels(f.fullScreenMetParent, f.met0FullScreenGuide, f.met1FullScreenGuide, nullptr);
    // The increase half takes the remainder, so the two halves always add up to the group's width.
    const double tweakHalf = f.tweakGroup.width / 2;
    f.tempoTweakDec = {f.tweakGroup.x, f.tweakGroup.y, tweakHalf, f.tweakGroup.height};
    f.tempoTweakInc = {f.tweakGroup.x + tweakHalf, f.tweakGroup.y, f.tweakGroup.width - tweakHalf,
                       f.tweakGroup.height};

    f.navBarExtend = {f.navBar.x, f.navBar.y - S::kNavBarExtendHeight, f.navBar.width,
                      S::kNavBarExtendHeight};
    // The beat LEDs flash in the strip above the bar, which a phone's status bar
    // makes visible. A desktop window has no status bar: there they take a thin
    // band along the bar's bottom edge, where they cover none of its buttons.
    if (in.safeArea.top > 0)
        f.ledDisplay = {f.anchor.x, f.navBar.y - S::kLedDisplayHeight, f.anchor.width, S::kLedDisplayHeight};
    else
        f.ledDisplay = {f.anchor.x, f.navBar.bottom() - S::kLedBandHeight, f.anchor.width, S::kLedBandHeight};
    // A strip 3 high along the window's bottom edge.
    f.presetProgress = {f.anchor.x, in.height - 3, f.anchor.width, 3};
    f.transcribe = rect(seq.x, f.navBar.bottom(), seq.right(), seq.bottom());
    f.transcribeExtension = {f.transcribe.x, f.transcribe.bottom(), f.transcribe.width, 100};
    // A 40-point square, 40 in from the sequencer's right edge, with its bottom 13 above the
    // metronome area.
    f.routePicker = {seq.right() - 40 - 40, f.metronomeParent.y - 13 - 40, 40, 40};
    // Phones keep the divider an empty rect.
    if (in.tablet) f.verticalDivider = {seq.x - 1, 0, 1, in.height};

    const LayoutRect window{0, 0, in.width, in.height};
    f.flashingTapTempoNumber = centred(window.centerX(), window.centerY(), 300, 300);
    f.pauseIcon = centred(window.centerX(), window.centerY(), 200, 200);
    f.lockButton = centred(window.centerX(), window.centerY(), 100, 100);
    f.volChangeDisplay = centred(seq.centerX(), f.metronomeParent.centerY(), 180, 50);

    f.bigNumbersPosition = bigNumbersPositionFor(in.bigNumbersPosition, in.tablet, f.tall);
    // With no position, bigNumbers stays an empty rect.
    if (f.bigNumbersPosition) {
        switch (*f.bigNumbersPosition) {
            case 0:
                f.bigNumbers = window;
                break;
            case 1:
                f.bigNumbers = {in.width - S::kBigNumbersStripWidth, 0, S::kBigNumbersStripWidth, in.height};
                break;
            case 2:
                f.bigNumbers = f.library;
                break;
            default:
                f.bigNumbers = f.sequencer;
                break;
        }
    }
    return f;
}

}  // namespace tickora
