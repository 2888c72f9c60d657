/*
 * Builds the rhythm panel's title, bar-count, delay and swing strings, each formatted into a
 * 128-byte buffer, so longer text is cut short. Division by a zero bar or beat length gives 0
 * instead of failing. Swing fractions are rounded to whole percents before they are matched
 * against named cases, and common delay percentages get fraction names per unit.
 */
#include "main/state/RhythmPanelTexts.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tickora {

namespace {

std::string panelText(const char* pattern, auto... values) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

// Integer division where a division by 0 counts as 0.
std::int64_t dividedBy(std::int64_t a, std::int64_t b) {
    return b != 0 ? a / b : 0;
}

// The fraction names of the common delays, per unit (sixteenth, eighth, quarter).
const char* fractionName(std::int64_t percent, std::int64_t unit) {
    struct Row {
        std::int64_t percent;
        const char* names[3];
    };
    static constexpr Row rows[] = {
        {12, {"1/128th", "1/64th", "1/32nd"}}, {25, {"1/64th", "1/32nd", "1/16th"}},
        {50, {"1/32nd", "1/16th", "1/8th"}},   {75, {nullptr, nullptr, "3/16th"}},
        {100, {"1/16th", "1/8th", "1/4"}},
    };
    // Units outside 0 to 2 never get a name, and 75 percent is named only for quarter notes.
    if (unit < 0 || unit > 2) return nullptr;
    for (const Row& row : rows)
        if (row.percent == percent) return row.names[unit];
    return nullptr;
}

}  // namespace

std::string RhythmPanelTexts::barCountText(std::int64_t sixteenthsInPattern, std::int64_t sixteenthsInBar) {
    const float bars = sixteenthsInBar != 0 ? float(sixteenthsInPattern) / float(sixteenthsInBar) : 0.0f;
    // Whole counts print without decimals: 32 sixteenths over 16 prints 2, while 24 over 16 prints
    // 1.50.
    if (bars == std::floor(bars)) return panelText("%lld", static_cast<long long>(std::floor(bars)));
    return panelText("%.02f", double(bars));
}

std::string RhythmPanelTexts::timeSignatureInfoText(const RhythmPanelLine& line, std::int64_t lineIndex,
                                                    std::int64_t positionsInDisplay, bool playing,
                                                    std::int64_t current16thNoteInList) {
    const std::int64_t top = line.timeSignatureTop, bottom = line.timeSignatureBottom;
    const auto number = static_cast<long long>(lineIndex + 1);
    // A line without a signature (an empty rhythm 2) is still named while stopped:
    // its title is where its menu opens and where the tips point.
    if (top == 0 || bottom == 0) return playing ? std::string() : panelText("Rhythm %lld", number);
    // With no positions in the display the signature shows both stopped and playing.
    if (positionsInDisplay < 1)
        return panelText("Rhythm %lld : %lld/%lld", number, static_cast<long long>(top),
                         static_cast<long long>(bottom));
    if (!playing) return panelText("Rhythm %lld", number);
    // Example: position 21 with 16 per bar, 4 per beat and top 4 gives s = 20, bar 20/16+1 = 2 and
    // beat 5 % 4 + 1 = 2, so "Bar 2 of … (2/4)"; position 0 gives s = 1 through the absolute
    // value.
    const std::int64_t s = std::llabs(current16thNoteInList - 1);
    const std::int64_t bar = dividedBy(s, line.sixteenthsInBar) + 1;
    const std::int64_t beat = std::llabs(dividedBy(s, line.sixteenthsInBeat)) % top + 1;
    return panelText("Bar %lld of %s (%lld/%lld)", static_cast<long long>(bar),
                     barCountText(line.sixteenthsInPattern, line.sixteenthsInBar).c_str(),
                     static_cast<long long>(beat), static_cast<long long>(bottom));
}

std::string RhythmPanelTexts::delayText(std::int64_t delayPercent, std::int64_t delayUnit) {
    if (const char* name = fractionName(delayPercent, delayUnit)) return panelText("delay = %s", name);
    // Percentages without a name show the number with the unit; zero or negative ones give no
    // text.
    if (delayPercent <= 0) return {};
    static constexpr const char* suffixes[] = {" of 1/16th", " of 1/8th", " of 1/4"};
    // Units outside 0 to 2 fall back to the sixteenth suffix.
    const char* suffix = delayUnit >= 0 && delayUnit <= 2 ? suffixes[delayUnit] : " of 16th";
    return panelText("delay = %lld%%%s", static_cast<long long>(delayPercent), suffix);
}

std::string RhythmPanelTexts::swingText(double swingValue) {
    const std::int64_t percent = percentOf(swingValue);
    if (percent == 0) return {};
    // A swing of 0.5 rounds to 50 and 0.333 to 33, the two named cases; any other non-zero percent
    // is shown as a number.
    if (percent == 50) return "Dotted note swing";
    if (percent == 33) return "Triplet Swing";
    return panelText("swing = %lld%%", static_cast<long long>(percent));
}

std::string RhythmPanelTexts::swingLabelText(std::int64_t delayPercent, std::int64_t delayUnit,
                                             double swingValue) {
    const std::string delay = delayText(delayPercent, delayUnit);
    const std::string swing = swingText(swingValue);
    // The separator appears only with a positive swing and a non-empty delay, e.g. "delay = 1/16th
    // : swing = 60%".
    const bool separated = percentOf(swingValue) > 0 && !delay.empty();
    return delay + (separated ? " : " : "") + swing;
}

std::int64_t RhythmPanelTexts::percentOf(double fraction) {
    // Rounds to the nearest whole percent, halves away from zero.
    return std::llround(fraction * 100.0);
}

}  // namespace tickora
