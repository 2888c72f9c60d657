/*
 * Holds the state of the delay and marker pickers. Each constructor brings its stored raw values
 * into range, and the Published fields carry the selection while the screen is open.
 * viewDidDisappear passes the final choice to the completion given at construction.
 */
#include "rhythm/tools/DelayAndMarkerPickerModels.h"

#include <algorithm>

namespace tickora {

DelayPickerViewModel::DelayPickerViewModel(std::int64_t divisionType,
                                           std::function<void(DivisionType)> completion)
    : completion_(std::move(completion)) {
    // Raw values outside 0 to 2, the picker's rows, open on row 2.
    this->divisionType = divisionType >= 0 && divisionType <= 2 ? divisionType : 2;
}

const std::vector<std::string>& DelayPickerViewModel::pickerOptions() {
    // Row order matches the raw division type each row stands for.
    static const std::vector<std::string> options = {"1/16th Note", "1/8th Note", "1/4 Note"};
    return options;
}

DivisionType DelayPickerViewModel::chosenDivisionType() const {
    const std::int64_t row = divisionType();
    return row >= 0 && row <= 2 ? static_cast<DivisionType>(row) : DivisionType::quarterNotes;
}

void DelayPickerViewModel::viewDidDisappear() {
    // Runs each time the view disappears, and does nothing without a completion.
    if (completion_) completion_(chosenDivisionType());
}

MarkerPickerViewModel::MarkerPickerViewModel(std::int64_t divisionType, std::int64_t everyX,
                                             std::function<void(DivisionType, std::int64_t)> completion)
    : completion_(std::move(completion)) {
    this->divisionType = divisionType >= 0 && divisionType <= 4 ? static_cast<DivisionType>(divisionType)
                                                                : DivisionType::sixteenthNotes;
    // A stored 0 opens at 1, and 250 opens at 100.
    selectedNumber = std::clamp(everyX, kMinNumber, kMaxNumber);
}

std::string MarkerPickerViewModel::captionText() const {
    const DivisionType type = divisionType();
    // Every other division gets an empty caption.
    return type == DivisionType::bars || type == DivisionType::reps ? kBasedOnRhythm1Caption : "";
}

void MarkerPickerViewModel::viewDidDisappear() {
    if (completion_) completion_(divisionType(), selectedNumber());
}

}  // namespace tickora
