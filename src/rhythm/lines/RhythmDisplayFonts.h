// The sizes of the rhythm display: the base font size within its mode's
// bounds and the height of the view, the zoom that stands for it, the four
// fonts made from it, and the rows laid out from their line heights.
//
// Geometry is in points, in the coordinates of the display's content (its
// "master" area, which scrolls): every row starts at the note row's left,
// one third of a position in from the content's left.
#pragma once

#include <cstdint>

#include "rhythm/lines/RhythmDisplayTypes.h"

namespace tickora {

class RhythmDisplayFonts {
  public:
    explicit RhythmDisplayFonts(const RhythmDisplayMetrics& metrics) : metrics_(metrics) {}

    // Mode values of the set-ups.
    void setBounds(std::int64_t minimum, std::int64_t maximum) {
        minFontSize = minimum;
        maxFontSize = maximum;
    }
    // The largest base size at which "q" of the note row (the note font at
    // twice the base size) fits 1000 points wide and the view's height divided
    // by `heightRatio` high, searched by halving between 10 and 100 points (10
    // when nothing fits).
    double fontSizeFittingHeight(double viewHeight, double heightRatio) const;

    // The zoom z stands for minFontSize + (z − 0.5)(maxFontSize − minFontSize),
    // limited by the height; returns the zoom reached (z when nothing changed).
    double zoomFactor(double z, bool forceResize, bool& resized);
    void setFontSize(std::int64_t size) { fontSize = size; }

    // The rows for a view of `viewHeight` (the main display's sticking rows
    // are a little lower).
    void layOut(double viewHeight, bool mainDisplay);

    double noteFontSize() const { return 2.0 * static_cast<double>(fontSize); }
    double stickingFontSize() const { return static_cast<double>(fontSize); }
    double smallerFontSize() const { return 0.7 * static_cast<double>(fontSize); }
    double helpFontSize() const { return 0.8 * static_cast<double>(fontSize); }

    std::int64_t fontSize = 0;
    std::int64_t maxFontSize = 44;
    std::int64_t minFontSize = 6;
    double maxFontSizeForFrameHeight = 0;

    // Laid out by layOut; x and width are filled in by the build (the rows
    // start at rhythmDisplayOffset and are as wide as the content).
    double noteHeight = 0;
    double lineViewHeight = 0;
    DisplayRect noteRow, accentRow, tupletRow, nestedTupletRow, sticking1Row, sticking2Row;

  private:
    const RhythmDisplayMetrics& metrics_;
};

}  // namespace tickora
