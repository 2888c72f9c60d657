/*
 * Backs a three-wheel picker for a custom note group: rate, number of notes and note type, each
 * row standing for one value. Every wheel choice updates the model and is passed straight to the
 * delegate. When the note-type mode is shown, the picker starts from the last x:y choice in user
 * defaults, and each later choice is written back. Unless Done was touched, the finish message is
 * sent when the view disappears, after viewDidLoad has armed it.
 */
#include "rhythm/lines/CustomNoteGroupModel.h"

#include <algorithm>

#include "platform/data/UserDefaults.h"

namespace tickora {

// Parallel to noteTypeLetters: option i is titled by letter i, so 6 shows as "q.".
const std::vector<std::int64_t>& CustomNoteGroupModel::noteTypeOptions() {
    static const std::vector<std::int64_t> options{1, 2, 3, 4, 6, 8, 12, 16};
    return options;
}

const std::vector<std::string>& CustomNoteGroupModel::noteTypeLetters() {
    static const std::vector<std::string> letters{"s", "e", "e.", "q", "q.", "h", "h.", "w"};
    return letters;
}

// A note type not in the options maps to row 0, i.e. note type 1.
int CustomNoteGroupModel::rowForNoteType(std::int64_t noteType) {
    const auto& options = noteTypeOptions();
    const auto it = std::find(options.begin(), options.end(), noteType);
    return it == options.end() ? 0 : int(it - options.begin());
}

// Any row outside the options gives 0.
std::int64_t CustomNoteGroupModel::noteTypeForRow(int row) {
    const auto& options = noteTypeOptions();
    return row >= 0 && row < int(options.size()) ? options[std::size_t(row)] : 0;
}

// The values used when nothing is stored: rate 5, number of notes 4, note type 1.
void CustomNoteGroupModel::registerDefaults() {
    UserDefaults::standardUserDefaults().registerDefaults(
        Dictionary{{kRateXYKey, Value(5)}, {kNumXYKey, Value(4)}, {kNoteTypeXYKey, Value(1)}});
}

void CustomNoteGroupModel::initialRate(std::int64_t x, std::int64_t y, std::int64_t noteType) {
    topNumber_ = x;
    bottomNumber_ = y;
    noteType_ = noteType;
}

void CustomNoteGroupModel::viewDidLoad() {
    commitOnDisappear_ = true;
    registerDefaults();
}

// Stored values are clamped to the wheels' ranges, and an unknown note type falls back through row
// 0 to 1. Afterwards any number below 2 becomes 1, including zero or negative initial rates.
void CustomNoteGroupModel::showPicker() {
    if (showsNoteTypeAndPreview()) {
        // x:y mode: the last x:y choice, kept to what the wheels can show (the
        // settings may have been synced from elsewhere).
        xyMode_ = true;
        const auto& defaults = UserDefaults::standardUserDefaults();
        topNumber_ = std::clamp<std::int64_t>(defaults.integerForKey(kRateXYKey), 1, kMaxRate);
        bottomNumber_ = std::clamp<std::int64_t>(defaults.integerForKey(kNumXYKey), 1, kMaxNumNotes);
        noteType_ = noteTypeForRow(rowForNoteType(defaults.integerForKey(kNoteTypeXYKey)));
    }
    if (topNumber_ < 2) topNumber_ = 1;
    if (bottomNumber_ < 2) bottomNumber_ = 1;
}

// Wheel rows are the value minus 1, clamped, so a rate of 0 still selects row 0.
int CustomNoteGroupModel::selectedRow(Wheel wheel) const {
    switch (wheel) {
        case RateWheel:
            return int(std::clamp<std::int64_t>(topNumber_, 1, kMaxRate) - 1);
        case NumNotesWheel:
            return int(std::clamp<std::int64_t>(bottomNumber_, 1, kMaxNumNotes) - 1);
        case NoteTypeWheel:
            return rowForNoteType(noteType_);
    }
    return 0;
}

int CustomNoteGroupModel::numberOfRows(Wheel wheel) {
    switch (wheel) {
        case RateWheel:
            return int(kMaxRate);
        case NumNotesWheel:
            return int(kMaxNumNotes);
        case NoteTypeWheel:
            return int(noteTypeOptions().size());
    }
    return 0;
}

std::string CustomNoteGroupModel::titleForRow(Wheel wheel, int row) {
    if (row < 0 || row >= numberOfRows(wheel)) return {};
    if (wheel == NoteTypeWheel) return noteTypeLetters()[std::size_t(row)];
    return std::to_string(row + 1);
}

// Out-of-range rows change nothing; a numeric row r sets the value r + 1, and defaults are written
// only in x:y mode.
void CustomNoteGroupModel::didSelectRow(Wheel wheel, int row) {
    if (row < 0 || row >= numberOfRows(wheel)) return;
    switch (wheel) {
        case RateWheel:
            topNumber_ = row + 1;
            if (delegate_) delegate_->customNoteGroupRateNumberChangedTo(topNumber_);
            break;
        case NumNotesWheel:
            bottomNumber_ = row + 1;
            if (delegate_) delegate_->customNoteGroupBottomNumberChangedTo(bottomNumber_);
            break;
        case NoteTypeWheel:
            noteType_ = noteTypeForRow(row);
            if (delegate_) delegate_->noteTypeChangedTo(noteType_);
            break;
    }
    if (xyMode_) storeXY();
}

void CustomNoteGroupModel::storeXY() const {
    auto& defaults = UserDefaults::standardUserDefaults();
    defaults.setInteger(topNumber_, kRateXYKey);
    defaults.setInteger(bottomNumber_, kNumXYKey);
    defaults.setInteger(noteType_, kNoteTypeXYKey);
}

// Adds the current rate as a list entry, along with the group's length in sixteenths.
void CustomNoteGroupModel::buttonPressed() {
    if (delegate_) delegate_->addListEntry(Value(topNumber_), groupLengthIn16ths());
}

// The flag is cleared first so the later viewDidDisappear does not send the finish message a
// second time.
void CustomNoteGroupModel::doneTouched() {
    commitOnDisappear_ = false;
    if (delegate_) delegate_->customNoteGroupViewControllerFinished(topNumber_, bottomNumber_, noteType_);
}

void CustomNoteGroupModel::viewDidDisappear() {
    if (commitOnDisappear_) doneTouched();
}

}  // namespace tickora
