// The rules of the notation module's number and time-signature pickers, kept
// apart from their widgets: which numbers the wheels offer, what the buttons
// read, and how a wheel's number writes back into a time signature.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "notation/TimeSignature.h"
#include "platform/Observable.h"

namespace tickora::notation {

struct NotationPickerOptions {
    static constexpr const char* kTopTitle = "Top";
    static constexpr const char* kBottomTitle = "Bottom";
    static constexpr int kWheelMaxWidth = 70;
    static constexpr int kWheelMaxHeight = 150;

    // 1 to 64.
    static std::vector<int> topNumbers();
    // 2, 4, 8, 16; with irregular denominators every bottom from 2 to 10, 12 and 16.
    static std::vector<int> bottomNumbers(bool includeIrregularDenominators);
    // "7 / 8".
    static std::string timeSignatureTitle(const TimeSignature& ts);
    // The formatter's text when there is one, else the number in decimal.
    static std::string numberTitle(int value, const std::function<std::string(int)>& displayFormatter);
    // Bindings to one number of a time signature; writing one keeps the other.
    static Binding<int> topBinding(Binding<TimeSignature> timeSignature);
    static Binding<int> bottomBinding(Binding<TimeSignature> timeSignature);
};

}  // namespace tickora::notation
