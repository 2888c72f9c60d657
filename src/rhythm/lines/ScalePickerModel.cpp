// The scale picker's rules. See ScalePickerModel.h.
#include "rhythm/lines/ScalePickerModel.h"

#include "rhythm/lines/PanelDelays.h"

namespace tickora {

ScalePickerModel::ScalePickerModel(const Array& scales) {
    // The first cell of each row is its name; names keep the table's order, so a row number is
    // also a scale index.
    for (const auto& row : scales) listOfScales_.push_back(row.at(0).toString());
}

const std::array<const char*, 12>& ScalePickerModel::listOfKeys() {
    static const std::array<const char*, 12> keys = {"C",  "C#", "D",  "D#", "E",  "F",
                                                     "F#", "G",  "G#", "A",  "A#", "B"};
    return keys;
}

bool ScalePickerModel::isDivider(std::size_t row) const {
    // A row past the end is not a divider. Any name that contains "___" anywhere is a divider.
    return row < listOfScales_.size() && listOfScales_[row].find(kDividerMark) != std::string::npos;
}

void ScalePickerModel::setKey(std::int64_t key, std::int64_t scale) {
    keyIndex_ = key;
    scaleIndex_ = scale;
}

bool ScalePickerModel::didSelectKeyRow(std::size_t row) {
    // Only rows 0 to 11 exist, one per key.
    if (row >= listOfKeys().size()) return false;
    keyIndex_ = std::int64_t(row);
    keyChosen_ = true;
    afterPick();
    return true;
}

bool ScalePickerModel::didSelectScaleRow(std::size_t row) {
    // Dividers and rows past the end are rejected, and the scale index stays unchanged.
    if (row >= listOfScales_.size() || isDivider(row)) return false;
    scaleIndex_ = std::int64_t(row);
    scaleChosen_ = true;
    afterPick();
    return true;
}

void ScalePickerModel::afterPick() {
    // keyChosen_ starts true, so a first scale pick alone is enough to schedule a listen; setKey
    // changes neither flag.
    if (!keyChosen_ || !scaleChosen_) return;
    // The listen runs kListenDelay seconds later through after_, with the shared alive_ flag
    // passed along.
    runPanelStepAfter(after_, kListenDelay, alive_, [this] { listenButtonTouched(); });
}

std::string ScalePickerModel::currentScaleLabel() const {
    // Scale 0 and any index outside the table read as "OFF".
    if (scaleIndex_ == 0 || scaleIndex_ < 0 || std::size_t(scaleIndex_) >= listOfScales_.size()) return kOff;
    // A key outside 0 to 11 falls back to "C". Example: key 1 with a scale row named "Major" gives
    // "C# Major".
    const auto key =
        keyIndex_ >= 0 && keyIndex_ < 12 ? listOfKeys()[std::size_t(keyIndex_)] : listOfKeys()[0];
    return std::string(key) + " " + listOfScales_[std::size_t(scaleIndex_)];
}

void ScalePickerModel::listenButtonTouched() {
    // Passes true for playingSounds, so the chosen scale is heard.
    if (delegate_) delegate_->setScaleWithKey(keyIndex_, scaleIndex_, true);
}

void ScalePickerModel::closeButtonTouched() {
    if (delegate_) delegate_->hideScalePicker();
}

}  // namespace tickora
