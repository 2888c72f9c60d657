// The marker edit sheet's texts; times read "0:09.84", as everywhere on the
// transcribe screen.
#include "transcribe/screen/MarkerEditTexts.h"

#include <cstdio>

#include "ui/helpers/NumberHelpers.h"

namespace tickora::markeredit {

// Empty when the auto-numbered name is absent; unlike the row texts, it does not fall back to
// sectionName.
std::string sectionTitle(const Marker& marker) {
    return marker.sectionNameAutoNumbered.value_or("");
}

std::string barText(const std::optional<std::int64_t>& sectionBarNumber) {
    return sectionBarNumber ? "Bar " + std::to_string(*sectionBarNumber) : std::string();
}

std::string barText(const std::optional<Marker>& bar) {
    // Both an absent bar and a bar with no section bar number give "".
    return bar ? barText(bar->sectionBarNumber) : std::string();
}

std::string timeSignatureHeader(bool sectionMode) {
    return std::string("Time Signature For ") + (sectionMode ? "Section" : "Bar");
}

bool offersToggleSection(const Marker& marker) {
    // Bar numbers 1 and below get no toggle item.
    return marker.barNumber >= 2;
}

std::string toggleSectionTitle(const Marker& marker) {
    if (marker.isSection) return kUndoSection;
    // Without a section bar number, the title ends right after "@ ".
    return "Start New Section @ " + barText(marker.sectionBarNumber);
}

BarRow barsInSectionRow(const Marker& bar) {
    BarRow row;
    row.bar = barText(bar.sectionBarNumber);
    const std::string start = formatMinutesSecondsHundredths(bar.location, true);
    // With no end, the span ends at the arrow and the length line reads zero.
    const std::string end = bar.endLocation ? formatMinutesSecondsHundredths(*bar.endLocation, true) : "";
    row.span = start + " \u2192 " + end;
    // For 9.84 to 12.00 the length is 2.16.
    const double length = bar.endLocation ? *bar.endLocation - bar.location : 0.0;
    row.length = "(" + formatMinutesSecondsHundredths(length, true) + ")";
    return row;
}

std::string beatRowText(std::size_t index, double time) {
    char text[64];
    // The index is zero-based and shown one-based. The 64-byte buffer is enough because snprintf
    // truncates rather than overflowing.
    std::snprintf(text, sizeof text, "%lld. %.3f", static_cast<long long>(index) + 1, time);
    return text;
}

std::vector<int> timeSignatureTops() {
    std::vector<int> tops;
    for (int i = 1; i <= 30; ++i) tops.push_back(i);
    return tops;
}

std::vector<int> timeSignatureBottoms() {
    return {2, 4, 8, 16};
}

std::vector<std::int64_t> startBarNumbers(const Marker& marker) {
    std::vector<std::int64_t> numbers;
    // Inclusive of both ends: a barNumber of 5 gives 1 to 25. A barNumber of -20 or lower gives an
    // empty list.
    for (std::int64_t n = 1; n <= marker.barNumber + 20; ++n) numbers.push_back(n);
    return numbers;
}

}  // namespace tickora::markeredit
