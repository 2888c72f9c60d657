// The sideways offset of content wider than its view, kept from a playing
// position: either the position is kept at a fixed fraction of the view's
// width, or the content moves only when the position would leave the view.
// Content that is less than 15 points wider than the view does not scroll.
#pragma once

namespace tickora {

class ScrollIndicatorModel {
  public:
    static constexpr double kMinimumOverflow = 15;

    // The indicator's own width W; the visible width is W less twice the padding.
    double width = 0;
    // Where a centred position is held, as a fraction of the visible width.
    double scrollPointAsFractionOfViewWidth = 0;
    bool scrollOnlyWhenNeccessary = false;
    // 0 or negative: the content is shifted left by its magnitude.
    double scrollOffset = 0;

    bool requiresScrollForDisplayWidth(double contentWidth, double padding) const;
    // The new offset for a position at `fraction` of the content.
    double setScrollForDisplayWidth(double contentWidth, double fraction, double padding,
                                    bool keepNoteCentered);
};

}  // namespace tickora
