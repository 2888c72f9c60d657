/*
 * Decides whether a rhythm line overflows its view and, when it does, moves the stored scroll
 * offset to follow the playing note. Without centring the offset only changes when the note leaves
 * the visible part; with centring the note is held at scrollPointAsFractionOfViewWidth of the
 * visible width and the bar's place is computed. scrollOffset carries state between calls, so the
 * non-centred path depends on the previous result.
 */
#include "ui/helpers/ScrollIndicatorModel.h"

#include <algorithm>

namespace tickora {

bool ScrollIndicatorModel::requiresScrollForDisplayWidth(double contentWidth, double padding,
                                                         double viewWidth) {
    const double visible = viewWidth - 2 * padding;
    // With W 320 and p 10 the visible width is 300, so content of 315 scrolls and 314 does not.
    return contentWidth - visible >= kMinimumOverflow;
}

double ScrollIndicatorModel::setScrollForDisplayWidth(double contentWidth, double fractionalPosition,
                                                      double padding, bool keepNoteCentered, double viewWidth,
                                                      Bar* bar) {
    // Reset first, so the bar reads as hidden on every path but the centred one.
    if (bar) *bar = {};
    const double visible = viewWidth - 2 * padding;
    if (!requiresScrollForDisplayWidth(contentWidth, padding, viewWidth)) {
        scrollOffset = 0;
        return 0;
    }
    const double notePosition = fractionalPosition * contentWidth;
    if (!keepNoteCentered) {
        // The note's place on screen, as the offset is 0 or negative.
        const double x = notePosition + scrollOffset;
        const double rightLimit = visible - padding;
        if (x > 0 && x < rightLimit) return scrollOffset;
        if (x > rightLimit) {
            // Shifts just enough to put the note back on the right limit.
            scrollOffset -= x - rightLimit;
            return scrollOffset;
        }
        if (x < 0) {
            // Puts the note at padding from the left edge: x + (padding − x) = padding.
            scrollOffset += padding - x;
            return scrollOffset;
        }
        // Exactly on an edge: fall through to the centred placement.
    }
    const double maximum = contentWidth - visible;
    // The requirement test above guarantees maximum is at least kMinimumOverflow, so the division
    // below is never by zero. Content 600, visible 300, W 320, fraction 0.5, scroll point 0.5:
    // scroll = 300 − 150 = 150, bar width 300/600·320 = 160, bar x = (320 − 160)·150/300 = 80.
    const double scroll = std::clamp(notePosition - visible * scrollPointAsFractionOfViewWidth, 0.0, maximum);
    if (bar) {
        bar->shown = true;
        bar->width = visible / contentWidth * viewWidth;
        bar->x = (viewWidth - bar->width) * scroll / maximum;
    }
    scrollOffset = -scroll;
    return scrollOffset;
}

}  // namespace tickora
