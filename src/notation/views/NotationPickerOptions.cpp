/*
 * Static helpers for the pickers: the numbers each wheel offers, the titles the buttons show, and
 * bindings that write one number of a time signature back into it.
 */
#include "notation/views/NotationPickerOptions.h"

namespace tickora::notation {

std::vector<int> NotationPickerOptions::topNumbers() {
    std::vector<int> numbers;
    for (int n = 1; n <= 64; ++n) numbers.push_back(n);
    return numbers;
}

std::vector<int> NotationPickerOptions::bottomNumbers(bool includeIrregularDenominators) {
    if (includeIrregularDenominators) return {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 16};
    return {2, 4, 8, 16};
}

std::string NotationPickerOptions::timeSignatureTitle(const TimeSignature& ts) {
    return std::to_string(ts.top) + " / " + std::to_string(ts.bottom);
}

std::string NotationPickerOptions::numberTitle(int value, const std::function<std::string(int)>& displayFormatter) {
    return displayFormatter ? displayFormatter(value) : std::to_string(value);
}

Binding<int> NotationPickerOptions::topBinding(Binding<TimeSignature> ts) {
    // Each write reads the signature's current bottom (or top, below) and builds the new value
    // through TimeSignature::unchecked.
    return Binding<int>([ts] { return ts().top; },
                        [ts](const int& top) { ts.set(TimeSignature::unchecked(top, ts().bottom)); });
}

Binding<int> NotationPickerOptions::bottomBinding(Binding<TimeSignature> ts) {
    return Binding<int>([ts] { return ts().bottom; },
                        [ts](const int& bottom) { ts.set(TimeSignature::unchecked(ts().top, bottom)); });
}

}  // namespace tickora::notation
