/*
 * Turns palette taps, long presses, picker choices and keyboard keys into entries for the
 * delegate, and keeps the state the buttons are drawn from: the chosen note value, whether the dot
 * is on, the custom X count and the time signature. Every change that affects a drawing ends in
 * updateButtons or updateCustomXButton, which rebuild each button's content and hand it to the
 * view. viewDidLoad reads the stored custom count and selects the starting row; viewWillDisappear
 * writes the count back. The view and the delegate may both be unset, and every call to them
 * checks first.
 */
#include "rhythm/tools/RhythmPaletteModel.h"

#include <algorithm>
#include <map>

#include "notation/NoteValue.h"
#include "platform/DevLog.h"
#include "platform/data/UserDefaults.h"

namespace tickora {

namespace {

// The row of `value` in `list`, or `fallback` when it is not there.
int rowOfNoteType(const std::vector<std::int64_t>& list, std::int64_t value, int fallback) {
    // Returns the first match, so a value listed twice always gives its lower row.
    const auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? fallback : int(it - list.begin());
}

}  // namespace

const std::vector<std::int64_t>& RhythmPaletteModel::regularNoteTypes() {
    // Values are lengths in sixteenths except -1, which is kWholeBar (row 0); row 3 holds 4, the
    // row viewDidLoad starts on.
    static const std::vector<std::int64_t> types{-1, 16, 8, 4, 2, 1};
    return types;
}

const std::vector<std::int64_t>& RhythmPaletteModel::dottedNoteTypes() {
    // Dotted lengths in sixteenths, e.g. 6 is one and a half times 4.
    static const std::vector<std::int64_t> types{14, 12, 7, 6, 3};
    return types;
}

const std::array<std::int64_t, 7>& RhythmPaletteModel::rhythmButtonRates() {
    // Index 6 holds 0, the rest button; no button carries 5, 7 or 9.
    static const std::array<std::int64_t, 7> rates{1, 2, 3, 4, 6, 8, 0};
    return rates;
}

std::int64_t RhythmPaletteModel::customCountFromStored(std::int64_t stored) {
    // 5 is a legal choice that never comes back (it is the picker's first row, and
    // the palette has always read small values as "never chosen"); anything the
    // picker cannot show came from elsewhere and falls back too.
    const std::int64_t last = kFirstCustomCount + kCustomCountRows - 1;
    // last is 5 + 60 - 1 = 64. A missing key reads as 0 and becomes 9; 5 becomes 9, 64 is kept, 65
    // becomes 9.
    return stored >= 6 && stored <= last ? stored : kDefaultCustomCount;
}

void RhythmPaletteModel::viewDidLoad() {
    const std::int64_t stored = UserDefaults::standardUserDefaults().integerForKey(kCustomXRhythmButtonKey);
    customXRate_ = customCountFromStored(stored);
    // The picker row is the count minus 5, so the default 9 shows at row 4.
    if (view_) view_->showCustomCountRow(int(customXRate_ - kFirstCustomCount));
    // With the dot off this picks 4 from the regular list and redraws every button.
    selectAndUpdatePickerWithRow(3);
}

void RhythmPaletteModel::viewWillDisappear() {
    UserDefaults::standardUserDefaults().setInteger(customXRate_, kCustomXRhythmButtonKey);
}

void RhythmPaletteModel::setTimeSigTop(std::int64_t top) {
    if (top == timeSigTop_) return;
    timeSigTop_ = top;
    updateButtons();
}

void RhythmPaletteModel::setTimeSigBottom(std::int64_t bottom) {
    if (bottom == timeSigBottom_) return;
    timeSigBottom_ = bottom;
    updateButtons();
}

const std::vector<std::int64_t>& RhythmPaletteModel::shownNoteTypes() const {
    return dotSelected_ ? dottedNoteTypes() : regularNoteTypes();
}

std::int64_t RhythmPaletteModel::num16thsForMultiplierType(std::int64_t type) const {
    if (type != kWholeBar) return type;
    // Clamping to 1 keeps the division below from dividing by zero. Examples: 6/8 gives 6 * (16 /
    // 8) = 12, 3/4 gives 3 * 4 = 12, and a bottom of 32 gives 16 / 32 = 0.
    const std::int64_t top = timeSigTop_ < 2 ? 1 : timeSigTop_;
    const std::int64_t bottom = timeSigBottom_ < 2 ? 1 : timeSigBottom_;
    return top * (16 / bottom);
}

PaletteButtonContent RhythmPaletteModel::contentForRhythmButton(std::size_t index) const {
    const auto& rates = rhythmButtonRates();
    if (index >= rates.size()) return {};
    // An index past the seven buttons gives default content; otherwise the length is the current
    // value converted, so the bar value becomes the bar's sixteenths.
    return {Value(rates[index]), num16thsForMultiplierType(currentMultiplierType_), timeSigTop_, timeSigBottom_};
}

PaletteButtonContent RhythmPaletteModel::contentForCustomXButton() const {
    // The bar value goes unconverted: the button then keeps its last drawing.
    return {Value(customXRate_), currentMultiplierType_, timeSigTop_, timeSigBottom_};
}

void RhythmPaletteModel::updateButtons() {
    if (view_) {
        for (std::size_t i = 0; i < rhythmButtonRates().size(); ++i) {
            view_->redrawRhythmButton(i, contentForRhythmButton(i));
        }
    }
    updateCustomXButton();
}

void RhythmPaletteModel::updateCustomXButton() {
    // The second argument hides the custom-count picker while the bar value is chosen.
    if (view_) view_->redrawCustomXButton(contentForCustomXButton(), currentMultiplierType_ == kWholeBar);
}

void RhythmPaletteModel::selectAndUpdatePickerWithRow(int row) {
    const auto& shown = shownNoteTypes();
    selectedRow_ = row;
    if (view_) view_->showNoteValueRow(row, dotSelected_);
    // The row is recorded and shown even when it is out of range, but only an in-range row changes
    // the current value.
    if (row >= 0 && row < int(shown.size())) currentMultiplierType_ = shown[std::size_t(row)];
    updateButtons();
}

void RhythmPaletteModel::customCountPickerDidSelectRow(int row) {
    // Rows outside 0 to 59 are ignored; row 0 stands for a count of 5.
    if (row < 0 || row >= kCustomCountRows) return;
    customXRate_ = row + kFirstCustomCount;
    updateCustomXButton();
}

void RhythmPaletteModel::send(const PaletteButtonContent& content, bool shouldEdit, std::int64_t maxCount) {
    // A count that is no integer or exceeds maxCount is only logged; the delegate gets nothing.
    if (!content.noteRestInfo.isInteger() || content.noteRestInfo.toInt() > maxCount) {
        DevLog::write(shouldEdit ? "Custom button - shouldn't be calling this" : "Handle custom");
        return;
    }
    if (delegate_) delegate_->addListEntry(content.noteRestInfo, content.durationAsNumberOf16ths, shouldEdit);
}

void RhythmPaletteModel::rhythmButtonTouched(std::size_t index) {
    // Index 7 is the X button and 0 to 6 the group buttons; any other index is ignored without a
    // log.
    if (index == kCustomXButtonIndex) {
        send(contentForCustomXButton(), false, kMaxTappedCount);
    } else if (index < rhythmButtonRates().size()) {
        send(contentForRhythmButton(index), false, kMaxTappedCount);
    }
}

void RhythmPaletteModel::rhythmButtonLongPressed(std::size_t index) {
    // The X button index falls here too and is logged and ignored.
    if (index >= rhythmButtonRates().size()) {
        DevLog::write("Custom button - shouldn't be calling this");
        return;
    }
    const PaletteButtonContent content = contentForRhythmButton(index);
    // Counts above the edit limit are held without effect: the rest editor could
    // not show that many subdivisions.
    if (content.noteRestInfo.toInt() > kMaxEditedCount) return;
    // Goes straight to the delegate with editing on, bypassing send and its integer check.
    if (delegate_) delegate_->addListEntry(content.noteRestInfo, content.durationAsNumberOf16ths, true);
}

void RhythmPaletteModel::dotButtonTouched() {
    // The dot flips first, then the current value is swapped for its partner, whose flag names the
    // list it is looked up in.
    dotSelected_ = !dotSelected_;
    // The value nearest the current one in the other list.
    static const std::map<std::int64_t, std::pair<std::int64_t, bool>> partner{
        {1, {3, true}},  {2, {3, true}},  {3, {2, false}},  {4, {6, true}},  {6, {4, false}},
        {7, {4, false}}, {8, {12, true}}, {16, {12, true}}, {12, {8, false}}, {14, {8, false}},
    };
    // Example: value 4 with the dot turned on maps to 6, row 3 of the dotted list; 16 maps to 12,
    // row 1. The bar value has no partner and falls back to row 3.
    int row = 3;
    if (const auto it = partner.find(currentMultiplierType_); it != partner.end()) {
        const auto& list = it->second.second ? dottedNoteTypes() : regularNoteTypes();
        row = rowOfNoteType(list, it->second.first, 3);
    } else {
        DevLog::write("Do nothing");
    }
    selectAndUpdatePickerWithRow(row);
    updateButtons();
}

void RhythmPaletteModel::delTouched() {
    if (delegate_) delegate_->backSpace();
}

void RhythmPaletteModel::revealSavedRhythmsButtonTouched() {
    if (delegate_) delegate_->showSavedRhythms();
}

void RhythmPaletteModel::keyboardLetterOrNumberPressed(const std::string& key) {
    // Only a single character from 0 to 9 counts as a digit, so the count is 0 to 9.
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
        DevLog::write(key + " pressed");
        const std::int64_t count = key[0] - '0';
        // The length goes as stored: the editor converts the bar value itself.
        if (delegate_) delegate_->addListEntry(Value(count), currentMultiplierType_, false);
        // Digits 5, 7 and 9 match no button, so nothing flashes for them.
        flashRateButton(count);
        return;
    }
    static const std::map<std::string, std::int64_t> letters{{"s", 1}, {"e", 2},  {"q", 4},
                                                             {"h", 8}, {"w", 16}, {"b", kWholeBar}};
    if (const auto it = letters.find(key); it != letters.end()) {
        // The row comes from the regular list, e.g. "s" gives row 5 and "b" row 0.
        selectAndUpdatePickerWithRow(rowOfNoteType(regularNoteTypes(), it->second, 0));
    } else if (key == ".") {
        dotButtonTouched();
    } else {
        DevLog::write("Nothing to do");
    }
}

void RhythmPaletteModel::flashRateButton(std::int64_t count) {
    const auto& rates = rhythmButtonRates();
    const auto it = std::find(rates.begin(), rates.end(), count);
    if (it != rates.end() && view_) view_->flashRhythmButton(std::size_t(it - rates.begin()));
}

std::string RhythmPaletteModel::noteValueGlyphForRow(int row) const {
    const auto& shown = shownNoteTypes();
    // Out-of-range rows, and values the notation layer cannot convert, give an empty title.
    if (row < 0 || row >= int(shown.size())) return {};
    const auto value = notation::noteValueBase16FromRaw(shown[std::size_t(row)]);
    return value ? notation::standAloneGlyphs(*value).note : std::string();
}

std::string RhythmPaletteModel::customCountTitleForRow(int row) {
    // No range check: any row gives its number plus 5.
    return std::to_string(row + kFirstCustomCount);
}

}  // namespace tickora
