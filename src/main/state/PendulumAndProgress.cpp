/*
 * Drives the pendulum bar and the preset progress bar from engine state through their views. On
 * each beat the bar starts at one edge of the travel width and glides to the other over the
 * current holder's seconds per pulse, then flips direction. Progress is drawn inverted, so the bar
 * empties as the preset plays.
 */
#include "main/state/PendulumAndProgress.h"

namespace tickora {

void Pendulum::setupPendulum() {
    mPendulumWidth = 2.0;
    mPendulumHeight = 63.0;
    mPendulumYOrigin = 0.0;
    view_->setPendulumFrame({0.0, 60.0, 4.0, 4.0});
    view_->setPendulumAlpha(0.0);
}

void Pendulum::resetPendulumFrame() {
    view_->setPendulumFrame({0.0, mPendulumYOrigin, mPendulumWidth, mPendulumHeight});
}

void Pendulum::playbackStarted() {
    resetPendulumFrame();
    mPendulumIsMovingLeft = false;
}

void Pendulum::movePendulum(std::int64_t pendulumType) {
    if (!state_.isPlaying || !showsPendulum(pendulumType)) {
        view_->setPendulumAlpha(0.0);
        return;
    }
    view_->setPendulumAlpha(1.0);
    const double travel = view_->pendulumTravelWidth();
    // Example: travel 300, width 2. Moving right, the bar starts at 0 and glides to 298; on the
    // next beat it starts at 298 and returns to 0.
    const float startX = mPendulumIsMovingLeft ? float(travel - mPendulumWidth) : 0.0f;
    view_->setPendulumFrame({startX, mPendulumYOrigin, mPendulumWidth, mPendulumHeight});
    const double endX = startX > 0.0f ? 0.0 : travel - mPendulumWidth;
    const auto h = std::size_t(state_.currentHolder());
    view_->animatePendulumToX(endX, double(state_.secondsPerPulse[h]));
    mPendulumIsMovingLeft = !mPendulumIsMovingLeft;
}

void PresetProgress::moveProgressBarToPercentComplete(float fractionDone) {
    // Stopped draws empty; 0.25 done draws 0.75.
    view_->setPresetProgress(state_.isPlaying ? 1.0f - fractionDone : 0.0f);
}

std::string textForBigNumberDetailsWithRepOrCounter(const std::string& presetName,
                                                    const std::string& repOrCounter,
                                                    std::int64_t tempoBeingUsed) {
    return presetName + "\n" + repOrCounter + "\n" + std::to_string(tempoBeingUsed) + " BPM";
}

}  // namespace tickora
