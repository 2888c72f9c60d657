/*
 * Turns the overlay's visibility level into what the widget may show and do, routes touches to the
 * delegate, and keeps the details and bounce settings in the key-value store. setDisplayVisibility
 * is the hub: stopTouched, closeButtonTouched and showSettings can each end by setting a
 * visibility, and that one call recomputes opacity, buttons, touch handling and the ring together.
 * Both settings are read once at construction and written back on each toggle.
 */
#include "engine/views/BigNumbersDisplayModel.h"

#include <algorithm>

#include "platform/DevLog.h"
#include "platform/data/KeyValueStore.h"

namespace tickora {

BigNumbersDisplayModel::BigNumbersDisplayModel(KeyValueStore& defaults) : defaults_(defaults) {
    // The stored integer is read as bounce when nonzero and as plain when zero.
    bounceOption_ = defaults_.integerForKey(kDefault_BigNumbersBounce) != 0 ? BigNumbersBounceOptions::bounce
                                                                            : BigNumbersBounceOptions::plain;
    detailsShown_ = defaults_.boolForKey(kDefault_BigNumbersDetailsOn);
}

void BigNumbersDisplayModel::setDisplayVisibility(double visibility) {
    if (isPinned_) visibility = 1;
    displayVisibility_ = visibility;
    contentOpacity_ = visibility;
    // Every derived flag is cleared first, so each band below turns on only what it allows; a
    // visibility of 0.8, for example, leaves content opacity 1 with no buttons and no touches.
    showProgressCircle_ = false;
    buttonsOpaque_ = false;
    takesTouches_ = false;
    if (visibility > kActiveAbove) {
        takesTouches_ = true;
        buttonsOpaque_ = true;
        showProgressCircle_ = detailsShown_;
    } else if (visibility > kDimmedAbove) {
        contentOpacity_ = 1;
    } else {
        // Only the lowest band closes the controls panel; the dimmed band leaves it as it was.
        controlsVisible_ = false;
    }
}

float BigNumbersDisplayModel::ringValue(float percent) {
    return std::clamp(percent, 0.0f, 100.0f);
}

void BigNumbersDisplayModel::stopTouched(double fromTop) {
    if (!delegate_) return;
    // A touch in the pause area, or any touch while paused, only toggles the pause and leaves the
    // visibility alone.
    if (fromTop < kPauseAreaHeight || delegate_->metronomeIsPaused()) {
        delegate_->togglePause();
        return;
    }
    DevLog::write("stop button touched");
    // With the panel open, a touch first closes it; while playing, that is all it does.
    if (controlsVisible_) {
        hideSettings();
        if (delegate_->metronomeIsPlaying()) return;
        // Fading to 0 clears takesTouches_, so an unpinned overlay skips the block below and the
        // touch does not reach bigNumbersScreenButtonTouched.
        if (!isPinned_) setDisplayVisibility(0);
    }
    if (takesTouches_) {
        DevLog::write("stop button interaction enabled");
        if (!isPinned_) setDisplayVisibility(0);
        delegate_->bigNumbersScreenButtonTouched();
    }
}

void BigNumbersDisplayModel::closeButtonTouched() {
    // Closing fades even a pinned overlay; it stays pinned.
    const bool pinned = isPinned_;
    isPinned_ = false;
    // 0.05 falls in the lowest band, so touches and the panel go off; clearing the pin for this
    // call keeps the pin from forcing visibility to 1.
    setDisplayVisibility(kClosedVisibility);
    isPinned_ = pinned;
}

void BigNumbersDisplayModel::showSettings() {
    if (controlsVisible_) {
        hideSettings();
        return;
    }
    controlsVisible_ = true;
    // A second call closes the panel and leaves the visibility unchanged.
    setDisplayVisibility(1.0);
}

void BigNumbersDisplayModel::toggleDetailsTouched() {
    detailsShown_ = !detailsShown_;
    defaults_.setBool(detailsShown_, kDefault_BigNumbersDetailsOn);
}

void BigNumbersDisplayModel::toggleBounceTouched() {
    bounceOption_ = advance(bounceOption_);
    defaults_.setInteger(static_cast<int>(bounceOption_), kDefault_BigNumbersBounce);
}

void BigNumbersDisplayModel::turnOffButtonTouched() {
    if (delegate_) delegate_->toggleBigNumbers();
}

void BigNumbersDisplayModel::positionModeChanged(int segment) {
    // Segment index to stored position; a missing delegate or an out-of-range segment makes the
    // call do nothing.
    static constexpr std::array<std::int64_t, 3> positions = {2, 0, 3};
    if (!delegate_ || segment < 0 || segment >= int(positions.size())) return;
    delegate_->setBigNumbersPositionTo(positions[std::size_t(segment)]);
}

int BigNumbersDisplayModel::segmentForPosition(std::int64_t position) {
    // Any position other than 2 or 3 maps to segment 1.
    switch (position) {
        case 2:
            return 0;
        case 3:
            return 2;
        default:
            return 1;
    }
}

void BigNumbersDisplayModel::clearDisplay() {
    presetName.clear();
    counter.clear();
    tempo.clear();
}

void BigNumbersDisplayModel::demoDisplay() {
    // Only empty texts get sample content, so texts already set are kept.
    if (presetName.empty()) presetName = "Preset Name";
    if (counter.empty()) counter = "Timer/Rep";
    if (tempo.empty()) tempo = "Tempo";
}

}  // namespace tickora
