/*
 * Holds the time-signature picker's state: two published selections, a visibility flag and the
 * word shown on the compound button. The constructor seeds the selections and then subscribes to
 * them, so each later change to either wheel runs selectionChanged. That call reports the pair to
 * the owner and then re-checks whether the compound button applies. The button toggles the bound
 * compound-time setting. Done hands the choice to the finish callback before dismissing.
 */
#include "rhythm/tools/TimeSigPickerViewModel.h"

#include <numeric>

namespace tickora {

TimeSigPickerViewModel::TimeSigPickerViewModel(std::int64_t top, std::int64_t bottom, Changed timeSigChanged,
                                               Finished timeSigPickerDidFinish, std::function<void()> dismiss,
                                               Options options, Binding<bool> compoundSetting)
    : options_(options),
      timeSigChanged_(std::move(timeSigChanged)),
      timeSigPickerDidFinish_(std::move(timeSigPickerDidFinish)),
      dismiss_(std::move(dismiss)),
      compoundSetting_(std::move(compoundSetting)) {
    // The selections are set before the sinks exist.
    topSelection.set(top);
    bottomSelection.set(bottom);
    // Only the user's changes are reported, not the selection it opened with.
    topSink_ = topSelection.sink([this](const std::int64_t&) { selectionChanged(); });
    bottomSink_ = bottomSelection.sink([this](const std::int64_t&) { selectionChanged(); });
    // Sets the compound button's starting visibility and word for the opening signature.
    updateCompoundVisibility();
}

std::vector<std::int64_t> TimeSigPickerViewModel::topOptions() {
    // Sixty values, 1 to 60.
    std::vector<std::int64_t> numbers(60);
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

std::vector<std::int64_t> TimeSigPickerViewModel::topWheelNumbers() {
    std::vector<std::int64_t> numbers(100);
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}

const std::vector<std::int64_t>& TimeSigPickerViewModel::bottomOptionsStandard() {
    static const std::vector<std::int64_t> bottoms{2, 4, 8, 16};
    return bottoms;
}

const std::vector<std::int64_t>& TimeSigPickerViewModel::bottomOptionsIrregular() {
    static const std::vector<std::int64_t> bottoms{2, 3, 4, 5, 6, 7, 8, 12};
    return bottoms;
}

const std::vector<std::int64_t>& TimeSigPickerViewModel::bottomOptionsToUse() const {
    return options_.allowIrregularDenominators ? bottomOptionsIrregular() : bottomOptionsStandard();
}

const std::vector<std::int64_t>& TimeSigPickerViewModel::bottomWheelNumbers() const {
    // This list adds 9, 10 and 16 to the irregular options, so the wheel offers bottoms that
    // bottomOptionsIrregular does not.
    static const std::vector<std::int64_t> irregular{2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 16};
    return options_.allowIrregularDenominators ? irregular : bottomOptionsStandard();
}

bool TimeSigPickerViewModel::canBeCompound(std::int64_t top, std::int64_t bottom) {
    // A bottom of 1 or less passes without the bit test; otherwise a single set bit means a power
    // of two, e.g. 8 & 7 == 0.
    const bool powerOfTwo = bottom <= 1 || (bottom & (bottom - 1)) == 0;
    // For example, 6/8 and 12/16 pass, 3/8 fails on the top being below 4, and 9/6 fails on the
    // bottom.
    return top >= 4 && top % 3 == 0 && powerOfTwo;
}

void TimeSigPickerViewModel::selectionChanged() {
    if (timeSigChanged_) timeSigChanged_(topSelection(), bottomSelection());
    // Runs after the report, so the owner sees the new signature before the button changes.
    updateCompoundVisibility();
}

void TimeSigPickerViewModel::updateCompoundVisibility() {
    // With the option off, the button stays hidden whatever the signature.
    if (!options_.allowCompoundButton) return;
    const bool show = canBeCompound(topSelection(), bottomSelection());
    if (show == showCompoundButton()) return;
    showCompoundButton.set(show);
    // The word is refreshed only when the visibility flips, not on every selection change.
    refreshCompoundWord();
}

void TimeSigPickerViewModel::refreshCompoundWord() {
    // An empty binding reads as off, so the word shows OFF.
    const bool on = compoundSetting_ && compoundSetting_();
    compoundButtonIsOn.set(on ? kCompoundOn : kCompoundOff);
}

void TimeSigPickerViewModel::compoundButtonPressed() {
    // Without a binding the press changes nothing and the word stays OFF.
    if (compoundSetting_) compoundSetting_.set(!compoundSetting_());
    refreshCompoundWord();
}

void TimeSigPickerViewModel::done() {
    // The third argument is always 0.
    if (timeSigPickerDidFinish_) timeSigPickerDidFinish_(topSelection(), bottomSelection(), 0);
    if (dismiss_) dismiss_();
}

void TimeSigPickerViewModel::cancel() {
    if (dismiss_) dismiss_();
}

}  // namespace tickora
