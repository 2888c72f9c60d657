// The melodic keyboard's rules. See KeyboardModel.h for what it owns.
#include "rhythm/lines/KeyboardModel.h"

#include <algorithm>
#include <charconv>

#include "main/state/AppData.h"
#include "rhythm/lines/PanelDelays.h"

namespace tickora {

KeyboardModel::KeyboardModel(KeyboardSamples samples, Array scales, KeyboardServices services)
    : samples_(std::move(samples)), scales_(std::move(scales)), services_(std::move(services)),
      census_(ServiceCensus::watch("KeyboardServices", services_)) {}

// The task goes to runPanelStepAfter together with the delay service and the model's shared alive_
// flag.
void KeyboardModel::schedule(double seconds, std::function<void()> task) {
    runPanelStepAfter(services_.after, seconds, alive_, std::move(task));
}

std::pair<std::int64_t, std::int64_t> KeyboardModel::scaleFromStored(const std::optional<Array>& stored) {
    // Every bad input reads as key 0 and scale 0: no value, fewer than two entries, entries that
    // are not numbers, a key outside 0-11 or a scale outside 0-55.
    if (!stored || stored->size() < 2) return {0, 0};
    const Value& key = (*stored)[0];
    const Value& scale = (*stored)[1];
    if (!key.isNumber() || !scale.isNumber()) return {0, 0};
    const std::int64_t k = key.toInt(), s = scale.toInt();
    if (k < 0 || k >= kKeyCount12 || s < 0 || s >= kScaleCount) return {0, 0};
    return {k, s};
}

void KeyboardModel::viewDidLoad(bool storedAuditionMode) {
    turnAuditionModeOn(storedAuditionMode);
    // The panel always starts on the keys instrument (kKeysRoot, 2000). Before the keys are built,
    // setScaleWithKey only reports to the delegate and clears the marks.
    instrumentIndex_ = true;
    setScaleWithKey(keyIndex_, scaleIndex_, false);
}

bool KeyboardModel::doHeavyLoading() {
    // The keys are built only once; later calls return false and do nothing. The first call draws
    // the scale marks and scrolls to C4 (key 36) and flashes it.
    if (keysBuilt_) return false;
    keysBuilt_ = true;
    setScaleWithKey(keyIndex_, scaleIndex_, false);
    flashKeyAtIndex(kFirstShownKey, true);
    return true;
}

// ---------------------------------------------------------------- input

std::string KeyboardModel::fileNameForNoteIndex(std::int64_t soundNum) const {
    // Sound numbers below 999 have no sample. Instrument 0 reads the bass table and any other
    // instrument reads the keys table. A missing or empty row gives an empty name.
    if (soundNum < 999) return {};
    const auto& table = AppData::instrumentForSoundNum(soundNum) == 0 ? samples_.bass : samples_.keys;
    const auto index = std::size_t(AppData::melodicNoteIndexForSoundNum(soundNum));
    return index < table.size() && !table[index].empty() ? table[index][0] : std::string();
}

void KeyboardModel::keyboardButtonClicked(std::int64_t k) {
    port_->flashKey(k);
    // In audition mode the first key press of this model shows the hint without the "don't show
    // again" option. The key is added only when audition mode is off.
    if (auditionModeIsOn_ && !hintShown_) {
        showAuditionModeIsOnWarningWithOptionToNotShowAgain(false);
        hintShown_ = true;
    }
    keyboardButtonClickedForNoteIndex(k, !auditionModeIsOn_);
}

void KeyboardModel::keyboardButtonClickedForNoteIndex(std::int64_t k, bool shouldAdd) {
    // Keys outside 0-71 are ignored. Otherwise the key is remembered so that Add can enter it
    // later.
    if (k < 0 || k >= kKeyCount) return;
    lastMelodicIndexTouched_ = k;
    const std::int64_t n = soundNumForIndex(k);
    if (shouldAdd) {
        // An added key flashes silently and reaches the delegate with accent 0. A key that is not
        // added plays only in audition mode.
        flashKeyboardButtonWithSoundNum(n, false, false);
        if (delegate_) delegate_->keyboardButtonClickedForSoundNum(n, true, 0);
    } else {
        flashKeyboardButtonWithSoundNum(n, auditionModeIsOn_, false);
    }
}

void KeyboardModel::restButtonClicked() {
    if (delegate_) delegate_->keyboardButtonClickedForSoundNum(kRest, true, 0);
}

// ---------------------------------------------------------------- audition

void KeyboardModel::turnAuditionModeOn(bool on) {
    auditionModeIsOn_ = on;
    // The Add button is visible only while auditioning, and the mode is stored each time it is
    // set.
    port_->setAuditionTitle(on ? kAuditionYes : kAuditionNo);
    port_->setAddButtonVisible(on);
    if (services_.storeAuditionMode) services_.storeAuditionMode(on);
}

void KeyboardModel::auditionClicked() {
    turnAuditionModeOn(!auditionModeIsOn_);
    // The hint from this button offers the option only while the audition action is not yet marked
    // done. Choosing it marks the action done, so later toggles skip the hint once the check
    // reports it.
    const bool done =
        services_.userHasCompletedActionForKey && services_.userHasCompletedActionForKey(kAuditionActionKey);
    if (auditionModeIsOn_ && !done) {
        showAuditionModeIsOnWarningWithOptionToNotShowAgain(true);
        hintShown_ = true;
    }
}

void KeyboardModel::showAuditionModeIsOnWarningWithOptionToNotShowAgain(bool option) {
    const std::string message = services_.replaceTapWithClickIfNeededFor
                                    ? services_.replaceTapWithClickIfNeededFor(kAuditionHintMessage)
                                    : std::string(kAuditionHintMessage);
    // The mark service is copied into the callback so the callback can run after the hint is
    // dismissed.
    auto mark = services_.markThatUserHasCompletedActionForKey;
    port_->showAuditionHint(kAuditionHintTitle, message, [option, mark] {
        if (option && mark) mark(kAuditionActionKey);
    });
}

// ---------------------------------------------------------------- flashing and scales

void KeyboardModel::flashKeyAtIndex(std::int64_t k, bool shouldScrollToNote) {
    // Nothing flashes before doHeavyLoading has built the keys.
    if (k < 0 || k >= kKeyCount || !keysBuilt_) return;
    if (shouldScrollToNote) {
        const double w = kSlotWidth, W = port_->visibleWidth(), x = port_->contentOffset();
        const double left = w * double(k);
        // The key scrolls into view only when part of it lies outside the visible range. With a
        // visible width of 300, offset 0 and key 20, the key's left edge is 600, so the scroll
        // goes to clamp(450, 0, 1860) = 450 and the flash waits 0.3 s for the scroll.
        if (x > left || left + w > x + W) {
            const double maxOffset = std::max(0.0, kKeyCount * w - W);
            port_->scrollTo(std::clamp(left - W / 2, 0.0, maxOffset));
            schedule(kFlashAfterScrollSeconds, [this, k] { port_->flashKey(k); });
            return;
        }
    }
    port_->flashKey(k);
}

void KeyboardModel::flashKeyboardButtonWithSoundNum(std::int64_t soundNum, bool shouldPlay,
                                                    bool shouldScrollToNote) {
    flashKeyAtIndex(AppData::melodicNoteIndexForSoundNum(soundNum), shouldScrollToNote);
    if (!shouldPlay) return;
    const std::string file = fileNameForNoteIndex(soundNum);
    if (!file.empty()) port_->playSampleNamed(file, kPlaybackVolume);
}

void KeyboardModel::demoKeyboardKey(std::int64_t k, double inSecs) {
    schedule(inSecs, [this, k] {
        const std::string file = fileNameForNoteIndex(soundNumForIndex(k));
        if (!file.empty()) port_->playSampleNamed(file, kPlaybackVolume);
        // The sample plays even for an index out of range, but the flash needs built keys and an
        // index from 0 to 71.
        if (keysBuilt_ && k >= 0 && k < kKeyCount) port_->flashKey(k);
    });
}

std::vector<std::int64_t> KeyboardModel::offsetsOfScale(std::int64_t scale) const {
    std::vector<std::int64_t> offsets;
    // An unknown scale row, or a row whose second entry is not an array, gives no offsets.
    if (scale < 0 || std::size_t(scale) >= scales_.size()) return offsets;
    if (const Array* list = scales_[std::size_t(scale)].at(1).asArray())
        for (const auto& o : *list) {
            // The table keeps its offsets as texts, as the bundled scale list does.
            std::int64_t value = o.toInt();
            if (const std::string* text = o.asString())
                std::from_chars(text->data(), text->data() + text->size(), value);
            if (value >= 0 && value < 12) offsets.push_back(value);
        }
    return offsets;
}

void KeyboardModel::setScaleWithKey(std::int64_t key, std::int64_t scale, bool playingSounds) {
    scaleIndex_ = scale;
    keyIndex_ = key;
    if (delegate_) delegate_->scaleChangedToKeyIndex(key, scale);
    const auto offsets = offsetsOfScale(scale);
    if (!keysBuilt_) {
        marks_.clear();
    } else {
        // With a real scale every key starts greyed, and each scale key in the six octave blocks
        // is then ungreyed, numbered and circled. For key 2 with offsets {0, 4, 7}, keys 2, 6 and
        // 9 get the numbers 1, 2 and 3. An empty scale greys nothing.
        marks_.assign(std::size_t(kKeyCount), KeyMark{!offsets.empty(), "", false});
        for (std::int64_t b = 0; b < kKeyCount / 12; ++b)
            for (std::size_t i = 0; i < offsets.size(); ++i) {
                const std::int64_t o = key >= 1 ? (key + offsets[i]) % 12 : offsets[i];
                const std::int64_t k = 12 * b + o;
                if (k < 0 || k >= kKeyCount) continue;
                marks_[std::size_t(k)] = KeyMark{false, std::to_string(i + 1), true};
            }
        port_->applyMarks(marks_);
    }
    if (!playingSounds || offsets.empty()) return;
    // The demo adds the first degree an octave up and plays two octaves above the marks. For key 2
    // with offsets {0, 4, 7}, keys 26, 30, 33 and 38 sound at 0.1, 0.2, 0.3 and 0.4 s, and each
    // one is scrolled to and flashed at once.
    auto steps = offsets;
    steps.push_back(offsets.front() + 12);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::int64_t k = key + steps[i] + kDemoOctaveOffset;
        demoKeyboardKey(k, kDemoStepSeconds * double(i + 1));
        flashKeyAtIndex(k, true);
    }
}

void KeyboardModel::toggleScalePicker() {
    scalePickerVisible_ = !scalePickerVisible_;
    port_->setScalePickerOpen(scalePickerVisible_);
}

void KeyboardModel::hideScalePicker() {
    // Setting the flag to true before toggling always ends with the picker closed, whatever its
    // state was.
    scalePickerVisible_ = true;
    toggleScalePicker();
}

}  // namespace tickora
