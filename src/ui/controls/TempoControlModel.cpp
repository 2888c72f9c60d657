#include "ui/controls/TempoControlModel.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/DevLog.h"
#include "platform/DispatchQueue.h"
#include "preferences/Prefs.h"
#include "rhythm/tools/DecimalTempoHelper.h"
#include "rhythm/tools/TempoWords.h"

namespace tickora {

namespace {

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

template <class T>
T clampTempo(T tempo) {
    return std::clamp<T>(tempo, T(TempoControlModel::kMinimumTempo), T(TempoControlModel::kMaximumTempo));
}

}  // namespace

TempoControlModel::TempoControlModel()
    : tapTempoAllowed_([] { return Prefs::isTapTempoOnMainPageEnabled(); }), clock_(steadySeconds) {}

void TempoControlModel::setTempo(std::int64_t tempo) {
    tempo_ = clampTempo(tempo);
    changed();
}

void TempoControlModel::setDecimalPortion(std::int64_t portion) {
    decimalPortion_ = portion;
    changed();
}

std::string TempoControlModel::tempoText() const {
    return std::to_string(tempo_) + DecimalTempoHelper::decimalStringFrom(int(decimalPortion_));
}

std::string TempoControlModel::classicalNameText() const {
    return displayName(tempoWordForTempo(int(tempo_)));
}

void TempoControlModel::touchDown() {
    ++tapCount_;
    const std::int64_t carried = tapCount_;
    holdTimer_.schedule(kHoldSeconds, [this, carried] { tryLongPressAction(carried); });
    if (tapTempoAllowed_()) {
        if (delegate_) delegate_->tempoControlTapped();
    }
}

void TempoControlModel::touchUp() {
    if (tapTempoAllowed_()) {
        holdTimer_.invalidate();
        return;
    }
    // Released before the hold fired: a short tap opens the tempo entry.
    if (holdTimer_.isValid() && delegate_) delegate_->tempoControlLongPressed();
    holdTimer_.invalidate();
}

void TempoControlModel::tryLongPressAction(std::int64_t carriedTapCount) {
    devlog("Timer method called with user Info tapCount %lld, and var tapCount %lld",
           static_cast<long long>(carriedTapCount), static_cast<long long>(tapCount_));
    if (carriedTapCount == tapCount_) {
        if (delegate_) delegate_->tempoControlLongPressed();
        holdTimer_.invalidate();
    } else {
        DevLog::write("Finger lifted since timer set");
    }
}

void TempoControlModel::doLongPressAction() {
    if (delegate_) delegate_->tempoControlLongPressed();
    holdTimer_.invalidate();
}

void TempoControlModel::panBegan() {
    // A drag is neither a tap nor a hold, whichever way it goes: a sideways
    // drag must not open the tempo entry on release, whose popover would then
    // take the next drag meant for the tempo.
    holdTimer_.invalidate();
    if (!swipeEnabled_) return;
    swipeTempo_ = double(tempo_);
}

bool TempoControlModel::panChanged(double velocityY, double translationY) {
    if (!swipeEnabled_) return false;
    if (std::abs(translationY) <= kSwipeDeadZone) return false;

    const double speed = std::abs(velocityY);
    double step = std::clamp(speed / 50.0, 0.4, 8.0);
    if (velocityY > 0) step = -step;  // a downward swipe lowers the tempo
    const bool fast = speed > kFastSwipeSpeed;
    const bool onATen = tempo_ % 10 == 0;

    // Slowing down after moving in tens carries on by single steps from the ten
    // reached. That is the ten shown, not the unrounded swipe tempo cut down to its
    // ten: after 136 was shown as 140, the latter would drop the tempo to 131 while
    // the finger still moves up.
    if (!fast && wasWorkingInTens_ && onATen) swipeTempo_ = double(tempo_);
    swipeTempo_ = clampTempo(swipeTempo_ + step);

    const double shown = fast && onATen ? std::round(swipeTempo_ / 10.0) * 10.0 : std::trunc(swipeTempo_);
    tempo_ = clampTempo(std::int64_t(shown));

    swipeTimer_.schedule(kSwipePauseSeconds, [this] { pausedOnSwipe(); });
    wasWorkingInTens_ = fast;
    holdTimer_.invalidate();
    handIconVisible_ = false;
    changed();
    return true;
}

void TempoControlModel::panEnded() {
    if (!swipeEnabled_) return;
    if (delegate_) delegate_->tempoControlSwipeEndedWithTempo(tempo_);
}

void TempoControlModel::stepBy(std::int64_t delta) {
    if (!swipeEnabled_ || delta == 0) return;
    tempo_ = clampTempo(tempo_ + delta);
    swipeTempo_ = double(tempo_);
    wasWorkingInTens_ = false;
    swipeTimer_.schedule(kSwipePauseSeconds, [this] { pausedOnSwipe(); });
    holdTimer_.invalidate();
    changed();
}

void TempoControlModel::pausedOnSwipe() {
    swipeTimer_.invalidate();
    devlog("Would try to set tempo %lld", static_cast<long long>(tempo_));
    if (delegate_) delegate_->tempoControlSwipeEndedWithTempo(tempo_);
}

void TempoControlModel::tapTempoActive() {
    lastTapTimeStamp_ = clock_();
    handIconVisible_ = true;
    // One check per tap, none called off: each hides the icon only if the taps have
    // stopped, so a burst keeps it up until 1.5 to 2 s after the last tap.
    std::weak_ptr<bool> alive = alive_;
    DispatchQueue::main().asyncAfter(kTapTempoIconSeconds, [this, alive] {
        if (alive.lock()) tapTempoFinished();
    });
    changed();
}

void TempoControlModel::tapTempoFinished() {
    if (clock_() - lastTapTimeStamp_ > kTapTempoQuietSeconds) {
        handIconVisible_ = false;
        changed();
    }
}

void TempoControlModel::changed() {
    if (onChange_) onChange_();
}

}  // namespace tickora
