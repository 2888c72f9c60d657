// Where a rhythm line wider than the screen is scrolled to while it plays, and
// where the thin bar that mirrors the visible part sits. Either the playing note
// is only kept on screen (moved back in by the padding when it leaves), or it is
// kept at a fixed fraction of the visible width, and then the bar shows.
#pragma once

namespace tickora {

class ScrollIndicatorModel {
  public:
    // Content at least this much wider than the visible width scrolls.
    static constexpr double kMinimumOverflow = 15;

    struct Bar {
        bool shown = false;
        double x = 0;
        double width = 0;
    };

    double scrollPointAsFractionOfViewWidth = 0;
    bool scrollOnlyWhenNeccessary = false;  // the owner's; not read here
    double scrollOffset = 0;

    // `viewWidth` W is the indicator's width, `padding` p on each side, so the
    // visible width is W − 2p.
    static bool requiresScrollForDisplayWidth(double contentWidth, double padding, double viewWidth);

    // Returns the new offset (0 or negative) and stores it; `bar` tells where the
    // bar goes when it is to be shown.
    double setScrollForDisplayWidth(double contentWidth, double fractionalPosition, double padding,
                                    bool keepNoteCentered, double viewWidth, Bar* bar = nullptr);
};

}  // namespace tickora
