/*
 * Builds the base wording from the repeat count, then adds the running repetition while playing.
 */
#include "ui/controls/RepeatsModel.h"

namespace tickora {

// Starts as "none shown", so the first played count is always written.
std::int64_t RepeatsModel::mRepsDisplayed = RepeatsModel::kNoneDisplayed;

void RepeatsModel::resetRepeats(std::int64_t repeats) {
    repeats_ = repeats;
    if (repeats <= 0) {
        baseText_ = usingTimer ? "Played: " : "Loop";
    } else if (repeats == 1) {
        baseText_ = "Play once";
    } else if (repeats == 2) {
        baseText_ = "Play twice";
    } else {
        baseText_ = "Play " + std::to_string(repeats) + " times";
    }
    text_ = baseText_;
}

bool RepeatsModel::updateRepeatsWithRepeatsRemainingValue(std::int64_t remaining, bool isPlaying) {
    // repeatsRemaining_ starts at 0, so a first report of 0 counts as no change.
    if (remaining == repeatsRemaining_) return false;
    repeatsRemaining_ = remaining;
    if (isPlaying && repeats_ >= 1) {
        const std::int64_t played = repeats_ - remaining;
        // Another instance may already have shown this count, since the value is static.
        if (played == mRepsDisplayed) return false;
        mRepsDisplayed = played;
        // A count-in reports more remaining than there are repeats.
        const std::int64_t shown = played >= 1 ? played : played - 1;
        text_ = baseText_ + " (" + std::to_string(shown) + ")";
    } else if (isPlaying) {
        // Looping presets count upwards from −11 for the first pass.
        text_ = baseText_ + " " + std::to_string(-remaining - 10);
    } else {
        text_ = baseText_;
        mRepsDisplayed = kNoneDisplayed;
    }
    return true;
}

}  // namespace tickora
