// The two texts of a rhythm panel: the title row ("Rhythm 2" while stopped, the
// bar and beat while playing) and the swing and delay label.
//
// Swing and delay are stored as fractions in single precision (0.53 is kept as
// 0.52999997…), so their percentages are rounded to the nearest whole number:
// cutting off the fraction would show 52 % for a stored 53 %.
#pragma once

#include <cstdint>
#include <string>

namespace tickora {

// What the title needs of the line and the display.
struct RhythmPanelLine {
    std::int64_t timeSignatureTop = 0;
    std::int64_t timeSignatureBottom = 0;
    std::int64_t sixteenthsInPattern = 0;
    std::int64_t sixteenthsInBar = 0;   // numberof16thNotesInBar
    std::int64_t sixteenthsInBeat = 0;  // numberOf16thNotesInABeat
    double swingValue = 0;              // 0 to 1
};

class RhythmPanelTexts {
  public:
    // `lineIndex` 0 or 1 (the panel's tag); `positionsInDisplay` the rhythm
    // display's positions; `current16thNoteInList` 1-based.
    static std::string timeSignatureInfoText(const RhythmPanelLine& line, std::int64_t lineIndex,
                                             std::int64_t positionsInDisplay, bool playing,
                                             std::int64_t current16thNoteInList);
    // The bar count of a pattern: "2" when whole, else "1.50".
    static std::string barCountText(std::int64_t sixteenthsInPattern, std::int64_t sixteenthsInBar);

    // "delay = 1/32nd : swing = 60%": `delayPercent` of `delayUnit` (0 a
    // sixteenth, 1 an eighth, 2 a quarter) and the line's swing fraction.
    static std::string swingLabelText(std::int64_t delayPercent, std::int64_t delayUnit, double swingValue);
    static std::string delayText(std::int64_t delayPercent, std::int64_t delayUnit);
    static std::string swingText(double swingValue);

    // A stored fraction as a whole percentage, rounded to the nearest.
    static std::int64_t percentOf(double fraction);
};

}  // namespace tickora
