/*
 * Works out the sideways offset for content wider than its view from a play position given as a
 * fraction of the content's width. Both methods share one test: content that overflows the visible
 * width by less than kMinimumOverflow does not scroll, and setting the scroll then resets the
 * offset to 0. Otherwise the position is either held at scrollPointAsFractionOfViewWidth of the
 * visible width, or the offset moves only as far as needed to bring the position back inside the
 * view.
 */
#include "rhythm/lines/ScrollIndicatorModel.h"

#include <algorithm>

namespace tickora {

bool ScrollIndicatorModel::requiresScrollForDisplayWidth(double contentWidth, double padding) const {
    return contentWidth - (width - 2 * padding) >= kMinimumOverflow;
}

double ScrollIndicatorModel::setScrollForDisplayWidth(double contentWidth, double fraction, double padding,
                                                      bool keepNoteCentered) {
    const double visible = width - 2 * padding;
    // Example: width 300 and padding 10 give a visible width of 280, so 290 points of content
    // overflow by 10, which is under 15, and the offset goes to 0.
    if (contentWidth - visible < kMinimumOverflow) {
        scrollOffset = 0;
        return scrollOffset;
    }
    const double x = fraction * contentWidth + scrollOffset;
    const double end = visible - padding;
    // A position exactly on either edge is centred as well.
    if (keepNoteCentered || x == 0 || x == end) {
        const double maximum = contentWidth - visible;
        // Example: content 1000, fraction 0.5, visible 280, scroll point 0.25 gives 500 − 70 =
        // 430, kept within 0 to 720, so the offset is −430.
        const double scroll =
            std::clamp(fraction * contentWidth - visible * scrollPointAsFractionOfViewWidth, 0.0, maximum);
        scrollOffset = -scroll;
        return scrollOffset;
    }
    if (x > end) {
        // Moves left just far enough to put the position on the end mark; the branch below instead
        // moves right until the position sits at the padding.
        scrollOffset -= x - end;
    } else if (x < 0) {
        scrollOffset += padding - x;
    }
    return scrollOffset;
}

}  // namespace tickora
