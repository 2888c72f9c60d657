/*
 * Works out the display's base font size from the view's height and from the zoom, and lays the
 * rows out from the fonts' line heights. layOut reads fontSize, so it follows zoomFactor or
 * setFontSize.
 */
#include "rhythm/lines/RhythmDisplayFonts.h"

#include <algorithm>

namespace tickora {

double RhythmDisplayFonts::fontSizeFittingHeight(double viewHeight, double heightRatio) const {
    const double boxWidth = 1000;
    const double boxHeight = viewHeight / heightRatio;
    double low = 10, high = 100, best = 10;
    while (low <= high) {
        // Sizes step by whole points from 10: the first try is 55, and a fit moves the search to
        // 56 and up.
        const double mid = (low + high) / 2;
        // Measured as the note row draws it, at twice the base size: the
        // note font's line is one em, and the rows above and below the notes
        // need the rest of the height.
        const bool fits = metrics_.textWidth(kNotesFont, 2 * mid, "q") <= boxWidth &&
                          metrics_.textHeight(kNotesFont, 2 * mid, "q") <= boxHeight;
        if (fits) {
            best = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return best;
}

double RhythmDisplayFonts::zoomFactor(double z, bool forceResize, bool& resized) {
    const double range = static_cast<double>(maxFontSize - minFontSize);
    // With bounds 6 and 44 the range is 38, and z = 1 gives 6 + 0.5 × 38 = 25.
    double size = static_cast<double>(minFontSize) + (z - 0.5) * range;
    // The height cap is 0 until it is set, so it must be set before any positive size can come
    // out.
    size = std::min(size, maxFontSizeForFrameHeight);
    resized = false;
    if (size == static_cast<double>(fontSize) && !forceResize) return z;
    fontSize = static_cast<std::int64_t>(size);
    resized = true;
    // The zoom is worked back from the capped size before truncation: a cap of 20 with bounds 6
    // and 44 returns (20 − 6) / 38 + 0.5 ≈ 0.868. With equal bounds it returns z.
    return range > 0 ? (size - static_cast<double>(minFontSize)) / range + 0.5 : z;
}

void RhythmDisplayFonts::layOut(double viewHeight, bool mainDisplay) {
    noteHeight = 0.55 * metrics_.lineHeight(kNotesFont, noteFontSize());
    lineViewHeight = metrics_.lineHeight(kStickingFont, stickingFontSize()) + 3;
    // The centre sits above the middle of the view to leave room for the sticking rows below the
    // notes.
    const double centre = viewHeight / 2 - 0.55 * lineViewHeight;
    noteRow.y = centre - noteHeight / 2;
    noteRow.height = noteHeight;
    accentRow.height = 0.7 * lineViewHeight;
    // The accent, tuplet and nested tuplet rows stack upward from the note row's top, each ending
    // where the next one down begins.
    accentRow.y = noteRow.y - accentRow.height;
    tupletRow.height = 0.2 * lineViewHeight;
    tupletRow.y = accentRow.y - tupletRow.height;
    nestedTupletRow.height = 0.5 * lineViewHeight;
    nestedTupletRow.y = tupletRow.y - nestedTupletRow.height;
    const double stickingHeight = mainDisplay ? 0.9 * lineViewHeight : lineViewHeight;
    sticking1Row.y = noteRow.bottom();
    sticking1Row.height = stickingHeight;
    sticking2Row.y = sticking1Row.bottom();
    sticking2Row.height = stickingHeight;
}

}  // namespace tickora
