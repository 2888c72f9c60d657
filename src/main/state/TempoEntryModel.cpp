/*
 * Drives the tempo keypad page. Keys, nudges, tap tempo, the classical pickers and the note-value
 * menu edit tempoValue, tempoDecimalPortion and multiplierType, and each change is shown through
 * view_. Results leave through completionBlock as a TempoEntryResult: updateTempoWithoutClosing
 * reports while the page stays up, done reports and usually closes, and cancel reports the values
 * captured in viewDidLoad. Digit entry is a small state machine of digitCount_, decimalDot_ and
 * leadingDecimal0Entered_, and a one-shot timer resets it after a pause in typing. Deferred blocks
 * capture alive_, which the destructor cancels, so they do nothing after teardown.
 */
#include "main/state/TempoEntryModel.h"

#include <algorithm>

#include "platform/NotificationCenter.h"
#include "platform/data/UserDefaults.h"
#include "rhythm/tools/ClassicalTempo.h"
#include "rhythm/tools/DecimalTempoHelper.h"
#include "rhythm/tools/NotationHelpers.h"

namespace tickora {

namespace {

// Posted while the page is up: the pedal input pauses, so pedal presses do not
// act on the main screen behind the keypad.
constexpr const char* kPedalInputPause = "kAirturnPause";
// Posted when the page disappears, so the pedal acts on the main screen again.
constexpr const char* kPedalInputResume = "kAirturnResume";

// The fallback for each custom tuplet number that falls out of its range.
constexpr std::int64_t kDefaultCustomNumber = 4;

// A portion counts as two digits once it reaches 10 or goes negative. A negative portion is what a
// digit typed after a leading decimal 0 leaves: 0 then 5 after the dot stores -5.
bool isTwoDigitPortion(std::int64_t portion) {
    return portion >= 10 || portion < 0;
}

}  // namespace

// view_ starts at the model's own placeholder, so it is never null before a real view is attached.
TempoEntryModel::TempoEntryModel() : view_(&noView_) {}

TempoEntryModel::~TempoEntryModel() {
    // Cancels alive_ first, so queued done calls and timer blocks see it and return. The tap
    // delegate is detached so the tap detector no longer calls back into this model.
    alive_.cancel();
    stopEntryTimer();
    tapTempo_.setDelegate(nullptr);
}

// ---------------------------------------------------------------- page life

void TempoEntryModel::viewDidLoad() {
    mShouldUpdateOnDisappear = true;
    // The dot counts as typed when the page opens with a decimal part.
    decimalDot_ = tempoDecimalPortion != 0;
    tapTempo_.setDelegate(this);
    mButtonsHaveBeenTouched = false;
    showDoneKey();
    updateMultiplierType(multiplierType, customMultiplierComponents);
    view_->setMultiplierLabel(multiplierLabel(multiplierType));
    // Puts the digit state in its "next digit starts afresh" form and clears the display
    // highlight.
    resetDigitEntry();

    // The snapshot for cancel is taken before the opening digit is replayed, so Cancel returns to
    // the tempo from before that digit.
    tempoValueWas_ = tempoValue;
    decimalPortionWas_ = tempoDecimalPortion;
    multiplierTypeWas_ = multiplierType;
    componentsWas_ = customMultiplierComponents;
    // A digit of 1 to 9 that opened the page is replayed as a key press, so the page opens with it
    // typed. 0 and any other value are ignored.
    if (firstTempoDigit >= 1 && firstTempoDigit <= 9) tempoDigitClicked(kTempoDigitTag0 + firstTempoDigit);
    updateTempoDisplay();
}

void TempoEntryModel::viewDidAppear() {
    NotificationCenter::defaultCenter().post(kPedalInputPause);
    updateTempoDisplay();
}

void TempoEntryModel::viewDidDisappear() {
    // Closed some other way than Done or Cancel (a click outside the popover):
    // the value typed so far still counts.
    if (mShouldUpdateOnDisappear) done(Sender::none);
    NotificationCenter::defaultCenter().post(kPedalInputResume);
    stopEntryTimer();
}

// ---------------------------------------------------------------- keys

void TempoEntryModel::tempoDigitClicked(std::int64_t tag) {
    // Tags outside the ten digit keys are ignored.
    const std::int64_t k = tag - kTempoDigitTag0;
    if (k < 0 || k > 9) return;
    // The first key on the page clears the opening value and any decimal part: typing 1 at 120
    // gives 1, not 1201.
    if (!mButtonsHaveBeenTouched) {
        tempoValue = 0;
        digitCount_ = 0;
        resetDecimal();
        updateTempoDisplay();
        mButtonsHaveBeenTouched = true;
    }
    view_->setTempoDisplayHighlighted(true);
    // After a two-digit decimal part, the next digit starts a new whole value: the count goes to 3
    // and the decimal is cleared.
    if (isTwoDigitPortion(tempoDecimalPortion)) {
        resetDigitEntry();
        resetDecimal();
    }
    if (!decimalDot_) {
        const std::int64_t c = digitCount_;
        digitCount_ = c + 1;
        // After three whole digits, or after a reset left the count at 3, the next digit begins a
        // fresh value: with 120 showing, 9 gives 9.
        if (c >= 3) {
            // A new entry starts.
            tempoValue = 0;
            digitCount_ = 1;
            resetDecimal();
        }
        // A first digit of 0 leaves the value at 0, which shows blank, and the count at 0.
        if (k == 0 && digitCount_ == 1) {
            // A leading zero is not entered.
            tempoValue = 0;
            digitCount_ = 0;
            updateTempoDisplay();
            return;
        }
        // Appends the digit. % 1000 keeps at most three digits: 12 then 5 gives 125.
        tempoValue = (tempoValue * 10 + k) % 1000;
    } else if (tempoDecimalPortion == 0 && k == 0) {
        // After the dot, a first 0 is only remembered: the portion stays 0 and the display shows
        // ".0".
        leadingDecimal0Entered_ = true;
    } else if (leadingDecimal0Entered_) {
        // The digit after a leading 0 is stored negated: ".0" then 5 stores -5.
        tempoDecimalPortion = -k;
        leadingDecimal0Entered_ = false;
    } else {
        // Otherwise the digit is appended: ".5" then 2 gives 52.
        tempoDecimalPortion = tempoDecimalPortion * 10 + k;
    }
    updateTempoDisplay();
    // A pinned page applies each digit as it is typed, but only once the value reaches
    // kLowestPinnedTempo.
    if (mThisPageIsLockedToStayUp && tempoValue >= kLowestPinnedTempo) updateTempoWithoutClosing();
    const int decimals =
        DecimalTempoHelper::numberOfDecimalDigitsWithTempoDecimalPortion(int(tempoDecimalPortion));
    // The reset timer starts after a second whole digit or any decimal digit. If it fires before
    // the next key, the count goes to 3 and the next digit begins a new value.
    if (digitCount_ == 2 || decimals >= 1) restartEntryTimer();
}

void TempoEntryModel::dotButtonTouched() {
    // The starting value stays: ".5" after opening at 120 makes 120.5.
    mButtonsHaveBeenTouched = true;
    // The dot is ignored once a decimal part exists.
    if (tempoDecimalPortion != 0) return;
    decimalDot_ = true;
    view_->setDotKeyEnabled(false);
    updateTempoDisplay();
}

void TempoEntryModel::backSpace() {
    stopEntryTimer();
    mButtonsHaveBeenTouched = true;
    // With nothing typed (count 0), backspace does nothing.
    if (digitCount_ == 0) return;
    if (decimalDot_) {
        // A negative portion goes back to the leading 0: -5 becomes 0 with the leading-zero flag
        // set, shown as ".0".
        if (tempoDecimalPortion < 0) {
            tempoDecimalPortion = 0;
            leadingDecimal0Entered_ = true;
        } else if (tempoDecimalPortion > 0) {
            // Drops the last decimal digit: 52 becomes 5.
            tempoDecimalPortion /= 10;
        } else {
            // With no decimal digits left, the dot itself goes.
            resetDecimal();
        }
    } else {
        // Drops the last whole digit: 125 becomes 12.
        tempoValue /= 10;
        --digitCount_;
    }
    updateTempoDisplay();
}

void TempoEntryModel::nudgeTempoUp(bool up) {
    // Clamped by tempoInBounds and reported at once, with the page kept up.
    tempoValue = tempoInBounds(up ? tempoValue + 1 : tempoValue - 1);
    updateTempoDisplay();
    updateTempoWithoutClosing();
    flagToClearTempoWithNextDigit();
}

void TempoEntryModel::tempoTweakJumpWithDirectionUp(bool up) {
    tempoValue = tempoInBounds(ClassicalTempo::getNextTempoTenFrom(int(tempoValue), up));
    updateTempoDisplay();
    updateTempoWithoutClosing();
    flagToClearTempoWithNextDigit();
}

void TempoEntryModel::tempoTap() {
    if (playTapSound) view_->playTapTempoSound();
    // Cleared so the next digit replaces the tapped tempo instead of appending to it.
    mButtonsHaveBeenTouched = false;
    tapTempo_.tapped();
}

// The tap detector calls this through the delegate registered in viewDidLoad.
void TempoEntryModel::tapTempoDetectedTempo(int tempo) {
    tempoValue = tempo;
    updateTempoWithoutClosing();
    updateTempoDisplay();
}

void TempoEntryModel::loopForever() {
    tempoValue = 0;
    updateTempoDisplay();
    // The special value is shown, then done runs from the page after kAutomaticDoneDelay unless
    // the model has been torn down by then.
    DispatchQueue::main().asyncAfter(kAutomaticDoneDelay, [this, alive = alive_] {
        if (!alive.isCancelled()) done(Sender::page);
    });
}

void TempoEntryModel::classicalIncrements() {
    tempoValue = 1000;
    updateTempoDisplay();
    DispatchQueue::main().asyncAfter(kAutomaticDoneDelay, [this, alive = alive_] {
        if (!alive.isCancelled()) done(Sender::page);
    });
}

void TempoEntryModel::oneHundredPercent() {
    tempoValue = 100;
    updateTempoDisplay();
    DispatchQueue::main().asyncAfter(kAutomaticDoneDelay, [this, alive = alive_] {
        if (!alive.isCancelled()) done(Sender::page);
    });
}

// ---------------------------------------------------------------- pickers

void TempoEntryModel::classicalTempoLabelsSetTempoTo(std::int64_t tempo) {
    tempoValue = tempo;
    updateTempoDisplay();
    updateTempoWithoutClosing();
    flagToClearTempoWithNextDigit();
}

void TempoEntryModel::showTempoWordsPopUp() {
    view_->presentTempoWordsPopUp(ClassicalTempo::arrayOfTempoWords());
}

void TempoEntryModel::tempoWordChosenWithIndex(int index) {
    tempoValue = ClassicalTempo::tempoForTempoWordIndex(index);
    updateTempoDisplay();
    updateTempoWithoutClosing();
}

void TempoEntryModel::noteTypeButtonTouched() {
    view_->presentMultiplierMenu(multiplierMenuTypes());
}

void TempoEntryModel::tempoMultiplierViewControllerDidSetMultiplerType(std::int64_t type) {
    // Types outside 0 to 8 are ignored. The custom type opens the tuplet editor before the type is
    // stored.
    if (type < 0 || type > 8) return;
    if (type == kCustomTempoMultiplierType) customRateButtonTouched();
    multiplierTypeDidChange_ = true;
    multiplierType = type;
    view_->setMultiplierLabel(multiplierLabel(type));
}

void TempoEntryModel::customRateButtonTouched() {
    view_->presentCustomTupletEditor(customTop_, customBottom_, customNoteType_);
}

void TempoEntryModel::customNoteGroupRateNumberChangedTo(std::int64_t top) {
    customTop_ = top;
    keepCustomNumbersInRange();
}

void TempoEntryModel::customNoteGroupBottomNumberChangedTo(std::int64_t bottom) {
    customBottom_ = bottom;
    keepCustomNumbersInRange();
}

void TempoEntryModel::noteTypeChangedTo(std::int64_t noteType) {
    customNoteType_ = noteType;
    keepCustomNumbersInRange();
}

void TempoEntryModel::updateMultiplierType(std::int64_t type, const std::optional<Array>& components) {
    multiplierType = type;
    // Components are read only for the custom type and only with at least four entries: entries 1
    // to 3 give top, bottom and note type. The range check runs either way.
    if (type == kCustomTempoMultiplierType && components && components->size() >= 4) {
        customTop_ = (*components)[1].toInt();
        customBottom_ = (*components)[2].toInt();
        customNoteType_ = (*components)[3].toInt();
    }
    keepCustomNumbersInRange();
}

void TempoEntryModel::keepCustomNumbersInRange() {
    // Top and bottom must lie in 1 to 99 and the note type in 1 to 63. Each is checked on its own,
    // so top 0 with bottom 3 gives 4 and 3.
    if (customTop_ < 1 || customTop_ > 99) customTop_ = kDefaultCustomNumber;
    if (customBottom_ < 1 || customBottom_ > 99) customBottom_ = kDefaultCustomNumber;
    if (customNoteType_ < 1 || customNoteType_ > 63) customNoteType_ = kDefaultCustomNumber;
}

void TempoEntryModel::updateCustomMultiplierComponents() {
    // Filled only for the custom type. For any other type, this takes whatever currentResult
    // leaves in the field.
    customMultiplierComponents = currentResult().multiplierComponents;
}

// ---------------------------------------------------------------- pinning

void TempoEntryModel::toggleLock() {
    mThisPageIsLockedToStayUp = !mThisPageIsLockedToStayUp;
    showDoneKey();
    view_->showHUD(mThisPageIsLockedToStayUp ? kTempoEntryPinnedHUD : kTempoEntryUnpinnedHUD,
                   kLockHUDSeconds);
}

bool TempoEntryModel::isFullScreenSet() const {
    return UserDefaults::standardUserDefaults().boolForKey(kDefault_fullScreenTempoEntryOnIpad);
}

void TempoEntryModel::toggleFullScreen() {
    const bool fullScreen = !isFullScreenSet();
    UserDefaults::standardUserDefaults().setBool(fullScreen, kDefault_fullScreenTempoEntryOnIpad);
    if (fullScreen)
        view_->showInfoWithOkButton(kFullScreenInfoTitle, kFullScreenInfoText);
    else
        view_->showInfoWithOkButton(kPopUpInfoTitle, kPopUpInfoText);
}

std::vector<std::string> TempoEntryModel::ellipsisMenuTitles() const {
    // A page that cannot be pinned has no menu. A tablet adds the full-screen toggle as a second
    // entry.
    if (!settingTempoCanLockPage) return {};
    std::vector<std::string> titles{mThisPageIsLockedToStayUp ? kUnpinKeypadTitle : kPinKeypadTitle};
    if (isTablet) titles.push_back(isFullScreenSet() ? kShowAsPopupTitle : kShowAsFullScreenTitle);
    return titles;
}

void TempoEntryModel::flashButtonWithDecay(double seconds) {
    // Flashes only when the Done key acts as a play key.
    if (turnDoneButtonIntoPlayButton || mThisPageIsLockedToStayUp) view_->flashDoneKey(seconds);
}

void TempoEntryModel::showDoneKey() {
    view_->setDoneKeyAsPlayKey(turnDoneButtonIntoPlayButton || mThisPageIsLockedToStayUp, view_->isPlaying());
}

// ---------------------------------------------------------------- results

TempoEntryResult TempoEntryModel::currentResult() const {
    TempoEntryResult r;
    r.calledBy = calledBy;
    r.tempo = tempoValue;
    r.decimalPortion = tempoDecimalPortion;
    r.multiplierType = multiplierType;
    r.multiplierDidChange = multiplierTypeDidChange_;
    if (multiplierType == kCustomTempoMultiplierType) {
        auto components = ClassicalTempo::calculatedCustomMultiplerArrayFromTopNumber(
            int(customTop_), int(customBottom_), int(customNoteType_));
        if (components) r.multiplierComponents = *components;
    }
    return r;
}

void TempoEntryModel::report(const TempoEntryResult& result) {
    // The completion may close the page and with it the last owner of this model.
    auto keepAlive = weak_from_this().lock();
    if (completionBlock) completionBlock(result);
}

void TempoEntryModel::done(Sender sender) {
    updateCustomMultiplierComponents();
    TempoEntryResult r = currentResult();
    // Only the Done key can toggle play or leave the page up. When pinned, Done toggles play and
    // stays open. Every other sender closes the page.
    if (sender == Sender::doneKey) {
        r.shouldTogglePlayState = turnDoneButtonIntoPlayButton || mThisPageIsLockedToStayUp;
        r.closeTempoWindow = !mThisPageIsLockedToStayUp;
    } else {
        r.closeTempoWindow = true;
    }
    if (r.closeTempoWindow) {
        // Cleared so the following viewDidDisappear does not report a second time.
        mShouldUpdateOnDisappear = false;
        stopEntryTimer();
    }
    auto keepAlive = weak_from_this().lock();
    report(r);
    // Redraws the Done key only if the page stays up and the model has not been torn down during
    // the report.
    if (!r.closeTempoWindow && !alive_.isCancelled()) showDoneKey();
}

void TempoEntryModel::updateTempoWithoutClosing() {
    report(currentResult());
}

void TempoEntryModel::cancel() {
    mShouldUpdateOnDisappear = false;
    stopEntryTimer();
    TempoEntryResult r;
    r.calledBy = calledBy;
    r.tempo = tempoValueWas_;
    // The decimal portion and note value go back to what the page opened with, so
    // that Cancel never changes them.
    r.decimalPortion = decimalPortionWas_;
    r.multiplierType = multiplierTypeWas_;
    if (multiplierTypeWas_ == kCustomTempoMultiplierType && componentsWas_)
        r.multiplierComponents = *componentsWas_;
    r.closeTempoWindow = true;
    // A page that can be pinned may have applied changes already; then the caller
    // applies the starting values again.
    const bool unchanged = tempoValue == tempoValueWas_ && tempoDecimalPortion == decimalPortionWas_ &&
                           multiplierType == multiplierTypeWas_;
    // True on a page that cannot be pinned, or when tempo, decimal and type are unchanged.
    // Otherwise false, so the caller applies the starting values again.
    r.cancelled = !settingTempoCanLockPage || unchanged;
    auto keepAlive = weak_from_this().lock();
    report(r);
    // The delegate hears of the cancel only after the completion has run.
    if (delegate) delegate->tempoEntryViewControllerDidCancel(*this);
}

// ---------------------------------------------------------------- reading

std::int64_t TempoEntryModel::tempoInBounds(std::int64_t tempo) {
    // A negative tempo becomes 1 and anything above kMaximumTempo becomes that maximum. 0 passes
    // through unchanged.
    if (tempo < 0) return 1;
    return std::min(tempo, kMaximumTempo);
}

std::string TempoEntryModel::multiplierLabel(std::int64_t type) {
    return NotationHelpers::symbolForTempoMultiplier(type) + "=";
}

const std::vector<std::int64_t>& TempoEntryModel::multiplierMenuTypes() {
    // The order in which the multiplier menu lists the types.
    static const std::vector<std::int64_t> types = {4, 2, 8, 0, 1, 3, 6, 5, 7};
    return types;
}

std::string TempoEntryModel::tempoDisplayText() const {
    // A tempo of 0 shows as an empty display.
    if (tempoValue == 0) return {};
    std::string suffix;
    // A leading decimal 0 shows as ".0" and a bare dot as "."; otherwise the helper formats the
    // portion.
    if (decimalDot_ && leadingDecimal0Entered_)
        suffix = ".0";
    else if (decimalDot_ && tempoDecimalPortion == 0)
        suffix = ".";
    else
        suffix = DecimalTempoHelper::decimalStringFrom(int(tempoDecimalPortion));
    return std::to_string(tempoValue) + suffix;
}

TempoEntryExtraKey TempoEntryModel::extraKey() const {
    // Checked in this order: hidden first, then loop, classical and 100%, with tap as the default.
    if (hideTapTempoButton) return TempoEntryExtraKey::hidden;
    if (showLoopForeverButton) return TempoEntryExtraKey::loopForever;
    if (showClassicalIncreaseButton) return TempoEntryExtraKey::classicalIncrease;
    if (show100PercentButton) return TempoEntryExtraKey::oneHundredPercent;
    return TempoEntryExtraKey::tapTempo;
}

std::string TempoEntryModel::extraKeyTitle() const {
    switch (extraKey()) {
        case TempoEntryExtraKey::loopForever:
            // A custom title shorter than two characters falls back to "Loop".
            return loopForeverButtonTitle.size() >= 2 ? loopForeverButtonTitle : "Loop";
        case TempoEntryExtraKey::classicalIncrease:
            return "Standard";
        case TempoEntryExtraKey::oneHundredPercent:
            return "100%";
        case TempoEntryExtraKey::tapTempo:
            return "TAP";
        case TempoEntryExtraKey::hidden:
            break;
    }
    return {};
}

bool TempoEntryModel::millisecondsVisible() const {
    return extraKey() == TempoEntryExtraKey::tapTempo;
}

bool TempoEntryModel::classicalSelectorVisible() const {
    const auto key = extraKey();
    return key == TempoEntryExtraKey::tapTempo || key == TempoEntryExtraKey::hidden;
}

// ---------------------------------------------------------------- entry state

void TempoEntryModel::resetDigitEntry() {
    // A count of 3 makes the next whole digit begin a new value.
    digitCount_ = 3;
    view_->setTempoDisplayHighlighted(false);
}

void TempoEntryModel::resetDecimal() {
    decimalDot_ = false;
    leadingDecimal0Entered_ = false;
    tempoDecimalPortion = 0;
    view_->setDotKeyEnabled(true);
}

void TempoEntryModel::updateTempoDisplay() {
    view_->setTempoDisplayText(tempoDisplayText());
    // Milliseconds show only with the tap key. The classical selector follows with the tap key or
    // with no extra key.
    if (millisecondsVisible())
        view_->setMillisecondsText(ClassicalTempo::timeInMillisecondsForTempo(double(tempoValue)));
    if (classicalSelectorVisible()) view_->classicalSelectorDidSetTempo(tempoValue);
}

void TempoEntryModel::restartEntryTimer() {
    stopEntryTimer();
    // One-shot. Each restart cancels the previous timer, so only a full kEntrySeconds of quiet
    // resets the entry.
    timer_ = DispatchTimer::once(DispatchQueue::main(), kEntrySeconds, [this, alive = alive_] {
        if (!alive.isCancelled()) resetDigitEntry();
    });
}

void TempoEntryModel::stopEntryTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

}  // namespace tickora
